/*
 * Each function creates one named object in the scene it is given, fits the components it needs
 * and returns a reference so that the caller can adjust it.
 */
#include "content/prefabs/DrivingSceneParts.h"

#include "level/vehicle/SkidMarks.h"
#include "platform/core/Scene.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

namespace offroad::prefabs {

GameObject& sun(Scene& s) {
  GameObject& o = s.createObject("Sun");
  o.transform().setEulerAngles({50, -30, 0});
  o.addComponent<Light>().type = LightType::Directional;
  return o;
}

GameObject& skidMarks(Scene& s) {
  GameObject& marks = s.createObject("Skidmarks");
  marks.addComponent<SkidMarks>();
  MeshRenderer& look = marks.addComponent<MeshRenderer>();
  // Without blending, the fade by intensity would not show.
  look.transparent = true;
  look.cullBackFaces = false;
  return marks;
}

}  // namespace offroad::prefabs
