#pragma once
// A surface material: how a collider grips and bounces, and the name the game tells surfaces apart by.
#include <string>

namespace offroad {

/// Shared by every collider that uses it (hold it in a std::shared_ptr). Changes take effect at the next
/// physics step.
struct PhysicMaterial {
  /// Resource name, e.g. "grass". Ray casts and wheel hits report it as "<name> (Instance)".
  std::string name;
  /// Coulomb friction coefficient, 0.. (0.6 is dry rubber on concrete-ish). Two touching surfaces combine
  /// to the geometric mean of their values.
  float friction = 0.6f;
  /// Restitution 0..1: 0 stops dead, 1 bounces back at full speed. Combined like friction.
  float bounciness = 0;

  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string materialName, float frictionCoefficient = 0.6f, float restitution = 0)
      : name(std::move(materialName)), friction(frictionCoefficient), bounciness(restitution) {}

  /// The name a collider using this material reports: "<name> (Instance)".
  std::string instanceName() const { return name + " (Instance)"; }
};

}  // namespace offroad
