// Opening large tables in the editor's window (offscreen), from the file to a shown grid with
// its sizing done, beside a plain read and a parse of the same file's bytes: a 200,000-row
// table and a 100,000-column one, with the settings' defaults and with every sizing switch on.
//
//   window_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "versat/settings.h"
#include "versat/table_file.h"
#include "versat/table_generator.h"
#include "versat/versat_window.h"

namespace {

std::filesystem::path g_dir;

std::filesystem::path TableFile(const char* shape) {
  return g_dir / (std::string(shape) + ".txt");
}

// A settings store of its own per variant, so that each opens with the same settings.
std::filesystem::path RegistryFolder(bool auto_sizing) {
  return g_dir / (auto_sizing ? "registry-auto" : "registry-defaults");
}

bool PresetSettings(bool auto_sizing) {
  platform::Registry registry(RegistryFolder(auto_sizing));
  versat::Settings s;
  s.ColAutoResize = s.RowAutoResize = s.FixedColAutoDetect = s.FixedRowAutoDetect = auto_sizing;
  return versat::WriteSettings(registry, s).empty();
}

// From the command line to the grid on screen, sized twice as every load is (at once and on
// the timer's first tick), with the fixed lines laid over it.
void OpenInWindow(benchmark::State& state, const char* shape, bool auto_sizing) {
  platform::ScriptedDialogs dialogs;
  platform::Registry registry(RegistryFolder(auto_sizing));
  for (auto _ : state) {
    versat::TVersator w(dialogs, registry, {TableFile(shape).string()});
    w.show();
    while (w.Timer1()->isActive()) QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();
    if (w.doc().FileName.empty() || !dialogs.shown().empty()) state.SkipWithError("open failed");
  }
}

void PlainRead(benchmark::State& state, const char* shape) {
  for (auto _ : state) {
    auto data = common::ReadWholeFile(TableFile(shape));
    if (!data) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(data);
  }
}

void Parse(benchmark::State& state, const char* shape) {
  for (auto _ : state) {
    auto read = versat::ReadTableFile(TableFile(shape));
    if (!read.table) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(read.table);
  }
}

BENCHMARK_CAPTURE(OpenInWindow, RowsDefaults, "rows", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(OpenInWindow, RowsAutoSizing, "rows", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Parse, Rows, "rows")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainRead, Rows, "rows")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenInWindow, ColumnsDefaults, "columns", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(OpenInWindow, ColumnsAutoSizing, "columns", true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Parse, Columns, "columns")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainRead, Columns, "columns")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  g_dir = std::filesystem::temp_directory_path() / ("window_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_dir);
  const struct {
    const char* shape;
    int rows, cols;
  } shapes[] = {{"rows", 200000, 2}, {"columns", 3, 100000}};
  for (const auto& s : shapes) {
    const auto table = benchutil::MakeSyntheticTable(s.rows, s.cols);
    if (!versat::WriteTableFile(TableFile(s.shape), table, versat::TableFormat::kHmm3).empty()) {
      std::fprintf(stderr, "cannot write %s\n", TableFile(s.shape).c_str());
      return 1;
    }
    std::printf("%s: %d rows x %d columns, %ju bytes\n", TableFile(s.shape).filename().c_str(),
                s.rows, s.cols,
                static_cast<std::uintmax_t>(std::filesystem::file_size(TableFile(s.shape))));
  }
  if (!PresetSettings(false) || !PresetSettings(true)) {
    std::fprintf(stderr, "cannot write the settings\n");
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* shape : {"Rows", "Columns"}) {
    for (const char* variant : {"Defaults", "AutoSizing"}) {
      const std::string open = std::string("OpenInWindow/") + shape + variant;
      reporter.PrintRatio(open + " vs plain read", open, std::string("PlainRead/") + shape);
      reporter.PrintRatio(open + " vs parse", open, std::string("Parse/") + shape);
    }
  }
  benchmark::Shutdown();
  std::filesystem::remove_all(g_dir);
  return 0;
}
