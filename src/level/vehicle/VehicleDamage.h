#pragma once
// Impact damage of a vehicle: dents in the body meshes where it hits things, sparks at the contact point and
// the repair that smooths the dents back out. The settings and state live on the VehicleController (its
// damage fields); this class holds the rules. The vertex rules work on plain numbers so they can be checked
// without a scene; setUp / impact / repair apply them to the controller's meshes and spark pool.
//
// Units: metres for positions and distances, metres per second for velocities, seconds for time. Mesh
// vertices are in their mesh's own space; the dent vector `localVector` is in the vehicle's own space.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace offroad {

struct Collision;
class Random;
class VehicleController;

class VehicleDamage {
 public:
  /// Particles a spark effect throws each time it is started.
  static constexpr int kSparksPerImpact = 16;
  /// localVector = velocity in the vehicle's frame x damageMultiplier / kDentScale.
  static constexpr float kDentScale = 50;
  /// The random part of a vertex move is at most randomizeVertices / kRandomScale long.
  static constexpr float kRandomScale = 500;
  /// Repair moves each vertex this fraction of the way home per second of frame time.
  static constexpr float kRepairRate = 2;

  /// Settings of one dent, taken from the controller.
  struct DentSettings {
    float damageRadius = 0.5f;
    float randomizeVertices = 1;
    /// Largest distance from the undamaged place; 0 or less: no limit.
    float maximumDamage = 0.5f;
    Quat rot = Quat::identity();
  };

  /// The impact velocity v: the relative velocity x (1 - |up . n|), so impacts along the vehicle's vertical
  /// axis count less. `up` and `normal` are unit vectors.
  static Vec3 impactVelocity(const Vec3& relativeVelocity, const Vec3& up, const Vec3& normal);
  /// |n . v normalised|: how squarely the impact meets the surface, 0..1 (0 for a zero v).
  static float squareness(const Vec3& normal, const Vec3& v);
  /// Impact strength |n . v normalised| x |v|, m/s.
  static float impactStrength(const Vec3& normal, const Vec3& v);

  /// Dents `vertices` (one mesh, its own space) around each of `contacts` (same space): every vertex closer
  /// than damageRadius to a contact (distance d) moves by
  ///   rot x (localVector x (damageRadius - d) / damageRadius x impactFactor + random unit x randomize / 500)
  /// and, with maximumDamage above 0, is then pulled back to at most maximumDamage from its `original` place.
  /// `original` must have one entry per vertex.
  static void dentVertices(std::vector<Vec3>& vertices, const std::vector<Vec3>& original,
                           const std::vector<Vec3>& contacts, const Vec3& localVector, float impactFactor,
                           const DentSettings& settings, Random& random);
  /// One repair pass: every vertex moves the fraction `t` (clamped to 0..1) of the way to its original place.
  /// Returns true when every vertex is now closer than `repairedDistance` to it.
  static bool repairVertices(std::vector<Vec3>& vertices, const std::vector<Vec3>& original, float t,
                             float repairedDistance);

  /// Start of the controller (with useDamage), or the first impact or repair after useDamage was switched
  /// on later; does nothing once done. Collects the deformable meshes when none are given (every
  /// mesh holder of the vehicle except the wheel models), stores their undamaged vertices and fills the
  /// spark pool from contactSparkle under a holder object on the vehicle.
  static void setUp(VehicleController& vehicle);
  /// A collision began (the caller has checked the sound switch): sparks, then dents when strong enough.
  static void impact(VehicleController& vehicle, const Collision& collision, Random& random);
  /// Every frame with useDamage: the repair request's step, `dt` seconds of frame time.
  static void repair(VehicleController& vehicle, float dt);

 private:
  static void throwSparks(VehicleController& vehicle, const Vec3& point);
};

}  // namespace offroad
