/*
 * Bends a vehicle's body meshes where a collision touches them, throws sparks there and eases the
 * vertices back on request. Both impact and repair go through setUp, which fills lists on the
 * controller once: the meshes, their undamaged vertices at the same index, and the spark emitters.
 * impact turns the collision into a dent vector in the vehicle's frame, moves the contacts into
 * each mesh's space and lets dentVertices work on a copy of the vertices. The sleep flag links the
 * two paths: a dent clears it, and repair keeps stepping until a pass leaves it set.
 */
#include "level/vehicle/VehicleDamage.h"

#include <algorithm>
#include <cmath>

#include "level/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad {

namespace {

/// A uniformly random unit vector.
Vec3 randomDirection(Random& random) {
  // Points outside the unit sphere are rejected so that directions do not crowd towards the cube's
  // corners: (0.9, 0.9, 0.9) has length 1.56 and is drawn again. Very short ones are rejected
  // because dividing by their length is imprecise.
  for (int tries = 0; tries < 32; ++tries) {
    const Vec3 p{random.range(-1, 1), random.range(-1, 1), random.range(-1, 1)};
    const float len = p.length();
    if (len > 1e-3f && len <= 1) return p / len;
  }
  return Vec3::up();
}

// A null ancestor matches nothing, so setUp can pass wheel slots that hold no model.
bool isUnder(const Transform& t, const Transform* ancestor) {
  return ancestor && (&t == ancestor || t.isChildOf(*ancestor));
}

/// A spark effect is playing while it emits or still has particles in the air.
bool playing(const ParticleEmitter& e) { return e.emitting || e.particleCount() > 0; }

}  // namespace

// ---- rules on plain numbers -----------------------------------------------------------------------------

Vec3 VehicleDamage::impactVelocity(const Vec3& relativeVelocity, const Vec3& up, const Vec3& normal) {
  // A flat landing, normal along up, gives a factor of 0 and so no dent vector; a hit from the
  // side keeps its full velocity.
  return relativeVelocity * (1 - std::fabs(dot(up, normal)));
}

float VehicleDamage::squareness(const Vec3& normal, const Vec3& v) {
  const float len = v.length();
  if (len <= 0) return 0;
  return std::fabs(dot(normal, v / len));
}

float VehicleDamage::impactStrength(const Vec3& normal, const Vec3& v) { return squareness(normal, v) * v.length(); }

void VehicleDamage::dentVertices(std::vector<Vec3>& vertices, const std::vector<Vec3>& original,
                                 const std::vector<Vec3>& contacts, const Vec3& localVector, float impactFactor,
                                 const DentSettings& s, Random& random) {
  if (original.size() != vertices.size() || s.damageRadius <= 0) return;
  const float radiusSq = s.damageRadius * s.damageRadius;
  // Contacts act one after another on vertices already moved, so a vertex near two contacts is
  // pushed twice.
  for (const Vec3& contact : contacts) {
    for (size_t i = 0; i < vertices.size(); ++i) {
      Vec3& vertex = vertices[i];
      const Vec3 gap = vertex - contact;
      const float distSq = dot(gap, gap);
      if (distSq >= radiusSq) continue;
      const float d = std::sqrt(distSq);
      // The push fades linearly: with radius 0.5, a vertex 0.125 away gets 0.75 of it. The random
      // part does not fade with distance.
      const Vec3 move = localVector * ((s.damageRadius - d) / s.damageRadius * impactFactor) +
                        randomDirection(random) * (s.randomizeVertices / kRandomScale);
      vertex += s.rot * move;
      // Measured from the undamaged place, not from the last one, so repeated impacts cannot add
      // up past the limit. An offset of 0.8 with limit 0.5 is scaled by 0.625 and keeps its
      // direction.
      if (s.maximumDamage > 0) {
        const Vec3 away = vertex - original[i];
        const float len = away.length();
        if (len > s.maximumDamage) vertex = original[i] + away * (s.maximumDamage / len);
      }
    }
  }
}

bool VehicleDamage::repairVertices(std::vector<Vec3>& vertices, const std::vector<Vec3>& original, float t,
                                   float repairedDistance) {
  // A mesh that cannot be matched to its originals counts as repaired, otherwise it would keep the
  // repair request open for good.
  if (original.size() != vertices.size()) return true;
  t = std::clamp(t, 0.f, 1.f);
  bool repaired = true;
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Each pass shrinks the remaining gap by the factor 1 - t, so it closes ever more slowly; this
    // is why a distance decides when the vertex is home.
    vertices[i] = vertices[i] + (original[i] - vertices[i]) * t;
    if ((vertices[i] - original[i]).length() >= repairedDistance) repaired = false;
  }
  return repaired;
}

// ---- the vehicle ----------------------------------------------------------------------------------------

