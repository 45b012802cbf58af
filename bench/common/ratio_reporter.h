// Console reporter that remembers each benchmark's real time per iteration, so a program can
// print how an operation compares with its baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace benchutil {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "label: measured / baseline = ratio" and returns the ratio (0 if either is missing).
  double PrintRatio(const std::string& label, const std::string& measured,
                    const std::string& baseline) const {
    auto m = times_.find(measured);
    auto b = times_.find(baseline);
    if (m == times_.end() || b == times_.end() || b->second <= 0) {
      std::printf("%s: not measured\n", label.c_str());
      return 0;
    }
    const double ratio = m->second / b->second;
    std::printf("%s: %s / %s = %.3f\n", label.c_str(), measured.c_str(), baseline.c_str(), ratio);
    return ratio;
  }

 private:
  std::map<std::string, double> times_;
};

// Removes "--name VALUE" or "--name=VALUE" from argv and returns VALUE (empty if absent).
inline std::string TakeOption(int& argc, char** argv, const std::string& name) {
  std::string value;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    int drop = 0;
    if (arg == name && i + 1 < argc) {
      value = argv[i + 1];
      drop = 2;
    } else if (arg.rfind(name + "=", 0) == 0) {
      value = arg.substr(name.size() + 1);
      drop = 1;
    }
    if (drop) {
      for (int j = i; j + drop < argc; ++j) argv[j] = argv[j + drop];
      argc -= drop;
      --i;
    }
  }
  return value;
}

}  // namespace benchutil
