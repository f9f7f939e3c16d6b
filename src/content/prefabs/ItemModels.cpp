#include "content/prefabs/ItemModels.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/math/Matrix4.h"
#include "platform/scene/MeshShapes.h"

namespace offroad::item_models {

namespace {

constexpr Color kPost{0.85f, 0.85f, 0.82f, 1};
constexpr Color kDarkPost{0.22f, 0.23f, 0.25f, 1};
constexpr Color kOrange{0.95f, 0.5f, 0.1f, 1};
constexpr Color kWhite{0.95f, 0.95f, 0.95f, 1};
constexpr Color kBlack{0.08f, 0.08f, 0.09f, 1};
constexpr Color kBlue{0.15f, 0.35f, 0.8f, 1};
constexpr Color kYellow{0.98f, 0.82f, 0.15f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.2f, 1};
constexpr Color kGoldDark{0.78f, 0.55f, 0.1f, 1};
constexpr Color kStone{0.5f, 0.48f, 0.45f, 1};
constexpr Color kWater{0.2f, 0.45f, 0.65f, 0.75f};
constexpr Color kMud{0.36f, 0.29f, 0.2f, 1};
constexpr Color kWood{0.55f, 0.38f, 0.22f, 1};
constexpr Color kWoodDark{0.38f, 0.25f, 0.14f, 1};
constexpr Color kRope{0.75f, 0.68f, 0.5f, 1};
constexpr Color kRed{0.85f, 0.12f, 0.1f, 1};

void addBox(Mesh& m, const Vec3& size, const Vec3& centre, const Color& c, const Quat& r = Quat::identity()) {
  m.append(MeshShapes::box(size, c), Mat4::trs(centre, r, Vec3::one()));
}

/// Two posts `width` apart (inner faces) rising to `height`.
void gantry(Mesh& m, float width, float height, const Color& post, float postSize = 0.4f) {
  for (float side : {-1.f, 1.f})
    addBox(m, {postSize, height, postSize}, {side * (width / 2 + postSize / 2), height / 2, 0}, post);
}

/// A banner of alternating colours across the gantry's top.
void stripedBanner(Mesh& m, float width, float height, float bannerHeight, const Color& a, const Color& b,
                   int stripes) {
  const float span = width + 0.8f;
  const float w = span / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    const float x = -span / 2 + w * (static_cast<float>(i) + 0.5f);
    addBox(m, {w, bannerHeight, 0.25f}, {x, height - bannerHeight / 2, 0}, i % 2 ? b : a);
  }
}

}  // namespace

Mesh checkpointArch(float width, float height) {
  Mesh m("checkpointArch");
  gantry(m, width, height, kPost);
  stripedBanner(m, width, height, 1.2f, kOrange, kWhite, 9);
  // Feet so the posts stand on something.
  for (float side : {-1.f, 1.f}) addBox(m, {1, 0.3f, 1}, {side * (width / 2 + 0.2f), 0.15f, 0}, kDarkPost);
  return m;
}

Mesh speedGate(float width, float height) {
  Mesh m("speedGate");
  gantry(m, width, height, kDarkPost, 0.35f);
  addBox(m, {width + 0.7f, 0.8f, 0.3f}, {0, height - 0.4f, 0}, kBlue);
  for (int i = -2; i <= 2; ++i) addBox(m, {0.8f, 0.25f, 0.32f}, {i * 1.6f, height - 0.4f, 0}, kYellow);
  // The camera box and its dark lens, looking back down the road.
  addBox(m, {0.7f, 0.5f, 0.9f}, {0, height + 0.25f, 0}, kPost);
  addBox(m, {0.3f, 0.3f, 0.1f}, {0, height + 0.25f, -0.5f}, kBlack);
  return m;
}

Mesh finishArch(float width, float height) {
  Mesh m("finishArch");
  gantry(m, width, height, kPost, 0.5f);
  const float span = width + 1;
  const int columns = 12;
  const float w = span / columns;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < columns; ++i)
      addBox(m, {w, 0.7f, 0.25f}, {-span / 2 + w * (i + 0.5f), height - 0.35f - row * 0.7f, 0},
             (i + row) % 2 ? kBlack : kWhite);
  // The line on the road.
  for (int i = 0; i < columns; ++i)
    addBox(m, {width / columns, 0.02f, 0.8f}, {-width / 2 + width / columns * (i + 0.5f), 0.02f, 0},
           i % 2 ? kBlack : kWhite);
  return m;
}

Mesh coin(float radius) {
  Mesh m("coin");
  const Quat edgeOn = Quat::euler(90, 0, 0);
  m.append(MeshShapes::cylinder(radius, radius * 0.18f, 18, kGold), Mat4::trs({}, edgeOn, Vec3::one()));
  m.append(MeshShapes::cylinder(radius * 0.62f, radius * 0.24f, 18, kGoldDark), Mat4::trs({}, edgeOn, Vec3::one()));
  return m;
}

