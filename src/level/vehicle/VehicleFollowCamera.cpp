/*
 * Follows the tagged vehicle in two steps per frame. update refreshes the body and camera handles,
 * eases the roll and sets the field of view; lateUpdate then places and turns the camera from the
 * vehicle's pose. Both return early until the delayed look-up has found a vehicle, and lateUpdate
 * also needs the body handle that update fills.
 */
#include "level/vehicle/VehicleFollowCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"

namespace offroad {

namespace {
const ClassRegistration<VehicleFollowCamera> kRegistration("VehicleFollowCamera", [](auto& c) {
  using F = VehicleFollowCamera;
  c.method("ActivateSelectedCar", &F::ActivateSelectedCar);
  c.field("distance", &F::distance);
  c.field("height", &F::height);
  c.field("heightOffset", &F::heightOffset);
  c.field("heightDamping", &F::heightDamping);
  c.field("rotationDamping", &F::rotationDamping);
  c.field("useSmoothRotation", &F::useSmoothRotation);
  c.field("minimumFOV", &F::minimumFOV);
  c.field("maximumFOV", &F::maximumFOV);
  c.field("tiltAngle", &F::tiltAngle);
  c.template readOnly<bool>("hasPlayerCar", [](const F& f) { return static_cast<bool>(f.playerCar); });
});
}  // namespace

void VehicleFollowCamera::start() {
  invoke("ActivateSelectedCar", kFindDelay);
}

void VehicleFollowCamera::ActivateSelectedCar() {
  if (GameObject* player = scene().findWithTag("Player")) playerCar = player->transform();
}

float VehicleFollowCamera::speedFigure() const {
  return playerRigid ? playerRigid->velocity().length() * 3 : 0.f;
}

void VehicleFollowCamera::update() {
  if (!playerCar) return;
  Rigidbody* body = playerCar->gameObject().getComponent<Rigidbody>();
  // Compared each frame so that the handle follows when playerCar changes to another vehicle.
  if (playerRigid.get() != body) playerRigid = body;
  if (!cam) cam = gameObject().getComponent<Camera>();
  const float dt = engine().time().deltaTime();
  if (playerRigid) {
    const Vec3 localVelocity = playerCar->inverseTransformDirection(playerRigid->velocity());
    tiltAngle = lerp(tiltAngle, clampf(-localVelocity.x, -35, 35), 2 * dt);
  }
  // With the default angles, 25 m/s is speed figure 75, half the range, and gives 60 degrees.
  if (cam) cam->fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * clamp01(speedFigure() / 150);
}

void VehicleFollowCamera::lateUpdate() {
  if (!playerCar || !playerRigid) return;
  const float dt = engine().time().deltaTime();
  const float speed = speedFigure();
  float wantedYaw = playerCar->eulerAngles().y;
  const float wantedHeight = playerCar->position().y + height;
  // Overwrites the field every frame, so a value set from outside lasts only with
  // useSmoothRotation off.
  if (useSmoothRotation) rotationDamping = 3 * clamp01(speed / 40);
  const Vec3 localVelocity = playerCar->inverseTransformDirection(playerRigid->velocity());
  // The margin of about 3.3 m/s backwards keeps the view from flipping when the vehicle merely
  // rolls back a little.
  if (localVelocity.z * 3 < -10) wantedYaw += 180;

  Transform& me = transform();
  const float yaw = lerpAngle(me.eulerAngles().y, wantedYaw, rotationDamping * dt);
  // One metre lower at standstill, rising to no drop from speed figure 20.
  const float drop = -1 + clamp01(speed / 20);
  const float cameraHeight = lerp(me.position().y, wantedHeight + drop, heightDamping * dt);

  const Vec3 behind = Quat::euler(0, yaw, 0) * Vec3::forward() * distance;
  Vec3 placed = playerCar->position() - behind;
  placed.y = cameraHeight;
  me.setPosition(placed);
  me.lookAt(playerCar->position() + Vec3::up() * heightOffset);
  const Vec3 e = me.eulerAngles();
  // Must follow lookAt, which sets the whole rotation; only the roll is replaced here.
  me.setEulerAngles({e.x, e.y, clampf(tiltAngle, -10, 10)});
}

}  // namespace offroad
