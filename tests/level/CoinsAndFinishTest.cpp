// Coins counted, shown, removed and chimed by the sound switch; the race finish line that fails the run
// when an opponent is the first one counted.
#include "level/finishtriggerScript.h"
#include "level/oponentScript.h"
#include "level/playerControler2.h"

#include "LevelScriptFixture.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {
namespace {

// Feeds trigger entries straight into the coin counter, the finish line and the opponent script,
// then checks their counters, the log and which objects are still alive. Colliders come from
// tagged objects, so the tag alone decides how a script treats an entry. Delayed effects, such as
// a coin's removal or the failure of a run, appear only after the test has advanced time. The
// fixture's engine is shared by all rows of a table, so the record and the log carry over unless a
// row overwrites or clears them.
class CoinsTest : public LevelScriptFixture {
 protected:
  // Opens the scene anew and fills the script's fields before the first frame, so that they are in
  // place when it starts. Each call also points source at the new car's player, which chimes
  // reads.
  playerControler2& counter() {
    open();
    GameObject& car = f.scene().createObject("car");
    playerControler2& c = car.addComponent<playerControler2>();
    c.coinstext = &f.scene().createObject("coinstext").addComponent<Text>();
    c.coinstext->text = " 0";
    source = &car.addComponent<AudioSource>();
    c.soundSource = source;
    c.coinCollect = GameSounds::coin();
    f.frames(1);
    return c;
  }
  /// Chimes playing on the vehicle's source.
  int chimes() {
    AudioMix mix;
    source->collectVoices(mix.voices);
    return static_cast<int>(mix.voices.size());
  }
  AudioSource* source = nullptr;
};

TEST_F(CoinsTest, ACoinIsCountedShownRemovedAndChimesUnlessSoundIsOff) {
  struct Case {
    const char* sound;  // nullptr: no entry
    int chimes;
  };
  // The row without an entry must come first: it writes nothing, so after another row it would
  // find that row's value in the shared record.
  for (const Case k : {Case{nullptr, 1}, Case{"On", 1}, Case{"off", 1}, Case{"Off", 0}}) {
    SCOPED_TRACE(k.sound ? k.sound : "absent");
    if (k.sound) f.engine.save().setString("Sound", k.sound);
    playerControler2& c = counter();
    EXPECT_EQ(runValues().countCoins, 0);
    EXPECT_EQ(c.coinstext->text, " 0") << "the scene's text until the first coin";
    c.onTriggerEnter(colliderOf(tagged("coin", "cointag")));
    c.onTriggerEnter(colliderOf(tagged("stone", "stone3")));  // not a coin
    EXPECT_EQ(runValues().countCoins, 1);
    EXPECT_EQ(c.coinstext->text, " 1");
    EXPECT_EQ(chimes(), k.chimes);
    // Entered again before it has gone (0.1 s): counted again.
    c.onTriggerEnter(colliderOf(*f.scene().find("coin")));
    EXPECT_EQ(runValues().countCoins, 2);
    seconds(0.15f);
    EXPECT_FALSE(alive("coin"));
    EXPECT_TRUE(alive("stone"));
  }
}

class RaceFinishTest : public LevelScriptFixture {};

TEST_F(RaceFinishTest, TheRaceIsLostWhenAnOpponentIsTheFirstCounted) {
  struct Case {
    const char* name;
    std::vector<const char*> arrivals;  // tags, 0.05 s apart
    int counted;
    bool fails;
  };
  // Only "Player" and tags like "opo1" are counted, and the first counted one decides the race. In
  // the last row "" and "track" arrive first but leave the count at 0, so the player is still
  // first and the total is 2.
  const Case cases[] = {
      {"player first", {"Player", "opo1"}, 2, false},
      {"opponent first, player just after", {"opo2", "Player"}, 2, true},
      {"two opponents first", {"opo1", "opo2", "Player"}, 3, true},
      {"others do not count", {"", "track", "Player", "opo1"}, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open();
    finishtriggerScript& finish = tagged("finish", "LevelFinish").addComponent<finishtriggerScript>();
    f.frames(1);
    for (const char* tag : k.arrivals) {
      finish.onTriggerEnter(colliderOf(tagged("vehicle", tag)));
      f.frames(1);
    }
    EXPECT_EQ(finish.countcar, k.counted);
    // Every entry is logged, counted or not: the last row logs 4 lines for a count of 2.
    EXPECT_EQ(logCount("finish line trigger "), static_cast<int>(k.arrivals.size()));
    seconds(0.25f);
    EXPECT_EQ(logCount("LEVEL FAILED"), k.fails ? 1 : 0) << "one failure, 0.2 s after the first opponent";
    // The next row counts lines in the same log, so this row's must be gone.
    f.log().clear();
  }
}

TEST_F(RaceFinishTest, AnOpponentCountsItsOwnFinishes) {
  open();
  oponentScript& rival = f.scene().createObject("opponent1").addComponent<oponentScript>();
  f.frames(1);
  rival.onTriggerEnter(colliderOf(tagged("finish", "LevelFinish")));
  rival.onTriggerEnter(colliderOf(tagged("coin", "cointag")));
  // The coin leaves countop at 1, although both entries are logged.
  EXPECT_EQ(rival.countop, 1);
  EXPECT_EQ(logCount("finish line trigger "), 2);
}

}  // namespace
}  // namespace offroad::testing
