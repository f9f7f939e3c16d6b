// The store's performance panels: figures as the test bench measured them, with bars placed between a poor
// and an excellent value, and a plain "not measured" for a vehicle without figures.
#include "content/PerformancePanel.h"

#include <gtest/gtest.h>

#include "front/FrontTestSupport.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

using namespace offroad;

namespace {

TEST(PerformancePanelTest, RowsShowTheMeasuredFiguresAndTheirBars) {
  VehiclePerformance p;
  p.measured = true;
  p.zeroTo100Seconds = 13.67f;
  p.topSpeedKmh = 150;
  p.brake100To0Metres = 60.2f;
  p.lateralGripG = 0.95f;
  const auto rows = performanceRows(p);
  EXPECT_EQ(rows[0].figure, "150 km/h");
  EXPECT_NEAR(rows[0].bar, 0.642857f, 1e-5);  // (150 - 60) / (200 - 60)
  EXPECT_EQ(rows[1].figure, "13.7 s");
  EXPECT_NEAR(rows[1].bar, 0.395625f, 1e-5);  // (20 - 13.67) / (20 - 4)
  EXPECT_EQ(rows[2].figure, "60 m");
  EXPECT_NEAR(rows[2].bar, 0.245f, 1e-5);  // (70 - 60.2) / (70 - 30)
  EXPECT_EQ(rows[3].figure, "0.95 g");
  EXPECT_NEAR(rows[3].bar, 0.65f, 1e-5);  // (0.95 - 0.3) / (1.3 - 0.3)

  p.zeroTo100Seconds = 0;  // never reached 100 km/h
  p.topSpeedKmh = 400;
  EXPECT_EQ(performanceRows(p)[1].figure, "never");
  EXPECT_EQ(performanceRows(p)[1].bar, 0);
  EXPECT_EQ(performanceRows(p)[0].bar, 1) << "bars stop at full";

  for (const PerformanceRow& row : performanceRows(std::nullopt)) {
    EXPECT_EQ(row.figure, "not measured");
    EXPECT_EQ(row.bar, 0);
  }

  // A slow vehicle the bench could not brake from 100 km/h, and figures it could not take at all.
  VehiclePerformance slow;
  slow.measured = true;
  slow.topSpeedKmh = 85;
  slow.lateralGripG = 0.8f;
  const auto slowRows = performanceRows(slow);
  EXPECT_EQ(slowRows[0].figure, "85 km/h");
  EXPECT_EQ(slowRows[1].figure, "never");
  EXPECT_EQ(slowRows[2].figure, "not measured") << "not \"0 m\"";
  EXPECT_EQ(slowRows[2].bar, 0);
  EXPECT_EQ(slowRows[3].figure, "0.80 g");
  VehiclePerformance blank;
  blank.measured = true;
  for (const PerformanceRow& row : performanceRows(blank)) {
    EXPECT_EQ(row.figure, "not measured") << row.caption;
    EXPECT_FALSE(row.measured) << row.caption;
  }
}

TEST(PerformancePanelTest, TheStoreShowsTheFiguresOfTheVehicleData) {
  offroad::testing::GameScreens s;
  s.open("store");
  for (int n = 1; n <= 5; ++n) {
    const std::string panel = "car" + std::to_string(n) + "performance";
    const std::string speed = s.object(panel + "Row0Figure").getComponent<Text>()->text;
    EXPECT_EQ(speed.substr(speed.size() - 5), " km/h")
        << panel << ": the shipped data holds measured figures";
    EXPECT_GT(s.object(panel + "Row0Bar").getComponent<UiElement>()->size.x, 0) << panel;
  }
}

}  // namespace
