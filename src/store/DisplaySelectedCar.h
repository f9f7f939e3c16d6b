#pragma once
// Switches on the vehicle the store last selected when a level scene starts. The five vehicles of a level
// scene carry the tag "Player" and start switched off; this script switches exactly one of them on and never
// switches any off. Scripts that need the player's vehicle look it up by tag a moment after they start
// (their ActivateSelectedCar), since scripts of one frame start in no fixed order.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class DisplaySelectedCar : public Script {
 public:
  /// The vehicles of codes 110, 120, 130, 140 and 150; car5 also takes every other code.
  Handle<GameObject> car1, car2, car3, car4, car5;

  /// Reads "buss", writes it to the debug log and switches the matching vehicle on.
  void start() override;
  /// The vehicle field chosen for a vehicle code (1 .. 5).
  static int carNumberFor(int vehicleCode);
};

}  // namespace offroad
