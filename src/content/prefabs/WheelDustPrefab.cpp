/*
 * Fits each rear wheel of a vehicle with a ground-level trigger and a dust plume, and hands the
 * plume to the script on the trigger. Both are placed from the wheel's position, so the
 * controller's wheel references must be set before the call; a side without a wheel is skipped.
 */
#include "content/prefabs/WheelDustPrefab.h"

#include "content/prefabs/Effects.h"
#include "content/prefabs/PrefabParts.h"
#include "level/leftTyreDustScript.h"
#include "level/rightTyreDust.h"
#include "level/rightTyreDustScript.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/WheelCollider.h"

namespace offroad::prefabs {

void wheelDust(Scene& s, GameObject& vehicle, float groundClearance) {
  const VehicleController* c = vehicle.getComponent<VehicleController>();
  if (!c) return;
  struct Side {
    const WheelCollider* wheel;
    bool left;
  };
  for (const Side side : {Side{c->RearLeftWheelCollider.get(), true}, Side{c->RearRightWheelCollider.get(), false}}) {
    if (!side.wheel) continue;
    // This local position is reused in the vehicle's frame, which holds as long as the wheel's
    // parent adds no offset of its own.
    const Vec3 wheel = side.wheel->transform().localPosition();
    GameObject& trigger = s.createObject(side.left ? "leftTyreDustTrigger" : "rightTyreDustTrigger", &vehicle);
    // The wheel's height is replaced by the ground's, which lies groundClearance below the
    // vehicle's origin.
    trigger.transform().setLocalPosition({wheel.x, -groundClearance, wheel.z});
    // Reaches a little into the ground so it touches the road while the tyre does.
    triggerBox(trigger, {0.5f, 0.5f, 0.7f}, {0, 0, 0});
    GameObject& dust = effects::tyreDust(s, vehicle, side.left ? "leftTyreDust" : "rightTyreDust",
                                         {wheel.x, -groundClearance + 0.2f, wheel.z - 0.4f});
    if (side.left) {
      trigger.addComponent<leftTyreDustScript>().leftTyreDust = dust;
    } else {
      trigger.addComponent<rightTyreDustScript>().rightTyreDust = dust;
      dust.addComponent<rightTyreDust>();
    }
  }
}

}  // namespace offroad::prefabs
