#pragma once
// What the benchmark program prints after the timings. Speed is only ever stated as a ratio against a
// peer measured in the same run (same machine, same moment), never as an absolute budget.
//
//   static const bool registered = offroad::bench::addRatio("vehicle step, N=4", "BM_Ours/4", "BM_Peer/4");
//   static const bool also = offroad::bench::addReport("rest creep", [](std::ostream& out) { ... });
//
// A report runs once after all benchmarks, whatever --benchmark_filter selected; a ratio is printed when
// both of its benchmarks ran. The headless real-time factor of a whole level (simulated seconds per wall
// second of the test track) belongs here as a report too.
#include <functional>
#include <ostream>
#include <string>

namespace offroad::bench {

/// Prints `label  x.xx` (ours / peer) from the two benchmarks' real (wall) time per iteration, the median
/// of their repetitions; names are the benchmark function with its arguments, without run options such as
/// repetitions ("BM_VehicleStep/4").
bool addRatio(const std::string& label, const std::string& ours, const std::string& peer);
/// Adds a report printed after the timings.
bool addReport(const std::string& title, std::function<void(std::ostream&)> report);

}  // namespace offroad::bench
