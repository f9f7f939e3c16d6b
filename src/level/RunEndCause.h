#pragma once
// What ended a level run that failed, for the words of the failed panel. The scripts that fail a level name
// their cause to the level controller just before they call its level-failed step; the first cause of a run
// stands (the countdown goes on failing the level every second once the time is up).
#include <string>

namespace offroad {

enum class RunEndCause {
  /// Nothing named one (a failure asked for by other means).
  Unknown,
  TimeUp,
  Water,
  Animal,
  /// A rival crossed the finish line first.
  OpponentFirst,
  /// A speed point passed below its speed.
  TooSlow,
  /// The finish reached with too few coins.
  CoinsShort,
  /// The video offer ended without a video.
  NoVideo,
};

struct RunEndWords {
  /// A few words in capitals ("TIME UP").
  std::string title;
  /// One sentence for the player.
  std::string line;
};

/// The failed panel's words for a cause. `detail` is the cause's number, when it has one: the km/h a speed
/// point asks for (TooSlow), the coins the vehicle had (CoinsShort, out of `coinsNeeded`).
RunEndWords runEndWords(RunEndCause cause, int detail = 0, int coinsNeeded = 0);

}  // namespace offroad
