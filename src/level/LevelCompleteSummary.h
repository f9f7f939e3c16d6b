#pragma once
// The words of the level-complete panel, written as the panel opens: the reward just earned, the time that
// was left on the countdown and the cash balance now. It only reads (the record, the countdown); completing
// the level is the level controller's.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Text;

class LevelCompleteSummary : public Script {
 public:
  /// The value labels: "+6000", "01:05", "14000".
  Handle<Text> rewardText, timeLeftText, cashText;
  /// The rows holding them, top to bottom. A row the level has nothing for (no reward outside "level1" ..
  /// "level10", no countdown) is hidden and the rows under it move up.
  Handle<GameObject> rewardRow, timeLeftRow, cashRow;
  /// Where the first row sits and how far apart the rows are, reference pixels down from the anchor.
  float firstRowY = 0, rowSpacing = 56;

  void onEnable() override;

  /// "MM:SS" for seconds left on the countdown, as the countdown shows it; below 0 reads 00:00.
  static std::string clock(float seconds);
};

}  // namespace offroad
