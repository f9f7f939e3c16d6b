#pragma once
// The speed points still to pass (`runValues().countspeedpoint`, which the player vehicle's events count
// down) on the in-play label, written as the checkpoint label is: a space and the number.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Text;

class SpeedPointReadout : public Script {
 public:
  Handle<Text> label;

  void update() override;
};

}  // namespace offroad
