/*
 * Reads its words into options and vehicle codes, loads the tuning file, then measures the chosen
 * vehicles one after another on a single bench. Bad words and unknown codes end the run before any
 * measuring. Each report is printed as it is made and its figures are kept in a list, which is
 * written back to the same file after the loop when --write is given. A vehicle that failed to
 * load marks the exit status but does not stop the others.
 */
#include "app/CarTestCommand.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "content/VehicleTestBench.h"
#include "content/VehicleTuningFile.h"

namespace offroad {

namespace {

/// The store's vehicle code of the i-th vehicle of the data (0-based): 110, 120, ...
int codeOf(size_t index) {
  // Index 0 gives 110 and index 4 gives 150, so a vehicle's code follows from its position in the
  // loaded list.
  return 110 + 10 * static_cast<int>(index);
}

std::string figuresLine(const VehicleTuning& t, int code, const VehiclePerformance& p) {
  // A vehicle that never reaches 100 km/h has no 0-100 time and no stop from 100 km/h: it says so rather
  // than showing zeros as if they were figures.
  char launch[64], stop[96];
  if (p.zeroTo100Seconds > 0)
    std::snprintf(launch, sizeof launch, "%.2f s", p.zeroTo100Seconds);
  else
    std::snprintf(launch, sizeof launch, "never reached");
  if (p.brake100To0Seconds > 0)
    std::snprintf(stop, sizeof stop, "%.1f m in %.2f s", p.brake100To0Metres, p.brake100To0Seconds);
  else
    std::snprintf(stop, sizeof stop, "not measured");
  char line[320];
  // snprintf cuts a line that outgrows the buffer, so a very long title costs the end of the line
  // rather than overrunning it.
  std::snprintf(line, sizeof line,
                "%s (%d, %s): 0-100 km/h %s, top speed %.1f km/h, 100-0 km/h %s, lateral grip %.2f g, hand "
                "brake locks the rear wheels: %s",
                t.name.c_str(), code, t.title.c_str(), launch, p.topSpeedKmh, stop, p.lateralGripG,
                p.handBrakeLocksRear ? "yes" : "no");
  return line;
}

/// The second line of --checks: what the braking, coasting and hand-brake checks look at.
std::string checksLine(const VehicleTestReport& r) {
  char line[400];
  // Shares are fractions printed as percent (0.25 gives 25 %); a tyre peak of zero prints 0 %
  // instead of dividing by it. coastMetres and coastStands run asphalt, grass, sand.
  std::snprintf(line, sizeof line,
                "  stop from %.0f km/h: %.1f m in %.2f s, mean %.2f g (%.0f %% of the tyres' %.2f g), heading "
                "%.2f deg, anti-lock released %.0f %% of braked wheel steps, locked %.0f %% (never more than %d "
                "steps in a row); anti-lock off: "
                "locked %.0f %%, %d skid sections; hand brake rear slip %.2f; coasting from 30 km/h: asphalt "
                "%.1f m%s, grass %.1f m%s, sand %.1f m%s",
                r.performance.topSpeedKmh, r.stopFromTopMetres, r.stopFromTopSeconds, r.stopMeanDecelerationG,
                r.tyrePeakGripG > 0 ? 100 * r.stopMeanDecelerationG / r.tyrePeakGripG : 0.f, r.tyrePeakGripG,
                r.stopHeadingChangeDegrees, 100 * r.absReleaseShare, 100 * r.lockedShareAbsOn, r.longestLockSteps,
                100 * r.lockedShareAbsOff, r.lockSkidSectionsAbsOff, r.handBrakeRearSlip, r.coastMetres[0],
                r.coastStands[0] ? "" : " (creeps on)", r.coastMetres[1], r.coastStands[1] ? "" : " (creeps on)",
                r.coastMetres[2], r.coastStands[2] ? "" : " (creeps on)");
  return line;
}

}  // namespace

int runCarTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool write = false, checks = false;
  std::string path = VehicleTuningFile::defaultPath();
  std::vector<int> codes;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--write") {
      write = true;
    } else if (a == "--checks") {
      checks = true;
    } else if (a == "--file") {
      if (i + 1 >= args.size()) {
        err << "offroad cartest: --file needs a path\n";
        return 2;
      }
      // Steps over the path, so the loop does not read it again as a word of its own.
      path = args[++i];
    } else if (a.size() == 3 && a.find_first_not_of("0123456789") == std::string::npos) {
      // Exactly three digits reach this point, so stoi can neither fail nor overflow.
      codes.push_back(std::stoi(a));
    } else {
      err << "offroad cartest: '" << a << "' is neither a vehicle code (110, 120, ...) nor an option\n";
      return 2;
    }
  }

  const std::vector<VehicleTuningResult> vehicles = VehicleTuningFile::load(path);
  // Checked against the loaded list, hence after load. With five vehicles 110 to 150 pass; 160 is
  // out of range and 115 fails code % 10.
  for (int code : codes)
    if (code < codeOf(0) || code > codeOf(vehicles.size() - 1) || code % 10 != 0) {
      err << "offroad cartest: no vehicle with code " << code << " in " << path << " (codes " << codeOf(0)
          << " to " << codeOf(vehicles.size() - 1) << ")\n";
      return 2;
    }

  int status = 0;
  VehicleTestBench bench;
  std::vector<std::pair<std::string, VehiclePerformance>> measured;
  for (size_t i = 0; i < vehicles.size(); ++i) {
    const int code = codeOf(i);
    // No codes means every vehicle. Otherwise the list's order counts, not the arguments': 130 110
    // 110 measures 110 once, then 130.
    if (!codes.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
    if (!vehicles[i].ok()) {
      err << "offroad cartest: " << vehicles[i].error << "\n";
      status = 1;
      continue;
    }
    const VehicleTuning& t = vehicles[i].tuning;
    VehicleTestBench::Options options;
    options.checks = checks;
    const VehicleTestReport report = bench.measure(t, options);
    // endl flushes, so each line can be seen before the next vehicle's measuring begins.
    out << figuresLine(t, code, report.performance) << std::endl;
    if (checks) out << checksLine(report) << std::endl;
    measured.emplace_back(t.name, report.performance);
  }
  // Failed vehicles are not in measured, so the others are still stored and the run then returns
  // 1; with nothing measured the file is left alone.
  if (write && !measured.empty()) {
    if (const std::string problem = VehicleTuningFile::storePerformance(path, measured); !problem.empty()) {
      err << "offroad cartest: " << problem << "\n";
      return 1;
    }
    out << "offroad cartest: stored the figures of " << measured.size() << " vehicle"
        << (measured.size() == 1 ? "" : "s") << " in " << path << "\n";
  }
  return status;
}

}  // namespace offroad