Mesh boulder(float radius, uint32_t seed) {
  Mesh m = MeshShapes::sphere(radius, 9, 6, kStone);
  std::vector<Vec3> v = m.vertices();
  // Push each vertex in or out; vertices that share a place move together so the surface stays closed.
  for (size_t i = 0; i < v.size(); ++i) {
    const Vec3 p = v[i];
    const float hash = std::fabs(std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f + static_cast<float>(seed)));
    const float k = 0.8f + 0.35f * std::fmod(hash * 43758.5453f, 1.f);
    v[i] = p * k;
  }
  m.setVertices(std::move(v));
  m.recalculateNormals();
  m.name = "boulder";
  return m;
}

Mesh pondSurface(float radius) {
  Mesh m("pondSurface");
  m.append(MeshShapes::cylinder(radius, 0.02f, 28, kWater));
  return m;
}

Mesh pondBank(float radius) {
  Mesh m("pondBank");
  const int pieces = 20;
  for (int i = 0; i < pieces; ++i) {
    const float a = 360.f * static_cast<float>(i) / pieces;
    const float r = radius + 0.6f;
    const Quat turn = Quat::euler(0, a, 0);
    addBox(m, {2 * kPi * r / pieces + 0.3f, 0.12f, 1.5f}, turn * Vec3{0, 0.03f, r}, kMud, turn);
  }
  return m;
}

Mesh bridgePlank(const Vec3& size) {
  Mesh m("bridgePlank");
  addBox(m, size, {}, kWood);
  addBox(m, {size.x * 1.001f, size.y * 0.3f, size.z * 0.2f}, {0, size.y * 0.36f, 0}, kWoodDark);
  return m;
}

Mesh bridgeFrame(float length, float width, float deckHeight) {
  Mesh m("bridgeFrame");
  const int posts = std::max(2, static_cast<int>(length / 3) + 1);
  for (float side : {-1.f, 1.f}) {
    const float x = side * (width / 2 + 0.15f);
    for (int i = 0; i < posts; ++i) {
      const float z = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
      addBox(m, {0.25f, deckHeight + 1.2f, 0.25f}, {x, (deckHeight + 1.2f) / 2, z}, kWoodDark);
    }
    addBox(m, {0.08f, 0.08f, length}, {x, deckHeight + 1.1f, 0}, kRope);
    addBox(m, {0.08f, 0.08f, length}, {x, deckHeight + 0.6f, 0}, kRope);
  }
  return m;
}

Mesh barrierBar(float width) {
  Mesh m("barrierBar");
  const int stripes = std::max(2, static_cast<int>(width / 0.8f));
  const float w = width / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    addBox(m, {w, 0.35f, 0.2f}, {-width / 2 + w * (static_cast<float>(i) + 0.5f), 0, 0}, i % 2 ? kWhite : kRed);
  return m;
}

Mesh windmillTower(float height) {
  Mesh m("windmillTower");
  m.append(MeshShapes::cylinder(1.6f, height, 10, kPost), Mat4::trs({0, height / 2, 0}, Quat::identity(), {0.8f, 1, 0.8f}));
  addBox(m, {2.2f, 1.4f, 2.4f}, {0, height + 0.4f, 0}, kRed);
  addBox(m, {0.9f, 1.6f, 0.1f}, {0, 0.8f, 1.3f}, kWoodDark);  // the door
  return m;
}

Mesh windmillSails(float radius) {
  Mesh m("windmillSails");
  for (int i = 0; i < 4; ++i) {
    const Quat turn = Quat::euler(90.f * static_cast<float>(i), 0, 0);
    addBox(m, {0.12f, radius, 0.2f}, turn * Vec3{0, radius / 2, 0}, kWoodDark, turn);
    addBox(m, {0.05f, radius * 0.8f, 0.9f}, turn * Vec3{0, radius * 0.55f, 0.55f}, kWhite, turn);
  }
  m.append(MeshShapes::sphere(0.35f, 8, 4, kDarkPost));
  return m;
}

Mesh buoy() {
  Mesh m("buoy");
  m.append(MeshShapes::cylinder(0.5f, 0.8f, 12, kRed), Mat4::trs({0, 0.1f, 0}, Quat::identity(), Vec3::one()));
  m.append(MeshShapes::cylinder(0.52f, 0.2f, 12, kWhite), Mat4::trs({0, 0.3f, 0}, Quat::identity(), Vec3::one()));
  m.append(MeshShapes::cylinder(0.06f, 1.0f, 6, kDarkPost), Mat4::trs({0, 1.0f, 0}, Quat::identity(), Vec3::one()));
  m.append(MeshShapes::sphere(0.15f, 8, 4, kYellow), Mat4::trs({0, 1.55f, 0}, Quat::identity(), Vec3::one()));
  return m;
}

