// Impact damage: the dent rule on plain vertices, and dents, sparks and repair on a vehicle of the test track.
#include "level/vehicle/VehicleDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/ParticleEmitter.h"
#include "state/SaveKeys.h"
#include "VehicleFixture.h"

namespace offroad {
namespace {

using testing::VehicleFixture;

// Pairs the vertices by index, so `b` must hold at least as many as `a`. Gives the largest single
// distance rather than a sum, and 0 for empty lists.
float largestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, distance(a[i], b[i]));
  return most;
}

// ---- the dent rule on plain numbers ---------------------------------------------------------------------

struct DentCase {
  const char* what;
  float distance;  // of the vertex from the contact, along x
  // The share falls linearly as 1 - distance / radius. With radius 0.5, a vertex 0.25 away gets 1
  // - 0.5 = 0.5, and one 0.49 away gets 0.02.
  float fullFraction;  // expected share of localVector x factor
  // False asks for no move at all, not even the random part. The radius itself already counts as
  // outside.
  bool moves;
};
const DentCase kDentCases[] = {
    {"on the contact point", 0, 1, true},
    {"halfway out", 0.25f, 0.5f, true},
    {"just inside the radius", 0.49f, 0.02f, true},
    {"exactly at the radius", 0.5f, 0, false},
    {"beyond the radius", 0.8f, 0, false},
};

// The vertex is offset along x while the push runs along z, so its distance from the contact and
// the direction of the expected move cannot be confused.
TEST(VehicleDamageRules, DentFallsOffToNothingAtTheRadius) {
  const Vec3 contact{1, 2, 3};
  const Vec3 localVector{0, 0, -0.2f};
  const float factor = 0.8f;
  VehicleDamage::DentSettings s;  // radius 0.5, randomize 1
  s.maximumDamage = 0;            // no pull-back, so the move itself is seen
  // Upper bound on how far the random part may carry a vertex from the exact result. It is derived
  // from the settings, so the test follows a changed default.
  const float randomPart = s.randomizeVertices / VehicleDamage::kRandomScale;
  Random random(3);
  for (const DentCase& k : kDentCases) {
    SCOPED_TRACE(k.what);
    const std::vector<Vec3> original{contact + Vec3{k.distance, 0, 0}};
    std::vector<Vec3> vertices = original;
    // `original` goes in beside `vertices` because the pull-back measures from the undamaged
    // shape.
    VehicleDamage::dentVertices(vertices, original, {contact}, localVector, factor, s, random);
    const Vec3 move = vertices[0] - original[0];
    if (!k.moves) {
      EXPECT_EQ(move, Vec3{});
      continue;
    }
    // Halfway out this is -0.2 x 0.5 x 0.8 = -0.08 along z; just inside the radius only -0.0032 is
    // left.
    const Vec3 expected = localVector * (k.fullFraction * factor);
    EXPECT_LE(distance(move, expected), randomPart + 1e-5f);
    // Strictly above zero, so a dent rule that dropped its random part would fail here. The fixed
    // seed keeps the outcome repeatable.
    EXPECT_GT(distance(move, expected), 0) << "the random part is there";
  }
}

// With the random part and the pull-back both off, the result is exact: a vertex on the contact
// point takes the full 0.1 push, and a quarter turn about the up axis carries it from +z to +x.
TEST(VehicleDamageRules, RotationTurnsEveryMove) {
  VehicleDamage::DentSettings s;
  s.randomizeVertices = 0;
  s.maximumDamage = 0;
  s.rot = Quat::angleAxis(90, Vec3::up());
  const std::vector<Vec3> original{{0, 0, 0}};
  std::vector<Vec3> vertices = original;
  Random random(1);
  VehicleDamage::dentVertices(vertices, original, {{0, 0, 0}}, {0, 0, 0.1f}, 1, s, random);
  EXPECT_NEAR(vertices[0].x, 0.1f, 1e-5f);
  EXPECT_NEAR(vertices[0].z, 0, 1e-5f);
}

