// Deferred clips: their length is known at once, their samples are made on first read, once, however many
// threads read them at the same moment; the game's sounds are such clips, so building a scene makes none.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/GameSounds.h"

namespace offroad {
namespace {

TEST(AudioClipTest, ADeferredClipIsMadeOnceWhenFirstRead) {
  std::atomic<int> renders{0};
  const AudioClipRef clip = AudioClip::deferred("ramp", 1000, 8000, AudioClip::Kind::Effect, [&renders] {
    ++renders;
    std::vector<float> s(1000);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.f;
    return s;
  });
  EXPECT_EQ(clip->sampleCount(), 1000u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.125);
  EXPECT_FALSE(clip->isReady());
  EXPECT_EQ(renders.load(), 0) << "nothing is made until something reads";

  // Eight threads read at once: one makes the samples, the others wait for it and see the same.
  std::vector<std::thread> readers;
  std::vector<float> seen(8, -1);
  for (int t = 0; t < 8; ++t)
    readers.emplace_back([&clip, &seen, t] { seen[static_cast<size_t>(t)] = clip->sample(500); });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(renders.load(), 1);
  EXPECT_TRUE(clip->isReady());
  for (float v : seen) EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(clip->floatSamples().size(), 1000u);
  EXPECT_EQ(renders.load(), 1);
}

TEST(AudioClipTest, TheGameSoundsAreSharedAndMadeOnlyWhenHeard) {
  // The store's gear-change sound is not read by any other test in this process before this line.
  const AudioClipRef shift = GameSounds::gearShifts()[1];
  EXPECT_EQ(shift, GameSounds::gearShifts()[1]) << "one clip for the whole process";
  EXPECT_NEAR(shift->length(), 0.3, 1e-4);
  EXPECT_FALSE(shift->isReady()) << "made when first read, not when handed out";
  shift->prepare();
  EXPECT_TRUE(shift->isReady());
  EXPECT_EQ(GameSounds::all().size(), 16u);
}

}  // namespace
}  // namespace offroad
