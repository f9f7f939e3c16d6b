#pragma once
// What every scene that is driven in holds besides its ground: the sun and the layer of skid marks.
namespace offroad {

class GameObject;
class Scene;

namespace prefabs {

/// "Sun": the directional light, 50 degrees up, from 30 degrees left of straight ahead.
GameObject& sun(Scene& scene);
/// "Skidmarks": the marks the tyres leave, black, faded by each section's intensity and seen from either
/// side.
GameObject& skidMarks(Scene& scene);

}  // namespace prefabs
}  // namespace offroad