TEST(VehicleDamageRules, NoVertexEverEndsFartherThanMaximumDamage) {
  // A 1 m square of vertices every 10 cm, hammered many times at random points with hard impacts.
  std::vector<Vec3> original;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) original.push_back({i * 0.1f, 0, j * 0.1f});
  std::vector<Vec3> vertices = original;
  // The defaults are kept here, unlike in the tests above, because the pull-back to the limit is
  // what is being tested.
  const VehicleDamage::DentSettings defaults;
  Random random(11);
  for (int hit = 0; hit < 300; ++hit) {
    const Vec3 at{random.range(0, 1), random.range(-0.1f, 0.1f), random.range(0, 1)};
    const Vec3 push{random.range(-1, 1), random.range(-1, 1), random.range(-1, 1)};
    VehicleDamage::dentVertices(vertices, original, {at}, push, 1, defaults, random);
  }
  // Without this lower bound the next check would also pass if the hits barely moved anything.
  EXPECT_GT(largestMove(vertices, original), 0.45f) << "the impacts were hard enough to reach the limit";
  EXPECT_LE(largestMove(vertices, original), defaults.maximumDamage + 1e-5f);
}

TEST(VehicleDamageRules, ImpactVelocityStrengthAndRepairStep) {
  const Vec3 up = Vec3::up();
  // Head-on into a wall: nothing taken off. Straight down onto the ground: nothing left.
  EXPECT_EQ(VehicleDamage::impactVelocity({0, 0, -10}, up, {0, 0, -1}), (Vec3{0, 0, -10}));
  // The part taken off grows with how closely the contact normal lines up with the up axis: none
  // when they are perpendicular, everything when they are parallel.
  EXPECT_EQ(VehicleDamage::impactVelocity({0, -10, 0}, up, up), Vec3{});
  EXPECT_NEAR(VehicleDamage::impactStrength({0, 0, -1}, {0, 0, -10}), 10, 1e-5f);
  // A glancing blow at 60 degrees to the normal counts half.
  const Vec3 glancing{std::sqrt(3.f) * 5, 0, -5};
  // The vector is about (8.66, 0, -5), 10 long, and cos 60 = 0.5 leaves a strength of 5.
  EXPECT_NEAR(VehicleDamage::impactStrength({0, 0, -1}, glancing), 5, 1e-4f);
  // A zero velocity has no direction to compare with the normal. The result must be a plain 0, and
  // a NaN would fail this check.
  EXPECT_EQ(VehicleDamage::impactStrength({0, 0, -1}, Vec3{}), 0);

  const std::vector<Vec3> original{{0, 0, 0}, {1, 1, 1}};
  std::vector<Vec3> vertices{{0, 0, 0.1f}, {1, 1, 1}};
  // Each call closes the given fraction of the remaining gap and returns true once every vertex is
  // within the tolerance. Here 0.1 shrinks to 0.05, still above 0.002.
  EXPECT_FALSE(VehicleDamage::repairVertices(vertices, original, 0.5f, 0.002f));
  EXPECT_NEAR(vertices[0].z, 0.05f, 1e-6f);
  // Continues from the vertices left by the call above: 0.05 x 0.01 = 0.0005, which is under
  // 0.002.
  EXPECT_TRUE(VehicleDamage::repairVertices(vertices, original, 0.99f, 0.002f));
}

// ---- on a vehicle -----------------------------------------------------------------------------------------

