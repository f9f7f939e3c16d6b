// The measured figures in the vehicle data: read under "performance", refused when incomplete or not
// numbers, and written back by the test bench without disturbing the rest of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/VehicleTuningFile.h"

using namespace offroad;

namespace {

// The text stops before the vehicle's closing brace, so a caller can append more fields or close
// it with "}]}". It holds one torque curve for its one gear.
const char* kVehicle = R"({"name": "car1", "totalGears": 1, "gearSpeed": [40], "engineTorqueCurve": [[[0, 1], [60, 0]]])";

// The argument goes in as raw JSON text, not as a quoted string, so "7" makes performance a number
// and "{...}" an object. The tail closes the vehicle, the list and the file, in that order.
std::string withPerformance(const std::string& performance) {
  return std::string(R"({"vehicles": [)") + kVehicle + R"(, "performance": )" + performance + "}]}";
}

// Binary mode keeps line endings as they are on disk, so the comparison below is byte for byte.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VehiclePerformanceFile, ReadsTheFiguresAndRefusesBadOnes) {
  const auto good = VehicleTuningFile::parse(
      withPerformance(R"({"zeroTo100Seconds": 9.5, "topSpeedKmh": 151.5, "brake100To0Metres": 41.2,
                          "brake100To0Seconds": 2.98, "lateralGripG": 0.93, "handBrakeLocksRear": true})"),
      "cars.json");
  ASSERT_EQ(good.size(), 1u);
  ASSERT_TRUE(good[0].ok()) << good[0].error;
  const VehiclePerformance& p = good[0].tuning.performance;
  EXPECT_TRUE(p.measured);
  EXPECT_FLOAT_EQ(p.zeroTo100Seconds, 9.5f);
  EXPECT_FLOAT_EQ(p.topSpeedKmh, 151.5f);
  EXPECT_FLOAT_EQ(p.brake100To0Metres, 41.2f);
  EXPECT_FLOAT_EQ(p.brake100To0Seconds, 2.98f);
  EXPECT_FLOAT_EQ(p.lateralGripG, 0.93f);
  EXPECT_TRUE(p.handBrakeLocksRear);

  // Figures are optional: a vehicle without the object still parses, and measured tells the two
  // cases apart.
  const auto none = VehicleTuningFile::parse(std::string(R"({"vehicles": [)") + kVehicle + "}]}", "cars.json");
  ASSERT_TRUE(none[0].ok()) << none[0].error;
  EXPECT_FALSE(none[0].tuning.performance.measured);

  // Apart from the first, each row breaks one rule of the object. The last one must be told of the
  // unknown name "topSpeed", although topSpeedKmh is missing as well.
  const struct {
    const char* performance;
    const char* expected;
  } bad[] = {
      {"7", "field 'performance' must be an object"},
      {R"({"zeroTo100Seconds": 9.5})", "field 'performance.topSpeedKmh' is missing"},
      {R"({"zeroTo100Seconds": "fast", "topSpeedKmh": 1, "brake100To0Metres": 1, "brake100To0Seconds": 1,
           "lateralGripG": 1, "handBrakeLocksRear": false})",
       "field 'performance.zeroTo100Seconds' must be a number"},
      {R"({"zeroTo100Seconds": 9, "topSpeedKmh": 1, "brake100To0Metres": 1, "brake100To0Seconds": 1,
           "lateralGripG": 1, "handBrakeLocksRear": 1})",
       "field 'performance.handBrakeLocksRear' must be true or false"},
      {R"({"zeroTo100Seconds": 9, "topSpeedKmh": -1, "brake100To0Metres": 1, "brake100To0Seconds": 1,
           "lateralGripG": 1, "handBrakeLocksRear": false})",
       "field 'performance.topSpeedKmh' must not be negative"},
      {R"({"zeroTo100Seconds": 9, "topSpeed": 1})", "field 'performance.topSpeed' is not a measured figure"},
  };
  for (const auto& c : bad) {
    const auto results = VehicleTuningFile::parse(withPerformance(c.performance), "cars.json");
    ASSERT_EQ(results.size(), 1u);
    // The expected words may stand anywhere in the error, so the text around them is not pinned. A
    // vehicle wrongly accepted with an empty error fails here too.
    EXPECT_NE(results[0].error.find(c.expected), std::string::npos) << results[0].error;
  }
}

