// What OpenAL actually renders for the game's sources, read back through a loopback device. Skipped when
// this OpenAL has no loopback devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/OpenAlDevice.h"
#include "support/SceneFixture.h"

namespace offroad {
namespace {

constexpr int kRate = 44100;

// A 0.25 s loop of a 440 Hz sine (a whole number of periods) at amplitude 0.5.
AudioClipRef sineLoop() {
  std::vector<float> s(kRate / 4);
  AudioSynth::addLoopTone(s, Waveform::Sine, 440, 0.5f, 0, 0, 0, kRate);
  return AudioClip::fromFloat("sine", std::move(s), kRate);
}

std::vector<float> channel(const std::vector<float>& frames, int channels, int which) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(which); i < frames.size(); i += static_cast<size_t>(channels))
    out.push_back(frames[i]);
  return out;
}

double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

int risingZeroCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

float largestStep(const std::vector<float>& s) {
  float m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

class LoopbackTest : public ::testing::Test {
 protected:
  /// Opens the loopback device with `channels` outputs; false (and the test skipped) when there is none.
  bool open(int channels) {
    std::string error;
    auto made = OpenAlDevice::openLoopback(kRate, channels, &error);
    if (!made) return false;
    device = made.get();
    fixture.engine.addModule(std::make_unique<AudioSystem>(std::move(made)));
    fixture.load("audio", [](Scene&) {});
    GameObject& camera = fixture.scene().createObject("camera");
    camera.tag = "MainCamera";
    listener = &camera.transform();
    source = &fixture.scene().createObject("speaker").addComponent<AudioSource>();
    source->clip = sineLoop();
    source->loop = true;
    return true;
  }
  /// One game frame (the sources reach the device), then `seconds` of output with the first 50 ms, where
  /// OpenAL ramps gain and pitch changes in, left out.
  std::vector<float> frameAndRender(float seconds) {
    fixture.frames(1);
    device->render(kRate / 20);
    return device->render(static_cast<int>(seconds * kRate));
  }

  testing::SceneFixture fixture;
  OpenAlDevice* device = nullptr;
  Transform* listener = nullptr;
  AudioSource* source = nullptr;
};

#define OPEN_OR_SKIP(channels)                               \
  if (!OpenAlDevice::loopbackAvailable() || !open(channels)) \
  GTEST_SKIP() << "OpenAL loopback devices are not available"

TEST_F(LoopbackTest, PitchScalesTheRenderedFrequency) {
  OPEN_OR_SKIP(1);
  source->play();
  for (float pitch : {1.f, 2.f, 0.75f}) {
    SCOPED_TRACE(pitch);
    source->pitch = pitch;
    const int crossings = risingZeroCrossings(frameAndRender(1));
    EXPECT_NEAR(crossings, 440 * pitch, 2);
  }
}

TEST_F(LoopbackTest, VolumeAndMuteSetTheRenderedLoudness) {
  OPEN_OR_SKIP(1);
  source->play();
  const double full = rms(frameAndRender(0.5f));
  ASSERT_GT(full, 0.1);
  struct Case {
    float volume;
    bool mute;
    double ratio;  // rendered loudness against volume 1
  };
  const Case cases[] = {{0.5f, false, 0.5}, {0.25f, false, 0.25}, {0, false, 0}, {1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << (c.mute ? " muted" : ""));
    source->volume = c.volume;
    source->mute = c.mute;
    const double level = rms(frameAndRender(0.5f));
    if (c.ratio == 0) {
      EXPECT_LT(level, 1e-5);
    } else {
      EXPECT_NEAR(level / full, c.ratio, 0.01);
    }
  }
}

TEST_F(LoopbackTest, SixteenBitClipsSoundLikeFloatClips) {
  OPEN_OR_SKIP(1);
  source->play();
  const std::vector<float> fromFloat = frameAndRender(0.5f);
  std::vector<int16_t> shorts(source->clip->sampleCount());
  for (size_t i = 0; i < shorts.size(); ++i)
    shorts[i] = static_cast<int16_t>(std::lround(source->clip->sample(i) * 32767));
  source->clip = AudioClip::fromInt16("sine16", std::move(shorts), kRate);
  source->play();
  const std::vector<float> fromShorts = frameAndRender(0.5f);
  EXPECT_NEAR(rms(fromShorts) / rms(fromFloat), 1, 0.01);
  EXPECT_NEAR(risingZeroCrossings(fromShorts), risingZeroCrossings(fromFloat), 1);
}

TEST_F(LoopbackTest, LoopingClipsJoinWithoutAClick) {
  OPEN_OR_SKIP(1);
  source->play();
  // Four turns of the loop: every step must be one of a 440 Hz sine's own.
  const std::vector<float> out = frameAndRender(1);
  const float sineStep = 0.5f * 2 * 3.14159265f * 440 / kRate;
  EXPECT_LT(largestStep(out), 1.05f * sineStep);
  EXPECT_GT(rms(out), 0.3);
}

TEST_F(LoopbackTest, SpatialSourcesFadeWithDistance) {
  OPEN_OR_SKIP(1);
  source->spatial = true;
  source->minDistance = 5;
  source->play();
  source->transform().setPosition({0, 0, 2});
  const double near = rms(frameAndRender(0.5f));
  source->transform().setPosition({0, 0, 20});
  const double far = rms(frameAndRender(0.5f));
  EXPECT_NEAR(far / near, 0.25, 0.01);
}

// The source is heard on the side of the listener its position is on, whichever way the listener faces.
TEST_F(LoopbackTest, SpatialSourcesArePannedToTheirSide) {
  OPEN_OR_SKIP(2);
  source->spatial = true;
  source->minDistance = 50;
  source->play();
  struct Case {
    float yaw;  // listener's turn about y, degrees
    Vec3 at;    // source position
  };
  const Case cases[] = {
      {0, {10, 0, 0}}, {0, {-10, 0, 0}}, {180, {10, 0, 0}}, {90, {0, 0, 10}}, {90, {0, 0, -10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " at " << c.at.x << "," << c.at.z);
    listener->setEulerAngles({0, c.yaw, 0});
    source->transform().setPosition(c.at);
    const std::vector<float> out = frameAndRender(0.25f);
    const double left = rms(channel(out, 2, 0));
    const double right = rms(channel(out, 2, 1));
    const bool onTheRight = dot(c.at, listener->right()) > 0;
    EXPECT_GT(onTheRight ? right : left, 1.5 * (onTheRight ? left : right));
  }
}

TEST_F(LoopbackTest, DeviceVoicesEndWithTheGamesSounds) {
  OPEN_OR_SKIP(1);
  source->play();
  source->playOneShot(GameSounds::coin());
  fixture.frames(1);
  EXPECT_EQ(device->voiceCount(), 2u);
  fixture.simulate(static_cast<float>(GameSounds::coin()->length()) + 0.1f);
  EXPECT_EQ(device->voiceCount(), 1u);  // the one-shot has played out; the loop goes on
  source->stop();
  EXPECT_LT(rms(frameAndRender(0.25f)), 1e-5);
  EXPECT_EQ(device->voiceCount(), 0u);
}

}  // namespace
}  // namespace offroad