class VehicleDamageOnTrack : public ::testing::Test {
 protected:
  void SetUp() override {
    c = &v.openTestTrack(110);
    v.f.engine.save().setString(save_keys::kSound, "On");
    chassisMesh = c->chassis->getComponent<MeshFilter>();
    ASSERT_NE(chassisMesh, nullptr);
    // A copy, taken before any hit, since the mesh's own vertices change as it dents.
    undamaged = chassisMesh->mesh().vertices();
  }
  /// A hit on the front of the body at the chassis vertex farthest forward, `speed` m/s head-on.
  Collision frontHit(float speed) {
    const std::vector<Vec3>& verts = chassisMesh->mesh().vertices();
    // Searches the mesh as it is now, so after a dent the next hit lands on whichever vertex is
    // then foremost.
    const Vec3 front = *std::max_element(verts.begin(), verts.end(), [](auto& a, auto& b) { return a.z < b.z; });
    Collision hit;
    // The velocity is that of the obstacle as seen from the vehicle, hence backwards along its
    // forward axis. The contact normal points the same way.
    hit.relativeVelocity = c->transform().forward() * -speed;
    hit.contacts.push_back({chassisMesh->transform().transformPoint(front), c->transform().forward() * -1});
    return hit;
  }
  int playingSparks() const {
    int n = 0;
    // Empty slots in the list are skipped. An effect counts as playing while it still has live
    // particles.
    for (const auto& e : c->contactSparkeList) n += e && e->particleCount() > 0;
    return n;
  }

  VehicleFixture v;
  VehicleController* c = nullptr;
  MeshFilter* chassisMesh = nullptr;
  std::vector<Vec3> undamaged;
};

TEST_F(VehicleDamageOnTrack, SwitchedOnLaterSetsUpTheBodyButNotTheWheels) {
  ASSERT_FALSE(c->useDamage) << "the vehicles start without damage";
  c->useDamage = true;
  c->onCollisionEnter(frontHit(8));
  ASSERT_EQ(c->deformableMeshFilters.size(), c->originalMeshData.size());
  // Compares addresses, so it finds this very object and not merely one with an equal pose.
  auto has = [&](const Transform* t) {
    return std::any_of(c->deformableMeshFilters.begin(), c->deformableMeshFilters.end(),
                       [&](const auto& h) { return &h->transform() == t; });
  };
  EXPECT_TRUE(has(&chassisMesh->transform()));
  for (const Transform* wheel : {c->FrontLeftWheelTransform.get(), c->FrontRightWheelTransform.get(),
                                 c->RearLeftWheelTransform.get(), c->RearRightWheelTransform.get()})
    EXPECT_FALSE(has(wheel));
  EXPECT_EQ(static_cast<int>(c->contactSparkeList.size()), c->maximumContactSparkle);
  EXPECT_GT(largestMove(chassisMesh->mesh().vertices(), undamaged), 0.01f);
}

struct ImpactCase {
  const char* what;
  float speed;
  bool vertical;  // straight down onto the ground instead of head-on
  bool dents;
};
// The last case is far faster than the first, yet its normal lies along the up axis, so the impact
// velocity loses what would have dented the body.
const ImpactCase kImpactCases[] = {
    {"hard head-on", 8, false, true},
    {"just below the threshold", 4.9f, false, false},
    {"hard but along the vehicle's vertical axis", 30, true, false},
};

TEST_F(VehicleDamageOnTrack, EveryImpactSparksOnlyStrongOnesDent) {
  c->useDamage = true;
  for (const ImpactCase& k : kImpactCases) {
    SCOPED_TRACE(k.what);
    // Ends the sparks of the previous case; otherwise the walk would stop at an effect still
    // playing and the count below would include old bursts.
    for (const auto& e : c->contactSparkeList) e->clear();
    Collision hit = frontHit(k.speed);
    if (k.vertical) {
      hit.relativeVelocity = Vec3{0, k.speed, 0};
      hit.contacts[0].normal = Vec3::up();
    }
    // Taken anew for each case, because the dents of earlier cases stay in the mesh.
    const std::vector<Vec3> before = chassisMesh->mesh().vertices();
    c->onCollisionEnter(hit);
    EXPECT_EQ(playingSparks(), c->maximumContactSparkle);
    EXPECT_LT(distance(c->contactSparkeList[0]->transform().position(), hit.contacts[0].point), 1e-4f);
    EXPECT_EQ(largestMove(chassisMesh->mesh().vertices(), before) > 0, k.dents);
  }
}

