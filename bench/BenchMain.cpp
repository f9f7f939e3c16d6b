// The benchmark program: runs the selected benchmarks, then prints their ratios against their peers and
// the registered reports.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "BenchReport.h"

namespace offroad::bench {

namespace {

struct Ratio {
  std::string label, ours, peer;
};
struct Report {
  std::string title;
  std::function<void(std::ostream&)> print;
};

std::vector<Ratio>& ratios() {
  static std::vector<Ratio> r;
  return r;
}
std::vector<Report>& reports() {
  static std::vector<Report> r;
  return r;
}

// The console output as usual, plus each benchmark's real time per iteration by name ("BM_Ours/4": the
// function and its arguments, without the run options): the median of the repetitions when there are
// several, otherwise the single run.
class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string& args = r.run_name.args;
      const std::string name = r.run_name.function_name + (args.empty() ? "" : "/" + args);
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        medians[name] = r.GetAdjustedRealTime();
      } else if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        single[name] = r.GetAdjustedRealTime();
      }
    }
  }
  double seconds(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    if (auto it = single.find(name); it != single.end()) return it->second;
    return -1;
  }

 private:
  std::map<std::string, double> medians, single;
};

}  // namespace

bool addRatio(const std::string& label, const std::string& ours, const std::string& peer) {
  ratios().push_back({label, ours, peer});
  return true;
}

bool addReport(const std::string& title, std::function<void(std::ostream&)> report) {
  reports().push_back({title, std::move(report)});
  return true;
}

}  // namespace offroad::bench

int main(int argc, char** argv) {
  using namespace offroad::bench;
  // The repetitions of all benchmarks run in shuffled order, so that a benchmark and its peer are measured
  // turn about, not one after the other (a later --benchmark_enable_random_interleaving=false wins).
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bool header = false;
  for (const Ratio& r : ratios()) {
    const double a = reporter.seconds(r.ours), b = reporter.seconds(r.peer);
    if (a < 0 || b <= 0) continue;
    if (!header) std::cout << "\nRatios (ours / peer, same run; below 1 is faster):\n";
    header = true;
    std::printf("  %-44s %6.2f\n", r.label.c_str(), a / b);
  }
  for (const Report& r : reports()) {
    std::cout << "\n" << r.title << ":\n";
    r.print(std::cout);
  }
  return 0;
}