void VehicleDamage::setUp(VehicleController& v) {
  // The originals must be copied before the first dent, and a second run would take dented
  // vertices as undamaged and add another set of spark emitters.
  if (v.damageSetUpDone) return;
  v.damageSetUpDone = true;
  if (v.deformableMeshFilters.empty()) {
    std::vector<const Transform*> wheelModels = {v.FrontLeftWheelTransform.get(), v.FrontRightWheelTransform.get(),
                                                 v.RearLeftWheelTransform.get(), v.RearRightWheelTransform.get()};
    for (const auto& extra : v.ExtraRearWheelsTransform) wheelModels.push_back(extra.get());
    for (MeshFilter* mf : v.gameObject().getComponentsInChildren<MeshFilter>(true)) {
      const Transform& t = mf->transform();
      const bool wheel =
          std::any_of(wheelModels.begin(), wheelModels.end(), [&](const Transform* w) { return isUnder(t, w); });
      if (!wheel) v.deformableMeshFilters.push_back(mf);
    }
  }
  v.originalMeshData.clear();
  for (const auto& h : v.deformableMeshFilters) {
    MeshFilter* mf = h.get();
    // An empty list stands in for a lost mesh so that both lists keep the same index.
    v.originalMeshData.push_back(mf ? mf->mesh().vertices() : std::vector<Vec3>{});
  }

  if (!v.contactSparkle || v.maximumContactSparkle <= 0) return;
  Scene& scene = v.scene();
  const Vec3 at = v.transform().position();
  GameObject& holder = scene.createObject("Contact Spark Particles");
  holder.transform().setParent(&v.transform(), false);
  for (int i = 0; i < v.maximumContactSparkle; ++i) {
    GameObject& copy = scene.instantiate(v.contactSparkle, at);
    copy.transform().setParent(&holder.transform(), true);
    ParticleEmitter* e = copy.getComponent<ParticleEmitter>();
    if (!e) e = copy.getComponentInChildren<ParticleEmitter>(true);
    // An emitter left emitting would count as playing and end the walk in throwSparks.
    if (e) e->emitting = false;
    v.contactSparkeList.push_back(e);
  }
}

void VehicleDamage::throwSparks(VehicleController& v, const Vec3& point) {
  for (const auto& h : v.contactSparkeList) {
    ParticleEmitter* e = h.get();
    if (!e) continue;
    // Idle emitters fire from the front of the pool up to the first one still playing; while the
    // front one plays, no sparks are added.
    if (playing(*e)) break;
    e->transform().setPosition(point);
    e->emit(kSparksPerImpact);
  }
}

void VehicleDamage::impact(VehicleController& v, const Collision& collision, Random& random) {
  if (collision.contacts.empty() || !v.useDamage) return;
  setUp(v);
  const ContactPoint& first = collision.contacts.front();
  throwSparks(v, first.point);

  const Vec3 n = first.normal;
  const Vec3 iv = impactVelocity(collision.relativeVelocity, v.transform().up(), n);
  // Sparks are already thrown by now, so a light scrape sparks without denting.
  if (impactStrength(n, iv) < v.minimumCollisionForce) return;
  // With sleep still set, repair would drop its request without moving a vertex.
  v.sleep = false;
  v.localVector = v.transform().inverseTransformDirection(iv) * (v.damageMultiplier / kDentScale);

  const DentSettings settings{v.damageRadius, v.randomizeVertices, v.maximumDamage, v.rot};
  const float square = squareness(n, iv);
  for (size_t m = 0; m < v.deformableMeshFilters.size() && m < v.originalMeshData.size(); ++m) {
    MeshFilter* mf = v.deformableMeshFilters[m].get();
    if (!mf) continue;
    const Transform& t = mf->transform();
    const float scaleX = t.lossyScale().x;
    if (scaleX == 0) continue;
    std::vector<Vec3> contacts;
    contacts.reserve(collision.contacts.size());
    for (const ContactPoint& c : collision.contacts) contacts.push_back(t.inverseTransformPoint(c.point));
    Mesh& mesh = mf->mesh();
    std::vector<Vec3> vertices = mesh.vertices();
    // The dent vector has world length but the vertices are in mesh space, so the factor is
    // divided by the scale: on a mesh scaled by 2, a push of 0.2 becomes 0.1.
    dentVertices(vertices, v.originalMeshData[m], contacts, v.localVector, square / scaleX, settings, random);
    mesh.setVertices(std::move(vertices));
    mesh.recalculateNormals();
    mesh.recalculateBounds();
  }
}

void VehicleDamage::repair(VehicleController& v, float dt) {
  if (!v.repairNow) return;
  setUp(v);
  if (!v.sleep) {
    // Assumed finished until a mesh reports a vertex still too far from home; one such mesh keeps
    // repairNow set for the next frame.
    v.sleep = true;
    for (size_t m = 0; m < v.deformableMeshFilters.size() && m < v.originalMeshData.size(); ++m) {
      MeshFilter* mf = v.deformableMeshFilters[m].get();
      if (!mf) continue;
      Mesh& mesh = mf->mesh();
      std::vector<Vec3> vertices = mesh.vertices();
      if (!repairVertices(vertices, v.originalMeshData[m], kRepairRate * dt, v.minimumVertDistanceForDamagedMesh))
        v.sleep = false;
      mesh.setVertices(std::move(vertices));
      mesh.recalculateNormals();
      mesh.recalculateBounds();
    }
  }
  if (v.sleep) v.repairNow = false;
}

}  // namespace offroad