Mesh roadSign(float height) {
  Mesh m("roadSign");
  addBox(m, {0.12f, height, 0.12f}, {0, height / 2, 0}, kDarkPost);
  addBox(m, {1.8f, 1.1f, 0.08f}, {0, height + 0.4f, 0}, kYellow);
  addBox(m, {1.4f, 0.2f, 0.1f}, {0, height + 0.4f, 0}, kBlack);
  addBox(m, {0.2f, 0.7f, 0.1f}, {0.55f, height + 0.4f, 0}, kBlack);
  return m;
}

namespace {

/// A four-legged animal from its proportions: body box, neck and head, legs, optional horns or antlers.
AnimalModel quadruped(const Vec3& bodySize, float legLength, float legThickness, const Color& coat,
                      const Color& patch, const Color& hoof, bool antlers) {
  AnimalModel a;
  a.body = Mesh("animalBody");
  a.head = Mesh("animalHead");
  a.leg = Mesh("animalLeg");
  const float bodyY = legLength + bodySize.y / 2;
  addBox(a.body, bodySize, {0, bodyY, 0}, coat);
  addBox(a.body, {bodySize.x * 1.01f, bodySize.y * 0.5f, bodySize.z * 0.3f}, {0, bodyY + bodySize.y * 0.1f, -bodySize.z * 0.15f}, patch);
  // Tail.
  addBox(a.body, {0.08f, bodySize.y * 0.7f, 0.08f}, {0, bodyY - bodySize.y * 0.1f, -bodySize.z / 2 - 0.04f}, coat);
  // Head on a short neck, the neck's origin at the body's front top.
  const float headSize = bodySize.x * 0.75f;
  addBox(a.head, {headSize * 0.6f, headSize * 0.9f, headSize * 0.6f}, {0, headSize * 0.3f, headSize * 0.2f}, coat);
  addBox(a.head, {headSize * 0.7f, headSize * 0.65f, headSize * 1.1f}, {0, headSize * 0.75f, headSize * 0.75f}, coat);
  addBox(a.head, {headSize * 0.5f, headSize * 0.35f, headSize * 0.3f}, {0, headSize * 0.6f, headSize * 1.35f}, patch);
  for (float side : {-1.f, 1.f}) {
    addBox(a.head, {0.06f, 0.06f, 0.06f}, {side * headSize * 0.36f, headSize * 0.9f, headSize * 1.0f}, kBlack);
    if (antlers) {
      addBox(a.head, {0.06f, 0.6f, 0.06f}, {side * headSize * 0.25f, headSize * 1.35f, headSize * 0.55f}, kWoodDark);
      addBox(a.head, {0.3f, 0.05f, 0.05f}, {side * headSize * 0.4f, headSize * 1.5f, headSize * 0.55f}, kWoodDark);
    } else {
      addBox(a.head, {0.25f, 0.07f, 0.07f}, {side * headSize * 0.45f, headSize * 1.1f, headSize * 0.55f}, kPost);
    }
  }
  addBox(a.leg, {legThickness, legLength, legThickness}, {0, -legLength / 2, 0}, coat);
  addBox(a.leg, {legThickness * 1.1f, legLength * 0.15f, legThickness * 1.1f}, {0, -legLength * 0.925f, 0}, hoof);
  const float hx = bodySize.x / 2 - legThickness / 2;
  const float hz = bodySize.z / 2 - legThickness;
  a.hips[0] = {-hx, legLength, hz};
  a.hips[1] = {hx, legLength, hz};
  a.hips[2] = {-hx, legLength, -hz};
  a.hips[3] = {hx, legLength, -hz};
  a.neck = {0, bodyY + bodySize.y * 0.3f, bodySize.z / 2};
  a.boxSize = {bodySize.x, legLength + bodySize.y, bodySize.z + headSize};
  a.boxCentre = {0, a.boxSize.y / 2, headSize / 2};
  return a;
}

}  // namespace

AnimalModel cow() {
  return quadruped({0.9f, 0.85f, 2.0f}, 0.75f, 0.2f, {0.93f, 0.92f, 0.88f, 1}, {0.1f, 0.1f, 0.1f, 1},
                   {0.2f, 0.16f, 0.12f, 1}, false);
}

AnimalModel deer() {
  return quadruped({0.55f, 0.6f, 1.3f}, 0.85f, 0.12f, {0.6f, 0.38f, 0.2f, 1}, {0.85f, 0.75f, 0.6f, 1},
                   {0.15f, 0.1f, 0.08f, 1}, true);
}

}  // namespace offroad::item_models
