// The jeeps: the orange one (open top, an upright windscreen frame, a roll cage over the seats, round lamps
// and a slotted grille, the spare on the tail) and the yellow one (a closed wagon with four doors, a black
// roof and stripe, a snorkel, a roof rack and the spare on its rear door).
#include <cmath>

#include "content/models/VehicleLooks.h"

namespace offroad::models {
namespace {

constexpr Color kBlackTrim{0.1f, 0.1f, 0.11f, 1};
constexpr Color kDarkGrey{0.22f, 0.22f, 0.23f, 1};
constexpr Color kSeat{0.18f, 0.16f, 0.14f, 1};
constexpr Color kTub{0.2f, 0.19f, 0.18f, 1};
constexpr Color kSilver{0.7f, 0.71f, 0.73f, 1};

}  // namespace

// Needs a non-null `out.model`. Lengths and widths follow the frame while heights are fixed
// metres, so a longer frame stretches the open tub but leaves the windscreen 1.3 m behind the
// nose.
void orangeJeep(const BodyFrame& f, LookParts& out) {
  VehicleBodyKit kit(f, out.body, out.glass, &out.shadow);
  VehicleModel& m = *out.model;
  const float belt = 0.8f, screenZ = f.front() - 1.3f, tubRear = f.rear() + 0.12f;
  HullShape h;
  h.beltline = belt;
  h.bonnetStart = screenZ;
  h.bonnetDrop = 0.04f;
  h.noseRound = 0.06f;
  h.noseRun = 0.15f;
  h.noseTaper = 0.02f;
  // The hull's opening has the same ends as the tub built below; move them together or a hole
  // shows between body and tub.
  h.openFrom = tubRear;
  h.openTo = screenZ;
  kit.hull(h);
  // The tub: floor and walls inside the open body.
  const float floorY = belt - 0.5f, inner = f.halfWidth - 0.05f, length = screenZ - tubRear;
  // With the belt at 0.8 the floor lies at 0.3, and the walls fill the 0.5 m between the two.
  out.body.box({inner * 2, 0.04f, length}, {0, floorY, (tubRear + screenZ) / 2}, kTub);
  // The walls are 0.04 thick and centred 0.02 inside `inner`, so their outer faces line up with
  // the floor's edges.
  for (const float side : {-1.f, 1.f})
    out.body.box({0.04f, belt - floorY, length}, {side * (inner - 0.02f), (belt + floorY) / 2, (tubRear + screenZ) / 2}, kTub);
  out.body.box({inner * 2, belt - floorY, 0.04f}, {0, (belt + floorY) / 2, tubRear + 0.02f}, kTub);
  out.body.box({inner * 2, belt - floorY, 0.04f}, {0, (belt + floorY) / 2, screenZ - 0.02f}, kTub);
  kit.cabin(tubRear + 0.3f, screenZ, floorY - 0.05f, inner - 0.05f, kSeat, kBlackTrim);
  // The windscreen: a frame leaning back a little, with its pane.
  const float screenTop = belt + 0.52f, lean = 0.12f, halfW = f.halfWidth - 0.08f;
  // The top corners lie 0.12 behind the bottom ones over a height of 0.52, a lean of about 13
  // degrees.
  const Vec3 bl{-halfW, belt, screenZ}, br{halfW, belt, screenZ}, tl{-halfW, screenTop, screenZ - lean},
      tr{halfW, screenTop, screenZ - lean};
  for (const auto& [a, b] : {std::pair{bl, tl}, std::pair{br, tr}, std::pair{tl, tr}, std::pair{bl, br}})
    out.body.tube(a, b, 0.035f, kBlackTrim, 4);
  // The pane is drawn in 3 cm from the frame's centre lines, and its direction tips upward to suit
  // the lean: 0.12 / 0.52 is about 0.23, near the 0.2 given here.
  out.glass.quad(bl + Vec3{0.03f, 0.03f, 0}, br + Vec3{-0.03f, 0.03f, 0}, tr + Vec3{-0.03f, -0.03f, 0},
                 tl + Vec3{0.03f, -0.03f, 0}, {0.16f, 0.22f, 0.26f, 0.5f}, {0, 0.2f, 1});
  kit.rollCage(tubRear + 0.3f, screenZ - 0.35f, belt, belt + 0.62f, f.halfWidth - 0.1f, kBlackTrim);
  // Braces from the cage down to the windscreen's top corners. They repeat the roll cage's belt +
  // 0.62 and screenZ - 0.35, so a change to the cage must be made here too.
  for (const float side : {-1.f, 1.f})
    out.body.tube({side * (f.halfWidth - 0.16f), belt + 0.62f, screenZ - 0.35f},
                  {side * (halfW - 0.02f), screenTop - 0.02f, screenZ - lean + 0.02f}, 0.035f, kBlackTrim);
  kit.fenderFlares(0.11f, 0.12f, kBlackTrim);
  kit.bumper(f.front() + 0.08f, 0.3f, 0.16f, 0.14f, kBlackTrim, 1.1f);
  kit.bumper(f.rear() - 0.06f, 0.3f, 0.14f, 0.12f, kBlackTrim, 1.05f);
  // Shares the front bumper's height of 0.3 but sits 0.12 further forward, so it shows in front of
  // it.
  out.body.box({0.34f, 0.14f, 0.12f}, {0, 0.3f, f.front() + 0.2f}, kDarkGrey);  // the winch
  // Seven slots in the nose.
  for (int i = 0; i < 7; ++i)
    out.body.box({0.05f, 0.26f, 0.03f}, {-0.3f + 0.1f * static_cast<float>(i), 0.56f, f.front() + 0.005f}, kBlackTrim);
  kit.spareWheel({0, belt - 0.12f, f.rear() - 0.2f}, {0, 0, -1}, f.wheelRadius * 0.92f, kBlackTrim);
  kit.mirrors(screenZ - 0.02f, belt + 0.05f, f.halfWidth - 0.02f, kBlackTrim);
  placeLamps(kit, m, 0.62f, 0.28f, {0.17f, 0.17f, 0.03f}, belt - 0.2f, 0.05f, {0.12f, 0.16f, 0.03f}, kBlackTrim);
  // Negative x is the left side, so the driver sits on the left.
  m.steeringWheelAt = {-f.halfWidth * 0.42f, belt + 0.05f, screenZ - 0.45f};
  // Both wheel meshes take the same radius and trim colour, so they agree in size and tint.
  m.wheel = wheelMesh(f.wheelRadius, kBlackTrim, 5);
  m.farWheel = farWheelMesh(f.wheelRadius, kBlackTrim);
}

// Needs a non-null `out.model`. The closed cab stands on the hull at the beltline, and the rack
// and snorkel take their places from the cab's shape, so those values must be set before them.
void yellowJeep(const BodyFrame& f, LookParts& out) {
  VehicleBodyKit kit(f, out.body, out.glass, &out.shadow);
  VehicleModel& m = *out.model;
  const float belt = 0.8f, cabRear = f.rear() + 0.1f, cabFront = f.front() - 1.2f;
  HullShape h;
  h.beltline = belt;
  h.bonnetStart = cabFront;
  h.bonnetDrop = 0.06f;
  h.noseRound = 0.1f;
  h.noseRun = 0.2f;
  // An 8 cm band whose upper edge lies 0.2 below the beltline.
  h.stripeFrom = 0.52f;
  h.stripeTo = 0.6f;
  h.stripeColor = kBlackTrim;
  kit.hull(h);
  CabShape c;
  c.rear = cabRear;
  c.front = cabFront;
  c.base = belt;
  c.windowLine = belt + 0.18f;
  c.roof = belt + 0.7f;
  // The roof's front edge lies this far behind the windscreen's foot; the rack and snorkel
  // subtract it again to stay with the roof.
  c.windscreenRun = 0.42f;
  c.rearRun = 0.06f;
  c.tumblehome = 0.07f;
  c.windowsPerSide = 2;
  c.roofColor = kBlackTrim;
  kit.cab(c);
  kit.cabin(cabFront - 1.3f, cabFront - 0.35f, belt - 0.35f, f.halfWidth - 0.12f, kSeat, kBlackTrim);
  kit.fenderFlares(0.09f, 0.11f, kBlackTrim);
  kit.bumper(f.front() + 0.06f, 0.32f, 0.18f, 0.14f, kBlackTrim, 1.06f);
  kit.bumper(f.rear() - 0.05f, 0.3f, 0.16f, 0.12f, kBlackTrim, 1.04f);
  kit.grille(f.front(), 0.58f, f.halfWidth * 0.8f, 0.2f, kBlackTrim, kDarkGrey);
  // A roof rack with its rails, and the snorkel up the right-hand pillar.
  const float rackY = c.roof + 0.08f, rackHalf = f.halfWidth - c.tumblehome - 0.08f;
  // The rails run 8 cm above the roof and 8 cm inside its side edge, which the tumblehome has
  // already drawn in; two short posts carry each.
  for (const float side : {-1.f, 1.f}) {
    out.body.tube({side * rackHalf, rackY, cabRear + 0.15f}, {side * rackHalf, rackY, cabFront - c.windscreenRun - 0.05f},
                  0.025f, kBlackTrim, 4);
    for (const float z : {cabRear + 0.2f, cabFront - c.windscreenRun - 0.1f})
      out.body.tube({side * rackHalf, c.roof, z}, {side * rackHalf, rackY, z}, 0.02f, kBlackTrim, 4);
  }
  // Dividing by 3 spreads four bars over both ends: the first is 0.25 ahead of the cab's rear and
  // the last 0.2 behind the roof's front edge, both within the rails' length.
  for (int i = 0; i < 4; ++i) {
    const float z = cabRear + 0.25f + (cabFront - c.windscreenRun - cabRear - 0.45f) * static_cast<float>(i) / 3;
    out.body.tube({-rackHalf, rackY, z}, {rackHalf, rackY, z}, 0.02f, kBlackTrim, 4);
  }
  const float sx = f.halfWidth + 0.06f;
  // The snorkel stands 6 cm outside the body. Its two tubes share the point at cabFront - 0.02, so
  // the bend has no break.
  out.body.tube({sx, belt - 0.05f, cabFront + 0.2f}, {sx, belt + 0.1f, cabFront - 0.02f}, 0.045f, kBlackTrim, 6);
  out.body.tube({sx, belt + 0.1f, cabFront - 0.02f}, {sx - 0.04f, c.roof + 0.02f, cabFront - c.windscreenRun + 0.05f},
                0.045f, kBlackTrim, 6);
  // The head is 0.08 high and centred 0.04 above the tube's end, so its underside meets the tube
  // exactly.
  out.body.box({0.12f, 0.08f, 0.12f}, {sx - 0.04f, c.roof + 0.06f, cabFront - c.windscreenRun + 0.05f}, kBlackTrim);
  // Mounted at 0.9, above the beltline, where the open jeep's spare is at 0.68.
  kit.spareWheel({0, belt + 0.1f, f.rear() - 0.18f}, {0, 0, -1}, f.wheelRadius * 0.92f, kSilver);
  kit.mirrors(cabFront - 0.08f, belt + 0.14f, f.halfWidth - 0.03f, kBlackTrim);
  kit.sideSteps(cabRear + 0.6f, cabFront - 0.1f, 0.12f, kBlackTrim);
  placeLamps(kit, m, 0.6f, 0.24f, {0.24f, 0.14f, 0.03f}, belt - 0.1f, 0.04f, {0.1f, 0.24f, 0.03f}, kBlackTrim);
  m.steeringWheelAt = {-f.halfWidth * 0.42f, belt + 0.1f, cabFront - 0.55f};
  m.wheel = wheelMesh(f.wheelRadius, kSilver, 6);
  m.farWheel = farWheelMesh(f.wheelRadius, kSilver);
}

}  // namespace offroad::models
