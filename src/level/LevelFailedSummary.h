#pragma once
// The words of the level-failed panel, written as the panel opens: what ended the run (the cause the
// failing script named to the level controller), a sentence about it and its picture. It only reads.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Image;
class Text;

class LevelFailedSummary : public Script {
 public:
  Handle<Text> causeTitle, causeLine;
  Handle<Image> causeIcon;
  /// The picture of each cause, in the order of RunEndCause; a cause past the end keeps the icon's picture.
  std::vector<std::string> causePictures;

  void onEnable() override;
};

}  // namespace offroad