TEST_F(VehicleDamageOnTrack, SparkWalkStartsIdleEffectsUpToTheFirstStillPlaying) {
  c->useDamage = true;
  // A speed of 3 is too weak to dent, so the foremost vertex stays put and later hits can be
  // compared with this contact point.
  Collision first = frontHit(3);
  c->onCollisionEnter(first);
  ASSERT_EQ(playingSparks(), 5) << "all were idle";
  // Only the first has died out: it alone moves to the new contact; the walk stops at the second.
  c->contactSparkeList[0]->clear();
  Collision second = frontHit(3);
  second.contacts[0].point += Vec3{0.3f, 0, 0};
  c->onCollisionEnter(second);
  EXPECT_LT(distance(c->contactSparkeList[0]->transform().position(), second.contacts[0].point), 1e-4f);
  for (int i = 1; i < 5; ++i)
    EXPECT_LT(distance(c->contactSparkeList[i]->transform().position(), first.contacts[0].point), 1e-4f) << i;
  // With the first still playing nothing starts at all.
  for (int i = 1; i < 5; ++i) c->contactSparkeList[i]->clear();
  // The first effect is still playing, so the walk ends at once and the four idle ones behind it
  // stay idle.
  c->onCollisionEnter(frontHit(3));
  EXPECT_EQ(playingSparks(), 1);
  v.f.simulate(1);
  EXPECT_EQ(playingSparks(), 0) << "the bursts die out";
}

TEST_F(VehicleDamageOnTrack, RepairSmoothsTheDentsOutAndClearsTheRequest) {
  c->useDamage = true;
  // Several hits add up to a dent well above the tolerance at which repair counts as finished.
  for (int i = 0; i < 5; ++i) c->onCollisionEnter(frontHit(20));
  v.f.frames(20);
  const float dent = largestMove(chassisMesh->mesh().vertices(), undamaged);
  ASSERT_GT(dent, 0.05f);
  EXPECT_FALSE(c->sleep);
  EXPECT_EQ(largestMove(chassisMesh->mesh().vertices(), undamaged), dent) << "no repair unasked";

  c->repairNow = true;
  // The controller clears the request itself once the repair is done. The wait returns -1 if that
  // takes more than 10 seconds.
  ASSERT_GE(v.until([&] { return !c->repairNow; }, 10), 0);
  EXPECT_TRUE(c->sleep);
  // Repair ends within a tolerance, so a small remainder may stay and an exact match with the
  // undamaged shape is not expected.
  EXPECT_LT(largestMove(chassisMesh->mesh().vertices(), undamaged), c->minimumVertDistanceForDamagedMesh);
}

// The sound switch gates the whole collision response: a vehicle driven into a wall dents only with it on.
TEST(VehicleDamageSoundSwitch, DrivenIntoAWallDentsOnlyWhileSoundIsNotOff) {
  for (const char* sound : {"On", "Off"}) {
    SCOPED_TRACE(sound);
    VehicleFixture v;
    v.f.engine.save().setString(save_keys::kSound, sound);
    VehicleController& c = v.openTestTrack(110);
    c.useDamage = true;
    GameObject& wall = v.f.scene().createObject("Wall");
    // The wall is 1 m thick, so its near face stands 6.5 m ahead of the vehicle's origin. At 14
    // m/s that is under half a second away, well inside the 1.5 seconds simulated.
    wall.transform().setPosition(v.place().position() + v.place().forward() * 7 + Vec3{0, 1, 0});
    wall.transform().setRotation(v.place().rotation());
    wall.addComponent<BoxCollider>().setSize({12, 2, 1});
    MeshFilter* body = c.chassis->getComponent<MeshFilter>();
    const std::vector<Vec3> before = body->mesh().vertices();
    v.body().setVelocity(v.place().forward() * 14);
    v.f.simulate(1.5f);
    // A negative value means the vehicle's origin is still on the near side of the wall's centre,
    // so it has not passed through.
    ASSERT_LT(dot(v.place().position() - wall.transform().position(), v.place().forward()), 0)
        << "it stopped at the wall";
    const float dent = largestMove(body->mesh().vertices(), before);
    if (std::string(sound) == "Off")
      EXPECT_EQ(dent, 0);
    else
      EXPECT_GT(dent, 0.005f);
  }
}

}  // namespace
}  // namespace offroad
