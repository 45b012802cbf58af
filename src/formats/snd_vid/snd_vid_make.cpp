#include "formats/snd_vid/snd_vid_make.h"

#include <algorithm>
#include <map>

#include "common/file_io.h"
#include "common/system_reason.h"
#include "common/users_file.h"
#include "formats/short_entry.h"
#include "formats/snd_vid/snd_entry_io.h"
#include "formats/snd_vid/snd_vid_opening.h"
#include "formats/snd_vid/vid_entry_io.h"

namespace formats {

namespace {

// One entry of the new archive: where its bytes come from and where they go.
struct Planned {
  std::size_t record = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(common::AsciiUpper(x)) <
           static_cast<unsigned char>(common::AsciiUpper(y));
  });
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return !LessIgnoringCase(a, b) && !LessIgnoringCase(b, a);
}

// The live records in name order, one per name regardless of case: of records whose names
// differ only in case, the first in the table.
std::vector<std::size_t> SortedLiveRecords(const FileTable& table) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].state != FileState::fsDeleted) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return LessIgnoringCase(table[a].name, table[b].name);
  });
  order.erase(std::unique(order.begin(), order.end(),
                          [&](std::size_t a, std::size_t b) {
                            return EqualIgnoringCase(table[a].name, table[b].name);
                          }),
              order.end());
  return order;
}

// Copies n bytes at offset of in to out through the copy buffer, 5,000,000 bytes at a time;
// empty when done, else the system's reason (and, for a write, the file it failed on).
std::string CopyBlocks(const common::InputFile& in, std::uint64_t offset, std::uint64_t n,
                       common::AtomicFileWriter& out, std::uint8_t* buffer) {
  while (n > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(n, kCopyChunk));
    if (!in.ReadAt(offset, buffer, chunk)) return common::SystemReason();
    if (!out.Write(buffer, chunk)) return out.error();
    offset += chunk;
    n -= chunk;
  }
  return {};
}

// The archive cannot be read; a name that is a link to nothing says so.
std::string CantOpenArchive(const std::filesystem::path& path) {
  std::string why;
  if (!common::UsersFileTarget(path, &why)) return "Can't open: " + why;
  return "Can't open: " + path.string();
}

}  // namespace

MakeResult MakeSndVid(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  const bool snd = archive.kind == ArchiveKind::akSND;
  const std::size_t entry_size = snd ? kSndEntrySize : kVidEntrySize;
  const FileTable& table = archive.table;
  const std::vector<std::size_t> order = SortedLiveRecords(table);
  if (order.size() > kFileTableCapacity)
    return MakeRefused("An archive holds at most 20000 files; remove some before \"Make\".");

  common::InputFile old(archive.path);
  if (!old.is_open()) return MakeRefused(CantOpenArchive(archive.path));
  if (std::string changed = ArchiveChangedRefusal(archive.path, archive.stamp); !changed.empty())
    return MakeRefused(changed);

  // Everything that could make the rebuild impossible is checked before a byte is written:
  // every source is there, every old entry lies within the old archive, the offsets fit in
  // 32 bits, and no two records end up under one directory name.
  common::Bytes directory(4 + order.size() * entry_size, 0);
  common::PutU32(directory.data(), static_cast<std::uint32_t>(order.size()));
  std::vector<Planned> plan;
  std::map<std::string, std::size_t> stored_names;  // the name as it will list -> record
  std::uint64_t offset = directory.size();
  for (std::size_t n = 0; n < order.size(); ++n) {
    const FileRecord& r = table[order[n]];
    std::uint64_t length = r.size;
    if (IsPendingAddition(r.state)) {
      common::InputFile source(r.second_name);
      if (!source.is_open()) return MakeRefused("Can't open: " + r.second_name);
      length = source.size();
    } else if (ShortEntryHeld(r, old.size())) {
      return MakeRefused(ShortEntryRefusal(r, archive.path, old.size()));
    }
    if (offset > UINT32_MAX || length > UINT32_MAX - offset)
      return MakeRefused("The archive would grow past the 4 GB its offsets can address.");
    const auto entry_offset = static_cast<std::uint32_t>(offset);
    const auto entry_length = static_cast<std::uint32_t>(length);
    std::uint8_t* at = directory.data() + 4 + n * entry_size;
    std::string stored;
    if (snd) {
      const SndEntry e = MakeSndEntry(r.name, entry_offset, entry_length);
      SerializeSndEntry(e, std::span<std::uint8_t, kSndEntrySize>(at, kSndEntrySize));
      stored = SndRecordName(e);
    } else {
      const VidEntry e = MakeVidEntry(r.name, entry_offset);
      SerializeVidEntry(e, std::span<std::uint8_t, kVidEntrySize>(at, kVidEntrySize));
      stored = VidRecordName(e);
    }
    auto [it, inserted] = stored_names.emplace(stored, order[n]);
    if (!inserted)
      return MakeRefused("The files \"" + table[it->second].name + "\" and \"" + r.name +
                         "\" would both be stored as \"" + stored +
                         "\"; rename one of them before \"Make\".");
    plan.push_back({order[n], entry_offset, entry_length});
    offset += length;
  }

  // The new archive goes to a work file beside the old one and replaces it only when whole.
  common::AtomicFileWriter out(archive.path, common::kUsersFile);
  if (!out.is_open() || !out.Write(directory.data(), directory.size()))
    return MakeFailed("Cannot write the archive: " + out.error() + ".");
  std::uint8_t* buffer = archive.CopyBuffer();
  for (std::size_t n = 0; n < plan.size(); ++n) {
    const Planned& p = plan[n];
    const FileRecord& r = table[p.record];
    if (IsPendingAddition(r.state)) {
      common::InputFile source(r.second_name);
      // The directory already holds the length: a file that changed meanwhile is not copied.
      if (!source.is_open() || source.size() != p.length)
        return MakeFailed(r.second_name + " changed while the archive was being written.");
      if (std::string why = CopyBlocks(source, 0, p.length, out, buffer); !why.empty())
        return MakeFailed("Cannot copy " + r.second_name + " into the archive: " + why + ".");
    } else if (std::string why = CopyBlocks(old, r.offset, p.length, out, buffer); !why.empty()) {
      return MakeFailed("Cannot copy " + r.name + " into the new archive: " + why + ".");
    }
    if (options.progress) options.progress(n + 1, plan.size());
  }
  // A file that another writer put in the archive's place meanwhile is not replaced.
  if (std::string changed = ArchiveChangedRefusal(archive.path, archive.stamp); !changed.empty())
    return MakeRefused(changed);
  if (!out.Commit(/*sync=*/true))
    return MakeFailed("Cannot write the archive: " + out.error() +
                      "; the old archive is unchanged.");

  const std::filesystem::path path = archive.path;
  const bool reopened = snd ? OpenSnd(archive, view, path) : OpenVid(archive, view, path);
  if (!reopened) return MakeFailed("The rebuilt archive cannot be reopened.");
  return {};
}

}  // namespace formats
