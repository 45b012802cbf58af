#include "formats/parallel_extraction.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace formats {

namespace {

// Folds the letters a file system that ignores case would take as one: the Latin ones and
// the Cyrillic ones of the single-byte code page.
char FoldCase(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  if (b == 0xA8) return static_cast<char>(0xB8);
  return c;
}

// Rows that may write the same file, as groups each written by one thread in row order:
// two rows whose keys are one the start of the other belong together. Groups come in the
// order of their first row.
std::vector<std::vector<std::size_t>> WriteGroups(const OpenArchive& archive,
                                                  std::span<const ExtractRow> rows) {
  struct Keyed {
    std::string key;
    std::size_t row;
  };
  std::vector<Keyed> keyed;
  std::vector<std::size_t> group_of(rows.size(), SIZE_MAX);
  std::size_t groups = 0;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const std::uint32_t record = rows[n].record;
    // A row without a record writes nothing and needs no company.
    if (record >= archive.table.size())
      group_of[n] = groups++;
    else
      keyed.push_back({WriteGroupKey(archive.table[record].name), n});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.row < b.row;
  });
  // In sorted order every key that starts with k follows k directly, so a stack of the keys
  // that are the start of the current one finds the group.
  std::vector<std::pair<const std::string*, std::size_t>> starts;
  for (const Keyed& k : keyed) {
    while (!starts.empty() && !k.key.starts_with(*starts.back().first)) starts.pop_back();
    if (starts.empty() || *starts.back().first != k.key)
      starts.emplace_back(&k.key, starts.empty() ? groups++ : starts.back().second);
    group_of[k.row] = starts.back().second;
  }
  std::vector<std::vector<std::size_t>> by_group(groups);
  for (std::size_t n = 0; n < rows.size(); ++n) by_group[group_of[n]].push_back(n);
  std::sort(by_group.begin(), by_group.end(),
            [](const auto& a, const auto& b) { return a.front() < b.front(); });
  return by_group;
}

// A reader of the open archive for one thread: the same path, kind and records, with its
// own LOD work buffer, copy buffer and file handles.
OpenArchive ReaderOf(const OpenArchive& archive) {
  OpenArchive reader;
  reader.path = archive.path;
  reader.kind = archive.kind;
  reader.table = archive.table;
  reader.LOD1.CopyDirectoryFrom(archive.LOD1);
  return reader;
}

}  // namespace

unsigned ExtractionWorkers() {
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string WriteGroupKey(std::string_view name) {
  std::size_t end = name.size() > 4 ? name.size() - 4 : 0;
  end = std::min(end, name.find('.'));
  std::string key(name.substr(0, end));
  for (char& c : key) c = FoldCase(c);
  return key;
}

ExtractReport ExtractRowsInParallel(OpenArchive& archive, std::span<const ExtractRow> rows,
                                    const std::filesystem::path& folder,
                                    const AggPalettes& palettes, unsigned workers,
                                    const ExtractProgress& progress) {
  const auto groups = WriteGroups(archive, rows);
  workers = static_cast<unsigned>(std::min<std::size_t>(workers, groups.size()));
  if (workers <= 1) return ExtractRows(archive, rows, folder, palettes, progress);

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<OpenArchive> readers;
  readers.reserve(workers);
  for (unsigned w = 0; w < workers; ++w) readers.push_back(ReaderOf(archive));

  std::mutex mutex;
  std::condition_variable row_done;
  std::vector<ExtractReport> results(rows.size());
  std::vector<bool> done(rows.size(), false);
  std::atomic<std::size_t> next_group{0};
  std::atomic<bool> stop{false};

  auto work = [&](OpenArchive& reader) {
    for (std::size_t g; !stop && (g = next_group++) < groups.size();) {
      for (std::size_t n : groups[g]) {
        ExtractReport r = ExtractOneRow(reader, rows[n], folder, palettes);
        {
          const std::lock_guard lock(mutex);
          results[n] = std::move(r);
          done[n] = true;
        }
        row_done.notify_one();
      }
    }
  };
  std::vector<std::jthread> threads;
  // Whatever ends this call, the threads finish the group they are writing and stop.
  struct StopAndJoin {
    std::atomic<bool>& stop;
    std::vector<std::jthread>& threads;
    ~StopAndJoin() {
      stop = true;
      threads.clear();
    }
  } stop_and_join{stop, threads};
  for (OpenArchive& reader : readers) threads.emplace_back(work, std::ref(reader));

  ExtractReport report;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    ExtractReport row;
    {
      std::unique_lock lock(mutex);
      row_done.wait(lock, [&] { return done[n]; });
      row = std::move(results[n]);
    }
    AddRowReport(report, std::move(row));
    if (progress) progress(n + 1, rows.size());
  }
  return report;
}

}  // namespace formats
