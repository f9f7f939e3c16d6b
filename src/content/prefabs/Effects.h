#pragma once
// Effect templates: copies are made where something happens (a splash, a puff of dust) and removed a few
// seconds later by the script that made them. Each is a burst of particles that then dies out.
#include <string>

#include "platform/core/Prefab.h"
#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;

namespace effects {

/// The vehicle falling into water: a tall white and blue splash.
Prefab splash();
/// A stone hitting the road: a brown puff of dust.
Prefab stoneDust();
/// A vehicle knocking a stone in water: a low spray.
Prefab waterSpray();
/// A dust plume behind a wheel, emitting while its object is switched on (the tyre dust scripts switch it).
/// Made under `parent` at `localPosition`, switched off.
GameObject& tyreDust(Scene& scene, GameObject& parent, const std::string& name, const Vec3& localPosition);

}  // namespace effects
}  // namespace offroad
