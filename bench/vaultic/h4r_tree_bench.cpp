// Browsing a generation IV archive by folder, beside reading its directory alone:
//   - the whole opening of a 5000-entry H4R archive whose names run up to six folders deep,
//     with its folder tree built from the names, then every folder of the tree listed with
//     its entries' captions, as clicking through the tree does;
//   - the directory of the same file read and parsed into records, and nothing more.
//
//   h4r_tree_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/h4r/h4r_io.h"
#include "formats/h4r/h4r_opening.h"
#include "support/null_view.h"
#include "vaultic/h4r_tree.h"

namespace {

std::filesystem::path g_archive;
constexpr std::uint32_t kEntries = 5000;

// Names of one to six folders below eight type words, spread so that most folders hold a
// few entries and some many: about 2000 folders in all.
std::string EntryName(std::uint32_t i) {
  static const char* kTypes[] = {"sound", "strings",   "bitmap_raw", "layers",
                                 "bink",  "game_maps", "font",       "adv_object"};
  std::string name = kTypes[i % 8];
  const std::uint32_t depth = i % 6;
  const std::uint32_t fan[] = {12, 7, 5, 4, 3};
  std::uint32_t v = i / 8;
  for (std::uint32_t d = 0; d < depth; ++d) {
    name += ".f" + std::to_string(d) + "_" + std::to_string(v % fan[d]);
    v /= 2;
  }
  return name + ".entry" + std::to_string(i) + ".h4d";
}

void WriteArchive(const std::filesystem::path& path) {
  common::Bytes file = {'H', '4', 'R', 5, 0, 0, 0, 0};
  const std::uint32_t data_offset = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), {1, 2, 3, 4});
  common::PutU32(file.data() + 4, static_cast<std::uint32_t>(file.size()));
  common::AppendU32(file, kEntries);
  for (std::uint32_t i = 0; i < kEntries; ++i)
    formats::SerializeH4rEntry(formats::MakeH4rEntry(EntryName(i), data_offset, 4, 4), file);
  common::WriteFileAtomic(path, file, /*sync=*/false, nullptr);
}

// The window's part of an opening: the tree built from the names.
class TreeBuildingView : public fixtures::NullView {
 public:
  explicit TreeBuildingView(const formats::OpenArchive& archive) : archive_(archive) {}
  void DrawTrees() override { nodes = vaultic::BuildH4rTree(archive_.table, {}); }
  std::vector<formats::H4rTreeNode> nodes;

 private:
  const formats::OpenArchive& archive_;
};

void OpenAndListEveryFolder(benchmark::State& state) {
  std::size_t folders = 0;
  for (auto _ : state) {
    formats::OpenArchive archive;
    TreeBuildingView view(archive);
    if (!formats::OpenH4r(archive, view, g_archive, {})) {
      state.SkipWithError("the archive does not open");
      return;
    }
    const vaultic::H4rFolderIndex index(archive.table);
    // The folder path of each node in turn: its parent's path, its name and a dot.
    std::string path;
    std::vector<std::size_t> ends;  // ends[d]: where the path of the last node at depth d ends
    std::size_t listed = 0;
    for (const formats::H4rTreeNode& n : view.nodes) {
      const auto depth = static_cast<std::size_t>(n.depth);
      path.resize(depth ? ends[depth - 1] : 0);
      path.append(n.text).push_back('.');
      ends.resize(depth + 1);
      ends[depth] = path.size();
      for (const std::uint32_t i : index.Listing(path)) {
        benchmark::DoNotOptimize(vaultic::H4rListedCaption(archive.table[i].name, path));
        ++listed;
      }
    }
    if (listed != kEntries) {
      state.SkipWithError("not every entry was listed in a folder");
      return;
    }
    folders = view.nodes.size();
  }
  state.counters["folders"] = static_cast<double>(folders);
}

void ReadDirectoryAlone(benchmark::State& state) {
  for (auto _ : state) {
    const common::InputFile in(g_archive);
    common::Bytes file(static_cast<std::size_t>(in.size()));
    in.ReadAt(0, file.data(), file.size());
    std::size_t pos = common::GetU32(file.data() + 4);
    const std::uint32_t count = common::GetU32(file.data() + pos);
    pos += 4;
    formats::FileTable table(count);
    for (formats::FileRecord& r : table) {
      auto e = formats::ParseH4rEntry(file, &pos);
      if (!e) {
        state.SkipWithError("the directory does not read back");
        return;
      }
      r.name = common::AsciiLower(std::move(e->name));
      r.offset = e->offset;
      r.size = e->stored_length;
      r.packed_size = e->unpacked_length;
    }
    benchmark::DoNotOptimize(table.data());
  }
}

BENCHMARK(OpenAndListEveryFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadDirectoryAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const auto scratch = std::filesystem::temp_directory_path() / "h4r_tree_bench";
  std::filesystem::create_directories(scratch);
  g_archive = scratch / "deep_5000.h4r";
  WriteArchive(g_archive);

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio(
      "Open a 5000-entry H4R archive and list every folder vs reading its directory",
      "OpenAndListEveryFolder", "ReadDirectoryAlone");
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch);
  return 0;
}
