/*
 * Maps a failure cause and its numbers to a title and a sentence, keeping no state of its own.
 */
#include "level/RunEndCause.h"

namespace offroad {

RunEndWords runEndWords(RunEndCause cause, int detail, int coinsNeeded) {
  switch (cause) {
    case RunEndCause::TimeUp:
      return {"TIME UP", "The clock ran out before you reached the finish."};
    case RunEndCause::Water:
      return {"INTO THE WATER", "The vehicle drove into deep water."};
    case RunEndCause::Animal:
      return {"AN ANIMAL WAS HIT", "Slow down where animals cross the road."};
    case RunEndCause::OpponentFirst:
      return {"BEATEN TO THE FINISH", "A rival crossed the finish line before you."};
    case RunEndCause::TooSlow:
      // Zero or less means that no speed was given, so the sentence leaves the figure out; a
      // detail of 60 reads "asks for 60 km/h or more".
      if (detail <= 0) return {"TOO SLOW", "A speed point was passed below its speed."};
      return {"TOO SLOW", "That speed point asks for " + std::to_string(detail) + " km/h or more."};
    case RunEndCause::CoinsShort:
      return {"NOT ENOUGH COINS",
              "You reached the finish with " + std::to_string(detail) + " of the " + std::to_string(coinsNeeded) +
                  " coins it asks for."};
    case RunEndCause::NoVideo:
      return {"NO VIDEO", "No video could be shown to continue the run."};
    case RunEndCause::Unknown:
      break;
  }
  // Unknown breaks out of the switch to here, as does a value outside the enumerators, so the
  // caller gets words either way.
  return {"RUN OVER", "Try the level again."};
}

}  // namespace offroad
