// musiccontroller and soundcontroller: exactly "On" and "Off" set the volume of the audio player on their
// object when it starts; anything else leaves the scene's volume.
#include <gtest/gtest.h>

#include "front/FrontTestSupport.h"
#include "front/musiccontroller.h"
#include "front/soundcontroller.h"
#include "platform/audio/AudioSource.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

TEST(AudioAppliersTest, ExactSwitchValuesSetTheVolumeAtStart) {
  struct Case {
    const char* music;  // nullptr: key absent
    const char* sound;
    float musicVolume, soundVolume;
  };
  // The scene sets both players to 0.4.
  const Case cases[] = {
      {nullptr, nullptr, 0.4f, 0.4f}, {"Off", nullptr, 0, 0.4f},
      {nullptr, "On", 0.4f, 1},       {"On", "Off", 1, 0},
      {"off", "ON", 0.4f, 0.4f},      {"", "On ", 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    SceneFixture f;
    if (c.music) f.engine.save().setString("Music", c.music);
    if (c.sound) f.engine.save().setString("Sound", c.sound);
    AudioSource *music = nullptr, *sound = nullptr;
    f.load("s", [&](Scene& s) {
      GameObject& m = s.createObject("music");
      music = &m.addComponent<AudioSource>();
      music->volume = 0.4f;
      m.addComponent<musiccontroller>();
      GameObject& o = s.createObject("sounds");
      sound = &o.addComponent<AudioSource>();
      sound->volume = 0.4f;
      o.addComponent<soundcontroller>();
    });
    f.frames(1);
    EXPECT_FLOAT_EQ(music->volume, c.musicVolume) << (c.music ? c.music : "(absent)");
    EXPECT_FLOAT_EQ(sound->volume, c.soundVolume) << (c.sound ? c.sound : "(absent)");
    EXPECT_FALSE(music->mute);
    // Once only: a later change of the switch waits for the next start.
    f.engine.save().setString("Music", "Off");
    f.frames(1);
    EXPECT_FLOAT_EQ(music->volume, c.musicVolume);
    EXPECT_EQ(f.engine.save().hasKey("Sound"), c.sound != nullptr) << "they never write the record";
  }
}

TEST(AudioAppliersTest, AnObjectWithoutAPlayerIsLeftAlone) {
  SceneFixture f;
  f.engine.save().setString("Music", "Off");
  f.load("s", [](Scene& s) { s.createObject("bare").addComponent<musiccontroller>(); });
  f.frames(2);
  EXPECT_FALSE(f.scene().findObjectOfType<musiccontroller>()->Music);
}

TEST(AudioAppliersTest, TheMenusSwitchesReachTheScreensAndTheLevelsSounds) {
  // Every screen's music and sound players carry an applier; in a level, the selected vehicle's coin chime.
  struct Case {
    const char* scene;
    const char* object;
    const char* key;
  };
  const Case cases[] = {{"mainMenu", "menumusic", "Music"},       {"mainMenu", "soundStatus", "Sound"},
                        {"store", "menumusic", "Music"},          {"store", "soundStatus", "Sound"},
                        {"levelSelection", "menumusic", "Music"}, {"levelSelection", "soundStatus", "Sound"},
                        {"level1", "soundSource", "Sound"}};
  for (const Case& c : cases) {
    offroad::testing::GameScreens s;
    s.record().setInt("buss", 110);
    s.record().setString(c.key, "Off");
    s.open(c.scene);
    s.f.frames(1);
    GameObject* o = nullptr;
    for (const auto& candidate : s.f.scene().objects())
      if (candidate->name == c.object && candidate->activeInHierarchy()) o = candidate.get();
    ASSERT_NE(o, nullptr) << c.scene << ": " << c.object;
    EXPECT_FLOAT_EQ(o->getComponent<AudioSource>()->volume, 0) << c.scene << ": " << c.object;
  }
}

}  // namespace