TEST(VehiclePerformanceFile, StoringChangesOnlyThePerformanceObjects) {
  const std::string path = ::testing::TempDir() + "vehicles_store.json";
  // The layout is deliberately uneven, with short arrays on one line and numbers such as 1.0.
  // Parsing the file and dumping it whole would rewrite these, and the comparison would show it.
  const std::string original =
      "{\n"
      "  \"vehicles\": [\n"
      "    {\n"
      "      \"name\": \"car1\",\n"
      "      \"paint\": [0.08, 0.08, 0.09],\n"
      "      \"engineTorqueCurve\": [\n"
      "        [[0, 1.0], [30, 0.92], [40.5, 0]],\n"
      "        [[0, 0.78], [55, 0.718], [74.2, 0]],\n"
      "        [[0, 0.62], [82, 0.57], [110.7, 0]]\n"
      "      ]\n"
      "    },\n"
      "    {\n"
      "      \"name\": \"car2\",\n"
      "      \"mass\": 1650\n"
      "    }\n"
      "  ]\n"
      "}\n";
  {
    // The enclosing block closes the stream, which flushes the text to disk before
    // storePerformance opens the same path.
    std::ofstream out(path, std::ios::binary);
    out << original;
  }
  VehiclePerformance p;
  p.measured = true;
  // The figures carry more digits than the file keeps: 9.4567 becomes 9.46, 40.26 becomes 40.3 and
  // 150.04 becomes 150.0. A trailing zero is dropped, so 2.9 stays 2.9 and not 2.90.
  p.zeroTo100Seconds = 9.4567f;
  p.topSpeedKmh = 150.04f;
  p.brake100To0Metres = 40.26f;
  p.brake100To0Seconds = 2.9f;
  p.lateralGripG = 0.951f;
  p.handBrakeLocksRear = true;
  // An empty string means success; otherwise the return value is the error text.
  ASSERT_EQ(VehicleTuningFile::storePerformance(path, {{"car2", p}}), "");
  // All text up to the mass line must be unchanged, car1 included. The mass line itself gains only
  // the comma that the new last field requires.
  EXPECT_EQ(readAll(path),
            original.substr(0, original.find("      \"mass\": 1650\n")) +
                "      \"mass\": 1650,\n"
                "      \"performance\": {\n"
                "        \"zeroTo100Seconds\": 9.46,\n"
                "        \"topSpeedKmh\": 150.0,\n"
                "        \"brake100To0Metres\": 40.3,\n"
                "        \"brake100To0Seconds\": 2.9,\n"
                "        \"lateralGripG\": 0.95,\n"
                "        \"handBrakeLocksRear\": true\n"
                "      }\n"
                "    }\n"
                "  ]\n"
                "}\n");
  // Storing again replaces the object rather than adding a second one.
  ASSERT_EQ(VehicleTuningFile::storePerformance(path, {{"car2", p}}), "");
  EXPECT_EQ(readAll(path).find("performance"), readAll(path).rfind("performance"));

  // A name that matches no vehicle is an error that starts with the full path, rather than a new
  // entry in the file.
  EXPECT_EQ(VehicleTuningFile::storePerformance(path, {{"car7", p}}), path + ": no vehicle named 'car7'");
  EXPECT_EQ(VehicleTuningFile::storePerformance("/nonexistent/vehicles.json", {{"car1", p}}),
            "/nonexistent/vehicles.json: cannot be read");
}

}  // namespace
