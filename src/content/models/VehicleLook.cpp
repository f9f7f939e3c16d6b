#include "content/models/VehicleLook.h"

#include <memory>

#include "platform/core/Scene.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"

namespace offroad::models {

DressedLook dressVehicle(Scene& s, GameObject& root, const VehicleModel& model) {
  GameObject& chassis = s.createObject("chassis", &root);
  MeshFilter& filter = chassis.addComponent<MeshFilter>();
  filter.setMesh(model.body);
  MeshRenderer& paint = chassis.addComponent<MeshRenderer>();
  if (model.plainBody.triangleCount() > 0) {
    // One shared mesh serves both as the undented look and as the far look. The filter must
    // already hold the detailed body, because its sharedMesh is passed along here.
    auto plain = std::make_shared<Mesh>(model.plainBody);
    paint.setPlainMesh(plain, filter.sharedMesh);
    paint.farMesh = plain;
    paint.farDistance = kVehicleFarFrom;
  }
  paint.gloss = 0.6f;
  // Without shadow boxes the glass further down casts its own shadow instead.
  if (model.shadow.triangleCount() > 0) paint.shadowMesh = std::make_shared<Mesh>(model.shadow);
  if (model.glass.triangleCount() > 0) {
    GameObject& glass = s.createObject("glass", &chassis);
    glass.addComponent<MeshFilter>().setMesh(model.glass);
    MeshRenderer& look = glass.addComponent<MeshRenderer>();
    look.transparent = true;
    // The body's shadow boxes take in the cab, glass and all.
    look.castsShadows = model.shadow.triangleCount() == 0;
    look.transparentShadow = true;
    look.gloss = 1;
    // A faint sheen of the sky on the windows.
    look.emission = {0.05f, 0.07f, 0.09f, 1};
  }
  GameObject& wheel = s.createObject("SteeringWheel", &chassis);
  wheel.transform().setLocalPosition(model.steeringWheelAt);
  wheel.transform().setLocalEulerAngles({20, 0, 0});
  wheel.addComponent<MeshFilter>().setMesh(model.steeringWheel);
  wheel.addComponent<MeshRenderer>().castsShadows = false;
  return {&chassis, &wheel.transform()};
}

}  // namespace offroad::models
