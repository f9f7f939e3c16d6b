// `offroad cartest`: arguments, one line per vehicle measured, and --write storing what it printed.
#include "app/CarTestCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/VehicleTuningFile.h"

namespace offroad {
namespace {

TEST(CarTestCommand, RefusesUnknownVehiclesAndWordsBeforeMeasuring) {
  const struct {
    std::vector<std::string> args;
    // Only the start of the message, so the file path that ends the first two is not pinned.
    const char* expected;
  } cases[] = {
      {{"170"}, "offroad cartest: no vehicle with code 170 in "},
      {{"115"}, "offroad cartest: no vehicle with code 115 in "},
      {{"fast"}, "offroad cartest: 'fast' is neither a vehicle code (110, 120, ...) nor an option"},
      {{"--file"}, "offroad cartest: --file needs a path"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    // Refusal means exit code 2 with nothing on standard output; the reason goes to the error
    // stream.
    EXPECT_EQ(runCarTestCommand(c.args, out, err), 2) << c.expected;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind(c.expected, 0), 0u) << err.str();
  }
}

TEST(CarTestCommand, PrintsTheVehicleAndStoresItsFigures) {
  const std::string path = ::testing::TempDir() + "cartest_vehicles.json";
  // Works on a copy because --write changes the file it is given. Overwriting lets the test run
  // again where an earlier copy remains.
  std::filesystem::copy_file(VehicleTuningFile::defaultPath(), path,
                             std::filesystem::copy_options::overwrite_existing);
  std::ostringstream out, err;
  ASSERT_EQ(runCarTestCommand({"--write", "--file", path, "110"}, out, err), 0) << err.str();
  const std::string printed = out.str();
  EXPECT_EQ(printed.rfind("car1 (110, Black pickup): 0-100 km/h ", 0), 0u) << printed;
  EXPECT_NE(printed.find("\noffroad cartest: stored the figures of 1 vehicle in " + path + "\n"),
            std::string::npos)
      << printed;

  const auto stored = VehicleTuningFile::load(path);
  // One entry per vehicle in file order, with 110 first, so index 0 is the vehicle just measured.
  ASSERT_EQ(stored.size(), 5u);
  ASSERT_TRUE(stored[0].ok()) << stored[0].error;
  const VehiclePerformance& p = stored[0].tuning.performance;
  ASSERT_TRUE(p.measured);
  char figures[200];
  // Formats the stored values the way the command prints them, so the two are compared at printed
  // precision: a stored 9.876 seconds must appear as 9.88.
  std::snprintf(figures, sizeof figures, "0-100 km/h %.2f s, top speed %.1f km/h, 100-0 km/h %.1f m in %.2f s",
                p.zeroTo100Seconds, p.topSpeedKmh, p.brake100To0Metres, p.brake100To0Seconds);
  EXPECT_NE(printed.find(figures), std::string::npos) << printed << "\nstored: " << figures;
  // The other vehicles keep what they had.
  for (size_t i = 1; i < stored.size(); ++i)
    EXPECT_EQ(stored[i].tuning.performance.measured,
              VehicleTuningFile::load(VehicleTuningFile::defaultPath())[i].tuning.performance.measured);
}

// A vehicle held below 100 km/h has no 0-100 time and no stop from 100: the line says so instead of zeros.
TEST(CarTestCommand, AVehicleThatNeverReaches100HasNoFiguresFrom100) {
  std::ifstream in(VehicleTuningFile::defaultPath());
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::string limit = "\"maxspeed\": 125,";  // car1's, about 150 km/h
  const size_t at = json.find(limit);
  // Stops here if the default file no longer holds this exact text; otherwise the replacement
  // below would have no valid position. The closing comma keeps a longer number such as 1250 from
  // matching.
  ASSERT_NE(at, std::string::npos);
  json.replace(at, limit.size(), "\"maxspeed\": 60,");
  const std::string path = ::testing::TempDir() + "cartest_slow_vehicles.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it.
  std::ofstream(path) << json;
  std::ostringstream out, err;
  // Never reaching 100 is a valid result, so the command still returns 0. Without --write the
  // figures are just printed.
  ASSERT_EQ(runCarTestCommand({"--file", path, "110"}, out, err), 0) << err.str();
  const std::string printed = out.str();
  EXPECT_EQ(printed.rfind("car1 (110, Black pickup): 0-100 km/h never reached, top speed ", 0), 0u) << printed;
  // The braking figure starts from 100 km/h, so it is missing for the same reason as the sprint
  // time, while the top speed is still given.
  EXPECT_NE(printed.find(", 100-0 km/h not measured, "), std::string::npos) << printed;
}

}  // namespace
}  // namespace offroad
