// The sources' playing state, kept by the game's own clock with the null device of headless runs, and the
// mix the audio system hands to a device.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/SceneFixture.h"

namespace offroad {
namespace {

// The samples are 0.1, not zero; these tests look at clocks and gains, not at the waveform. The
// length is cut to whole samples: 0.5 s gives 22050.
AudioClipRef silentClip(float seconds) {
  return AudioClip::fromFloat("test", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 44100);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The audio system joins the engine before the scene is loaded and the source is made. Both raw
  // pointers refer to things reached through the fixture, which is declared first and so outlives
  // them.
  AudioSourceTest() {
    fixture.engine.addModule(AudioSystem::create(fixture.engine.settings(), fixture.log()));
    audio = fixture.engine.findModule<AudioSystem>();
    fixture.load("audio", [](Scene&) {});
    GameObject& o = fixture.scene().createObject("speaker");
    source = &o.addComponent<AudioSource>();
  }

  testing::SceneFixture fixture;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsOnTheNullDeviceAndSaysSoOnce) {
  EXPECT_TRUE(audio->device().isSilent());
  // The count is exact, so a line repeated by each source or frame would fail.
  EXPECT_EQ(fixture.log().count(AudioSystem::kSilentLine), 1);
}

TEST_F(AudioSourceTest, OneTimeSoundsEndWhenTheirClipHasPlayedOut) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&, Time&)> start;
    float seconds;  // game time until the sound has played out
  };
  const Case cases[] = {
      {"play() of a half-second clip", [](AudioSource& s, Time&) { s.play(); }, 0.5f},
      {"a one-shot, leaving the main clip alone",
       [](AudioSource& s, Time&) {
         // Without a main clip, isPlaying() can be true only because of the one-shot.
         s.clip = nullptr;
         s.playOneShot(silentClip(0.5f), 0.3f);
       },
       0.5f},
      {"pitch 2 plays twice as fast",
       [](AudioSource& s, Time&) {
         s.pitch = 2;
         s.play();
       },
       0.25f},
      {"time scale 0 (a paused level) does not hold sound back",
       [](AudioSource& s, Time& t) {
         t.timeScale = 0;
         s.play();
       },
       0.5f},
      {"setTime plays the rest",
       [](AudioSource& s, Time&) {
         s.play();
         s.setTime(0.4f);
       },
       0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows change clip, pitch and time scale on one shared source, so each starts from a full
    // reset.
    source->stop();
    source->pitch = 1;
    source->clip = silentClip(0.5f);
    fixture.engine.time().timeScale = 1;
    c.start(*source, fixture.engine.time());
    EXPECT_TRUE(source->isPlaying());
    // The end is bracketed by two frames either side, as sound only moves on in whole frames. At
    // pitch 2 the half-second clip must end around 0.5 / 2 = 0.25 s, and after setTime(0.4) around
    // 0.1 s.
    fixture.simulate(c.seconds - 2 * fixture.frameTime);
    EXPECT_TRUE(source->isPlaying());
    fixture.simulate(4 * fixture.frameTime);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->lastMix().voices.empty());
  }
}

TEST_F(AudioSourceTest, LoopsPlayOnWithTheirTimeWrapping) {
  source->clip = silentClip(0.5f);
  source->loop = true;
  source->play();
  fixture.simulate(2.1f);
  EXPECT_TRUE(source->isPlaying());
  // Four full rounds of 0.5 s take 2.0 of the 2.1 s, leaving 0.1 s into the fifth; the tolerance
  // allows for frame steps.
  EXPECT_NEAR(source->time(), 0.1f, 1.5f * fixture.frameTime);
  ASSERT_EQ(audio->lastMix().voices.size(), 1u);
  EXPECT_TRUE(audio->lastMix().voices[0].loop);
}

