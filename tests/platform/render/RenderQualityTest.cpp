// The graphics settings and the automatic resolution that holds the frame rate.
#include <gtest/gtest.h>

#include "platform/render/RenderQuality.h"
#include "platform/render/ResolutionScaler.h"

using namespace offroad;

namespace {

TEST(RenderQuality, PresetsAreValidAndOutOfRangeFieldsAreNamed) {
  for (auto p : {RenderQuality::Preset::Low, RenderQuality::Preset::Medium, RenderQuality::Preset::High})
    EXPECT_EQ(RenderQuality::preset(p).validate(), "");
  EXPECT_EQ(RenderQuality::preset(RenderQuality::Preset::Medium), RenderQuality{});
  EXPECT_FALSE(RenderQuality::preset(RenderQuality::Preset::Low).shadows);

  // Rows: one field set out of range, and the message naming it.
  struct Case {
    void (*spoil)(RenderQuality&);
    const char* message;
  };
  const Case cases[] = {
      {[](RenderQuality& q) { q.resolutionScale = 0.2f; }, "field 'resolutionScale': must be 0.5 to 1"},
      {[](RenderQuality& q) { q.minResolutionScale = 0.9f; q.resolutionScale = 0.7f; },
       "field 'minResolutionScale': must not exceed resolutionScale"},
      {[](RenderQuality& q) { q.targetFrameMilliseconds = 0; }, "field 'targetFrameMilliseconds': must be 4 to 100"},
      {[](RenderQuality& q) { q.shadowMapSize = 1000; }, "field 'shadowMapSize': must be 512, 1024, 2048 or 4096"},
      {[](RenderQuality& q) { q.shadowDistance = std::numeric_limits<float>::quiet_NaN(); },
       "field 'shadowDistance': must be 10 to 300"},
      {[](RenderQuality& q) { q.lightsPerObject = 9; }, "field 'lightsPerObject': must be 0 to 4"},
      {[](RenderQuality& q) { q.detailDistance = 10; }, "field 'detailDistance': must be 0.25 to 4"},
  };
  for (const Case& c : cases) {
    RenderQuality q;
    c.spoil(q);
    EXPECT_EQ(q.validate(), c.message);
    // What the renderer draws with is always in range.
    EXPECT_EQ(q.clamped().validate(), "") << c.message;
  }
  RenderQuality odd;
  odd.shadowMapSize = 1500;
  EXPECT_EQ(odd.clamped().shadowMapSize, 2048);  // the next size up
}

// Feeds `frames` frames of `ms` each; returns the scale after them.
float feed(ResolutionScaler& s, const RenderQuality& q, double ms, int frames) {
  float scale = s.scale();
  for (int i = 0; i < frames; ++i) scale = s.update(ms, q);
  return scale;
}

TEST(ResolutionScaler, CutsWhenFramesOverrunAndClimbsBackWithTimeToSpare) {
  RenderQuality q;  // automatic, 0.5 .. 1, 16.7 ms
  ResolutionScaler s;
  EXPECT_EQ(feed(s, q, 10, 50), 1.f);  // fast from the start: stays at full scale
  // Twice the budget: a cut of at most a fifth at a time, down to the floor and no lower.
  const float first = feed(s, q, 33.4, 6);
  EXPECT_LT(first, 1.f);
  EXPECT_GE(first, 0.8f - 1e-6f);
  EXPECT_EQ(feed(s, q, 33.4, 400), 0.5f);
  // Plenty of time to spare: back up in steps to the top, not beyond.
  const float step = feed(s, q, 8, 50);
  EXPECT_GT(step, 0.5f);
  EXPECT_LT(step, 0.6f);
  EXPECT_EQ(feed(s, q, 8, 2000), 1.f);
}

// Frames at `ms` each until the scale changes (at most `limit`).
int framesUntilChange(ResolutionScaler& s, const RenderQuality& q, double ms, int limit) {
  const float before = s.scale();
  for (int i = 1; i <= limit; ++i)
    if (s.update(ms, q) != before) return i;
  return -1;
}

TEST(ResolutionScaler, ProbesASteadyFrameRateAndBacksOffWhenTheProbeOverruns) {
  RenderQuality q;
  ResolutionScaler s;
  feed(s, q, 40, 300);
  ASSERT_EQ(s.scale(), 0.5f);
  // Right at the target (as behind vsync) the frames tell nothing about headroom: a step up is tried
  // after kFirstProbeFrames frames (plus the few the average takes to settle).
  const int first = framesUntilChange(s, q, 16.7, 1000);
  EXPECT_GE(first, ResolutionScaler::kFirstProbeFrames);
  EXPECT_LE(first, ResolutionScaler::kFirstProbeFrames + 40);
  EXPECT_NEAR(s.scale(), 0.55f, 1e-4f);
  // The probe overruns: taken back at once.
  EXPECT_EQ(framesUntilChange(s, q, 30, 3), 1);
  EXPECT_EQ(s.scale(), 0.5f);
  // The next probe waits twice as long.
  const int second = framesUntilChange(s, q, 16.7, 2000);
  EXPECT_GE(second, ResolutionScaler::kFirstProbeFrames * 2);
  EXPECT_LE(second, ResolutionScaler::kFirstProbeFrames * 2 + 40);
}

TEST(ResolutionScaler, FixedScaleAndBadFrameTimes) {
  RenderQuality q;
  q.automaticResolution = false;
  q.resolutionScale = q.minResolutionScale = 0.75f;
  ResolutionScaler s;
  EXPECT_EQ(feed(s, q, 100, 100), 0.75f);
  q = {};
  s.reset();
  // A stalled clock or a nonsense time changes nothing.
  EXPECT_EQ(s.update(std::numeric_limits<double>::infinity(), q), 1.f);
  EXPECT_EQ(s.update(-5, q), 1.f);
  EXPECT_EQ(s.update(0, q), 1.f);
}

}  // namespace
