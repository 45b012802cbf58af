// Loading and saving a 144 x 144 two-level packed map against the two gzip runs they contain,
// on the same file: the ratio shows what the checks, the rebuild and the file handling add.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "cartivo/load_map.h"
#include "cartivo/save_map.h"
#include "common/ratio_reporter.h"
#include "qz/run_and_wait.h"
#include "tilecopa/map_generator.h"

namespace {

namespace fs = std::filesystem;
using namespace cartivo;

// A MapView that answers every question on its own: it accepts an unknown version, ignores the
// modified flag, and picks the Sod format with no road extension or enter conversion.
// ShowLoadedMap keeps pictures of the loaded levels, and DisplayedLevel answers from whatever the
// last ShowLoadedMap stored.
class BenchView : public MapView {
 public:
  std::string fileName;
  struct {
    TerrainPicture ground, underground;
  } pictures;
  // Both stay 0 and false until ShowLoadedMap runs.
  int size = 0;
  bool underground = false;

  std::string MapFileName() const override { return fileName; }
  void SetMapFileName(const std::string& name) override { fileName = name; }
  void SetModified(bool) override {}
  bool ConfirmUnknownVersion() override { return true; }
  void ShowLoadedMap(const LoadedMap& map) override {
    size = map.loadedSize;
    underground = map.underground.has_value();
    // The ground and the underground are offsets into the one map.bytes buffer, and each level is
    // LevelBytes() bytes long from its offset.
    const auto level = [&](std::int64_t offset) {
      return LevelPicture(std::span(map.bytes).subspan(static_cast<std::size_t>(offset),
                                                       static_cast<std::size_t>(map.LevelBytes())),
                          map.loadedSize, kTerrainColours);
    };
    pictures.ground = level(map.ground);
    // A map without an underground leaves an empty picture, so the picture agrees with
    // HasUnderground.
    pictures.underground = map.underground ? level(*map.underground) : TerrainPicture{};
  }
  TerrainPicture DisplayedLevel(LevelKind kind) const override {
    return kind == LevelKind::Ground
               ? DisplayedPicture(RowsOf(pictures.ground), size, kTerrainColours[kWater])
               : DisplayedPicture(RowsOf(pictures.underground), size, kTerrainColours[kRock]);
  }
  int CurrentSize() const override { return size; }
  bool HasUnderground() const override { return underground; }
  bool ExtendRoads() const override { return false; }
  bool ConvertEnters() const override { return false; }
  FormatChoice Format() const override { return FormatChoice::Sod; }
};

struct Files {
  fs::path folder;
  fs::path map;
  fs::path plain;

  // The map is made once here: a unique folder, the generated bytes written to "plain", then gzip
  // -9 turns "plain" into "plain.gz", which is renamed to map.h3m.
  Files() {
    std::string pattern = (fs::temp_directory_path() / "cartivo-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so pattern names the new folder
    // afterwards. On failure it throws before any benchmark runs.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    plain = folder / "plain";
    map = folder / "map.h3m";
    tilecopa_bench::GeneratedMapSpec spec;
    const auto bytes = tilecopa_bench::GenerateMap(spec);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // gzip reads them.
    std::ofstream(plain, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Gzip({"-f", "-9", plain.string()});
    fs::rename(plain.string() + ".gz", map);
  }
  // The error_code overload keeps cleanup at program exit from throwing.
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Puts the program name in front of the arguments and throws unless the run ended within the
  // limit and exited with status 0.
  static void Gzip(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "gzip");
    const auto outcome = qz::RunAndWait(arguments, "", 20000);
    if (!outcome.ended_in_time || outcome.exit_code != 0) throw std::runtime_error("gzip failed");
  }
};

// The static is built on the first call, before the first timed loop, so making the map and its
// first compression are never timed. It is destroyed after main returns, which removes the folder.
Files& TheFiles() {
  static Files files;
  return files;
}

void LoadAndSave(benchmark::State& state) {
  Files& files = TheFiles();
  // One seeded generator is shared by every iteration, so its state carries on from save to save.
  MapRandom random(1);
  for (auto _ : state) {
    // A fresh view and map each iteration, so nothing shown by one load reaches the next.
    BenchView view;
    view.fileName = files.map.string();
    LoadedMap map;
    LoadMap(view, map, "gzip");
    SaveMap(view, map, "gzip", kTerrainColours, random);
  }
}

// The same two gzip runs on the same file, with nothing around them.
void GzipAlone(benchmark::State& state) {
  Files& files = TheFiles();
  // Each iteration traces: alone.gz is copied in, gzip -d replaces it with "alone", and gzip -9
  // replaces "alone" with alone.gz again. The -f flag lets this go on when a file of that name
  // already exists.
  const fs::path packed = files.folder / "alone.gz";
  const fs::path unpacked = files.folder / "alone";
  for (auto _ : state) {
    // overwrite_existing is needed because the previous iteration's recompression left alone.gz in
    // place.
    fs::copy_file(files.map, packed, fs::copy_options::overwrite_existing);
    Files::Gzip({"-d", "-f", packed.string()});
    Files::Gzip({"-f", "-9", unpacked.string()});
  }
}

// Real time is used because the gzip runs happen in child processes, whose CPU time this process
// does not count.
BENCHMARK(LoadAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GzipAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The reporter has to be passed in so it records the times that PrintRatio later reads. If a
// filter skips either benchmark, the ratio line says "not measured".
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Load and save of a 144 x 144 two-level map vs gzip alone", "LoadAndSave",
                      "GzipAlone");
  benchmark::Shutdown();
  return 0;
}