TEST_F(AudioSourceTest, PauseHoldsTheClockUntilUnpaused) {
  source->clip = silentClip(0.5f);
  source->play();
  fixture.simulate(0.2f);
  source->pause();
  const float heldAt = source->time();
  // One second is far more than the 0.3 s left in the clip, so a clock that kept running would
  // have ended the sound.
  fixture.simulate(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), heldAt);
  ASSERT_EQ(audio->lastMix().voices.size(), 1u);
  // A paused sound stays in the mix as a held voice, although isPlaying() is false.
  EXPECT_TRUE(audio->lastMix().voices[0].paused);
  source->unPause();
  // 0.5 - 0.2 = 0.3 s remain, checked again two frames before and after the end.
  fixture.simulate(0.3f - 2 * fixture.frameTime);
  EXPECT_TRUE(source->isPlaying());
  fixture.simulate(4 * fixture.frameTime);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchZeroHaltsWithoutEndingTheSound) {
  source->clip = silentClip(0.5f);
  source->pitch = 0;
  source->play();
  fixture.simulate(2);
  // Unlike after pause(), the source still counts as playing, while its voice is handed over as
  // paused because its position cannot move.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  ASSERT_EQ(audio->lastMix().voices.size(), 1u);
  EXPECT_TRUE(audio->lastMix().voices[0].paused);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
  // Three ways of having nothing to play: no main clip, a null one-shot and a clip with no
  // samples. Each must be ignored without leaving the source playing.
  source->play();
  source->playOneShot(nullptr);
  source->playOneShot(AudioClip::fromFloat("empty", {}, 44100));
  EXPECT_FALSE(source->isPlaying());
  source->clip = silentClip(1);
  // The clip is valid now, so only the disabled source can be what stops play().
  source->setEnabled(false);
  source->play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffOrRemovingSilencesTheSource) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> silence;
    // An empty function also tells the loop that the source no longer exists and must not be
    // touched.
    std::function<void(AudioSource&)> restore;  // switches it back on (empty: it is gone)
  };
  const Case cases[] = {
      {"object switched off", [](AudioSource& s) { s.gameObject().setActive(false); },
       [](AudioSource& s) { s.gameObject().setActive(true); }},
      {"source disabled", [](AudioSource& s) { s.setEnabled(false); },
       [](AudioSource& s) { s.setEnabled(true); }},
      {"object removed", [](AudioSource& s) { s.scene().removeObject(s.gameObject()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs its own object because the last one removes it.
    GameObject& o = fixture.scene().createObject(c.what);
    auto& s = o.addComponent<AudioSource>();
    s.clip = silentClip(1);
    s.loop = true;
    // Set before the first frame, which is what starts the sound; play() is never called in this
    // test.
    s.playOnAwake = true;
    fixture.frames(1);
    ASSERT_TRUE(s.isPlaying());
    ASSERT_EQ(audio->lastMix().voices.size(), 1u);
    // In the last row this ends the life of s, so from here on the reference is used only where
    // restore is set.
    c.silence(s);
    fixture.frames(1);
    EXPECT_TRUE(audio->lastMix().voices.empty());
    if (c.restore) {
      EXPECT_FALSE(s.isPlaying());
      c.restore(s);  // playOnAwake starts it again
      EXPECT_TRUE(s.isPlaying());
      // The restored source loops, so without this stop its voice would break the next row's count
      // of one.
      s.stop();
    }
  }
}

// Gains the device is asked for: volume, mute, one-shot scale and distance from the listener, which sits
// on the camera tagged "MainCamera".
TEST_F(AudioSourceTest, MixCarriesLoudnessAndDistanceFromTheMainCamera) {
  GameObject& camera = fixture.scene().createObject("camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({100, 2, -50});
  struct Case {
    const char* what;
    float volume;
    bool mute;
    float oneShotScale;  // < 0: play() instead of a one-shot
    bool spatial;
    float distance;  // from the camera, along its forward axis
    float minDistance, maxDistance;
    // For a spatial source the gain falls as minDistance / distance, with the distance held
    // between the two limits: 5 / 20 = 0.25. Volume, capped at 1, and the one-shot scale multiply
    // it: at 1000 units with a limit of 100, 5 / 100 x 0.5 = 0.025.
    float gain;
  };
  const Case cases[] = {
      {"volume", 0.5f, false, -1, false, 0, 1, 500, 0.5f},
      {"volume above 1 is clamped", 1.7f, false, -1, false, 0, 1, 500, 1},
      {"mute", 1, true, -1, false, 0, 1, 500, 0},
      {"one-shot scale", 0.5f, false, 0.3f, false, 0, 1, 500, 0.15f},
      {"not spatial: distance does not matter", 1, false, -1, false, 1000, 5, 500, 1},
      {"spatial: in full within 5 units", 1, false, -1, true, 4.9f, 5, 500, 1},
      {"spatial: 20 units with full loudness to 5", 1, false, -1, true, 20, 5, 500, 0.25f},
      {"spatial: fades no further past maxDistance", 1, false, 0.5f, true, 1000, 5, 100, 0.025f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source->stop();
    source->clip = silentClip(1);
    source->volume = c.volume;
    source->mute = c.mute;
    source->spatial = c.spatial;
    source->minDistance = c.minDistance;
    source->maxDistance = c.maxDistance;
    // Stepping along the camera's own forward axis gives the wanted distance whichever way the
    // camera faces.
    source->transform().setPosition(camera.transform().position() +
                                    camera.transform().forward() * c.distance);
    if (c.oneShotScale < 0) {
      source->play();
    } else {
      // The one-shot brings its own clip and the source's main clip stays stopped, so there is
      // still a single voice to measure.
      source->playOneShot(silentClip(1), c.oneShotScale);
    }
    fixture.frames(1);
    ASSERT_EQ(audio->lastMix().voices.size(), 1u);
    EXPECT_NEAR(audio->lastMix().voices[0].gain, c.gain, 1e-4f);
  }
  EXPECT_EQ(audio->lastMix().listener.position, camera.transform().position());
}

TEST_F(AudioSourceTest, AnAudioListenerTakesPrecedenceOverTheMainCamera) {
  GameObject& camera = fixture.scene().createObject("camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition({1, 2, 3});
  GameObject& ears = fixture.scene().createObject("ears");
  ears.transform().setPosition({7, 8, 9});
  ears.addComponent<AudioListener>();
  fixture.frames(1);
  EXPECT_EQ(audio->lastMix().listener.position, Vec3(7, 8, 9));
  // Switching off the object that carries the listener hands hearing back to the camera. A frame
  // has to run first, because the position is read from the last mix.
  ears.setActive(false);
  fixture.frames(1);
  EXPECT_EQ(audio->lastMix().listener.position, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace offroad
