#pragma once
// A template an effect or prop is copied from: a named builder that makes a fresh object tree in a scene.
#include <functional>
#include <string>

namespace offroad {

class GameObject;
class Scene;

struct Prefab {
  std::string name;
  /// Builds the object tree and returns its root. Runs inside a scene build, so fields can be filled first.
  std::function<GameObject&(Scene&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace offroad
