/*
 * Turns the saved vehicle code into a number from 1 to 5 when the scene starts and switches on the
 * vehicle in that field; an empty field switches on nothing.
 */
#include "store/DisplaySelectedCar.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"

namespace offroad {

namespace {
const ClassRegistration<DisplaySelectedCar> kRegistration("DisplaySelectedCar");
}  // namespace

int DisplaySelectedCar::carNumberFor(int vehicleCode) {
  switch (vehicleCode) {
    case 110:
      return 1;
    case 120:
      return 2;
    case 130:
      return 3;
    case 140:
      return 4;
    // Catching every other code keeps the result within 1 to 5, so start can index its array
    // unchecked.
    default:
      return 5;
  }
}

void DisplaySelectedCar::start() {
  Engine& e = engine();
  const int code = e.save().getInt(save_keys::kSelectedVehicle);
  e.log().info(std::to_string(code));
  const Handle<GameObject>* cars[] = {&car1, &car2, &car3, &car4, &car5};
  // Numbers count from 1, the array from 0: code 120 gives 2, hence cars[1], which is car2.
  if (GameObject* chosen = cars[carNumberFor(code) - 1]->get()) chosen->setActive(true);
}

}  // namespace offroad
