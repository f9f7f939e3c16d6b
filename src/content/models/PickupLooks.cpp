// The pickups: the black one (single cab, long bed, chrome bull bar and a light bar), the white one (four
// doors, a short bed under a ladder rack, grey sills) and the red rally truck (low and wide, a raked cab,
// an open tube-framed bed with the spare lying in it, racing stripes and a light pod).
#include <cmath>

#include "content/models/VehicleLooks.h"

namespace offroad::models {
namespace {

constexpr Color kChrome{0.78f, 0.79f, 0.8f, 1};
constexpr Color kBlackTrim{0.1f, 0.1f, 0.11f, 1};
constexpr Color kDarkGrey{0.22f, 0.22f, 0.23f, 1};
constexpr Color kBedLiner{0.12f, 0.12f, 0.13f, 1};
constexpr Color kLensAmber{1, 0.85f, 0.45f, 1};
constexpr Color kSeat{0.16f, 0.15f, 0.15f, 1};

}  // namespace

// Every part is placed from belt, cabRear and cabFront plus the frame, so changing one of these
// moves the parts tied to it. The kit keeps a reference to f and writes into the builders of out,
// while the wheels and the steering wheel's place go straight into out.model, which must not be
// null.
void blackPickup(const BodyFrame& f, LookParts& out) {
  VehicleBodyKit kit(f, out.body, out.glass, &out.shadow);
  VehicleModel& m = *out.model;
  const float belt = 0.78f, cabRear = -0.25f, cabFront = 0.95f;
  HullShape h;
  h.beltline = belt;
  h.bonnetStart = cabFront;
  h.bonnetDrop = 0.05f;
  // The 6 cm of painted top left at the tail is what the 6 cm thick tailgate from bedWalls stands
  // on.
  h.openFrom = f.rear() + 0.06f;
  h.openTo = cabRear;
  // The deck is a painted face at belt height, not a sunken tub, so the bed's depth comes from the
  // walls added on top of it.
  h.deckOnly = true;
  h.deckColor = kBedLiner;
  kit.hull(h);
  CabShape c;
  c.rear = cabRear;
  c.front = cabFront;
  // Must equal the hull's beltline: the cab has no underside of its own and relies on standing on
  // the hull's top.
  c.base = belt;
  c.windowLine = belt + 0.2f;
  c.roof = belt + 0.66f;
  c.roofColor = f.paint;
  kit.cab(c);
  kit.cabin(cabRear + 0.05f, cabFront - 0.5f, belt - 0.35f, f.halfWidth - 0.12f, kSeat, kBlackTrim);
  // The wall height of 0.28 is repeated as belt + 0.28 in the feet of the sport bar below, so
  // change them together. The front ends 2 cm short of the cab's back wall.
  kit.bedWalls(f.rear(), cabRear - 0.02f, belt, 0.28f, f.paint, kChrome);
  kit.fenderFlares(0.07f, 0.1f, kDarkGrey);
  // Chrome bumpers, a bull bar and a step at the back.
  kit.bumper(f.front() + 0.06f, 0.32f, 0.2f, 0.16f, kChrome);
  kit.bumper(f.rear() - 0.06f, 0.3f, 0.18f, 0.16f, kChrome);
  for (const float side : {-1.f, 1.f}) {
    out.body.tube({side * 0.45f, 0.4f, f.front() + 0.1f}, {side * 0.4f, 0.82f, f.front() + 0.02f}, 0.035f, kChrome);
  }
  out.body.tube({-0.4f, 0.82f, f.front() + 0.02f}, {0.4f, 0.82f, f.front() + 0.02f}, 0.035f, kChrome);
  // The uprights lean inwards from x 0.45 to 0.4. At 0.62, about halfway up, they are near 0.43,
  // which is why this rail is a little wider than the top one.
  out.body.tube({-0.43f, 0.62f, f.front() + 0.07f}, {0.43f, 0.62f, f.front() + 0.07f}, 0.03f, kChrome);
  kit.grille(f.front(), 0.58f, f.halfWidth * 0.9f, 0.22f, kBlackTrim, kChrome);
  // With the default windscreen run of 0.55 the roof begins at z 0.95 - 0.55 = 0.4, so the bar at
  // 0.33 stands just behind its front edge. Raising it 0.07 puts the centres of its feet at roof
  // height.
  kit.lightBar(cabFront - 0.62f, c.roof + 0.07f, f.halfWidth * 0.7f, kBlackTrim, kLensAmber);
  // A sport bar over the bed behind the cab, with its own lamps.
  const float hoopZ = cabRear - 0.35f, hoopTop = c.roof + 0.12f, hoopSide = f.halfWidth - 0.1f;
  out.body.tube({-hoopSide, belt + 0.28f, hoopZ}, {-hoopSide * 0.85f, hoopTop, hoopZ}, 0.05f, kBlackTrim);
  out.body.tube({hoopSide, belt + 0.28f, hoopZ}, {hoopSide * 0.85f, hoopTop, hoopZ}, 0.05f, kBlackTrim);
  // Shares the 0.85 factor with the uprights and the braces, so that their ends meet at the hoop's
  // corners.
  out.body.tube({-hoopSide * 0.85f, hoopTop, hoopZ}, {hoopSide * 0.85f, hoopTop, hoopZ}, 0.05f, kBlackTrim);
  for (const float side : {-1.f, 1.f})
    out.body.tube({side * hoopSide * 0.85f, hoopTop, hoopZ}, {side * hoopSide, belt + 0.28f, hoopZ - 0.7f}, 0.04f,
                  kBlackTrim);
  for (const float x : {-0.45f, -0.15f, 0.15f, 0.45f}) {
    // The housing's lower edge is 2 cm above the hoop's axis, inside the 5 cm tube radius, so the
    // lamps sit on the tube without a gap.
    out.body.box({0.2f, 0.16f, 0.12f}, {x, hoopTop + 0.1f, hoopZ}, kBlackTrim);
    out.body.box({0.15f, 0.11f, 0.02f}, {x, hoopTop + 0.1f, hoopZ + 0.065f}, kLensAmber);
  }
  // The cab's base is 3 cm narrower than the body on each side, so the mirror arms start at its
  // side.
  kit.mirrors(cabFront - 0.1f, belt + 0.15f, f.halfWidth - 0.03f, kChrome);
  kit.sideSteps(cabRear, cabFront - 0.1f, 0.1f, kChrome);
  placeLamps(kit, m, 0.6f, 0.2f, {0.3f, 0.12f, 0.03f}, belt + 0.12f, 0.04f, {0.1f, 0.26f, 0.03f}, kBlackTrim);
  // Lines up with one seat: for a half width of 0.95 this gives x -0.399, and cabin puts that
  // seat's centre at 0.48 * 0.83 = 0.398 from the middle.
  m.steeringWheelAt = {-f.halfWidth * 0.42f, belt + 0.1f, cabFront - 0.62f};
  // Both wheel meshes take the radius that hull also cuts the arches from, so tyre and arch stay
  // matched.
  m.wheel = wheelMesh(f.wheelRadius, kChrome, 6);
  m.farWheel = farWheelMesh(f.wheelRadius, kChrome);
}

// Works like blackPickup, but the cab is 1.75 m long instead of 1.2 m and reaches further back,
// which is what shortens the bed.
void whitePickup(const BodyFrame& f, LookParts& out) {
  VehicleBodyKit kit(f, out.body, out.glass, &out.shadow);
  VehicleModel& m = *out.model;
  const float belt = 0.76f, cabRear = -0.75f, cabFront = 1.0f;
  HullShape h;
  h.beltline = belt;
  h.bonnetStart = cabFront;
  h.bonnetDrop = 0.07f;
  // Makes hull put an extra edge at this height along the sides, so the colour changes on a clean
  // line. The flares and bumpers reuse lowerColor to match the sill.
  h.twoToneBelow = 0.3f;
  h.lowerColor = {0.42f, 0.43f, 0.45f, 1};
  h.openFrom = f.rear() + 0.06f;
  h.openTo = cabRear;
  h.deckOnly = true;
  h.deckColor = kBedLiner;
  kit.hull(h);
  CabShape c;
  c.rear = cabRear;
  c.front = cabFront;
  c.base = belt;
  c.windowLine = belt + 0.18f;
  c.roof = belt + 0.64f;
  // Adds a pillar between the side windows. Here the glass runs from z -0.53 to 0.38, so the
  // pillar covers -0.125 to -0.025.
  c.windowsPerSide = 2;
  c.roofColor = f.paint;
  kit.cab(c);
  kit.cabin(cabRear + 0.05f, cabFront - 0.5f, belt - 0.35f, f.halfWidth - 0.12f, kSeat, kBlackTrim);
  kit.bedWalls(f.rear(), cabRear - 0.02f, belt, 0.3f, f.paint, kDarkGrey);
  kit.fenderFlares(0.05f, 0.08f, h.lowerColor);
  kit.bumper(f.front() + 0.05f, 0.3f, 0.22f, 0.14f, h.lowerColor);
  kit.bumper(f.rear() - 0.05f, 0.28f, 0.18f, 0.14f, h.lowerColor);
  kit.grille(f.front(), 0.58f, f.halfWidth * 0.8f, 0.2f, kDarkGrey, {0.55f, 0.56f, 0.58f, 1});
  // A ladder rack over the bed, from the tailgate to above the cab's roof, with ladders on it.
  const float rackY = c.roof + 0.08f, wall = f.halfWidth - 0.05f;
  // The posts start at belt + 0.3, the top of the bed walls, and stand 5 cm in from the body's
  // side, within the 6 cm wall thickness. Changing the wall height means changing these feet too.
  for (const float z : {f.rear() + 0.1f, (f.rear() + cabRear) / 2, cabRear - 0.1f}) {
    out.body.tube({-wall, belt + 0.3f, z}, {-wall, rackY, z}, 0.04f, kBlackTrim);
    out.body.tube({wall, belt + 0.3f, z}, {wall, rackY, z}, 0.04f, kBlackTrim);
    out.body.tube({-wall, rackY, z}, {wall, rackY, z}, 0.04f, kBlackTrim);
  }
  for (const float side : {-1.f, 1.f})
    out.body.tube({side * wall, rackY, f.rear() + 0.1f}, {side * wall, rackY, cabRear + 0.35f}, 0.04f, kBlackTrim);
  // Ties the two rails together where they end over the cab; no posts stand here, as the roof is
  // underneath.
  out.body.tube({-wall, rackY, cabRear + 0.35f}, {wall, rackY, cabRear + 0.35f}, 0.04f, kBlackTrim);
  const Color ladder{0.78f, 0.8f, 0.82f, 1};
  const float ladderFrom = f.rear() - 0.3f, ladderTo = cabRear + 0.9f;
  // Here x is the first rail of a ladder and x + 0.3 the second. The ladders cover -0.35 to -0.05
  // and 0.05 to 0.35, evenly about the middle.
  for (const float x : {-0.35f, 0.05f}) {
    out.body.box({0.05f, 0.05f, ladderTo - ladderFrom}, {x, rackY + 0.07f, (ladderFrom + ladderTo) / 2}, ladder);
    out.body.box({0.05f, 0.05f, ladderTo - ladderFrom}, {x + 0.3f, rackY + 0.07f, (ladderFrom + ladderTo) / 2}, ladder);
    // Rungs keep a fixed spacing, so their number follows the bed. A 4.4 m body gives a ladder
    // from -2.5 to 0.15 and eight rungs, from -2.35 to 0.1.
    for (float z = ladderFrom + 0.15f; z < ladderTo; z += 0.35f)
      out.body.box({0.3f, 0.03f, 0.03f}, {x + 0.15f, rackY + 0.07f, z}, ladder);
  }
  kit.mirrors(cabFront - 0.1f, belt + 0.14f, f.halfWidth - 0.03f, kBlackTrim);
  kit.sideSteps(cabRear + 0.05f, cabFront - 0.1f, 0.12f, kBlackTrim);
  placeLamps(kit, m, 0.6f, 0.22f, {0.32f, 0.13f, 0.03f}, belt + 0.1f, 0.04f, {0.1f, 0.3f, 0.03f}, kDarkGrey);
  m.steeringWheelAt = {-f.halfWidth * 0.42f, belt + 0.1f, cabFront - 0.62f};
  m.wheel = wheelMesh(f.wheelRadius, {0.72f, 0.73f, 0.75f, 1}, 5);
  m.farWheel = farWheelMesh(f.wheelRadius, {0.72f, 0.73f, 0.75f, 1});
}

// Follows the same steps as the pickups, with a lower belt, a longer nose rounding and a cab of
// 1.1 m. The roll cage takes the place of the bed walls.
void rallyTruck(const BodyFrame& f, LookParts& out) {
  VehicleBodyKit kit(f, out.body, out.glass, &out.shadow);
  VehicleModel& m = *out.model;
  const float belt = 0.72f, cabRear = -0.55f, cabFront = 0.55f;
  const Color white{0.95f, 0.95f, 0.93f, 1};
  HullShape h;
  h.beltline = belt;
  h.bonnetStart = cabFront;
  h.bonnetDrop = 0.1f;
  h.noseRound = 0.12f;
  h.noseRun = 0.4f;
  h.noseTaper = 0.08f;
  // The two heights become edges in the hull's outline, so the stripe is a strip of faces of its
  // own, 8 cm tall.
  h.stripeFrom = 0.46f;
  h.stripeTo = 0.54f;
  h.stripeColor = white;
  h.openFrom = f.rear() + 0.06f;
  h.openTo = cabRear;
  h.deckOnly = true;
  h.deckColor = kBedLiner;
  kit.hull(h);
  CabShape c;
  c.rear = cabRear;
  c.front = cabFront;
  c.base = belt;
  c.windowLine = belt + 0.16f;
  c.roof = belt + 0.56f;
  // Out of 1.1 m of cab the windscreen takes 0.7 and the rear window 0.18. The remaining 0.22 must
  // still hold the 0.12 and 0.07 pillars, so neither slope can grow much.
  c.windscreenRun = 0.7f;
  c.rearRun = 0.18f;
  c.tumblehome = 0.16f;
  c.roofColor = white;
  kit.cab(c);
  kit.cabin(cabRear + 0.05f, cabFront - 0.55f, belt - 0.35f, f.halfWidth - 0.14f, {0.35f, 0.05f, 0.04f, 1}, kBlackTrim);
  // Wide body-coloured flares, a skid plate under the nose and a tube frame over the open bed.
  kit.fenderFlares(0.1f, 0.1f, f.paint);
  // The tilt spreads the plate's 0.6 m length over about 0.15 m of height.
  out.body.box({f.halfWidth * 1.6f, 0.04f, 0.6f}, {0, 0.16f, f.front() - 0.35f}, kDarkGrey, kDentCell,
               Quat::euler(-14, 0, 0));
  kit.bumper(f.rear() - 0.04f, 0.3f, 0.12f, 0.1f, kBlackTrim, 0.9f);
  kit.rollCage(f.rear() + 0.15f, cabRear - 0.1f, belt, belt + 0.5f, f.halfWidth - 0.08f, kBlackTrim);
  for (const float side : {-1.f, 1.f})
    out.body.tube({side * (f.halfWidth - 0.16f), belt + 0.5f, cabRear - 0.1f},
                  {side * (f.halfWidth - 0.3f), c.roof, cabRear + 0.15f}, 0.035f, kBlackTrim);
  // Facing up, the wheel lies flat. For a wheel radius of 0.42 it is about 0.22 thick, so its
  // centre at 0.14 leaves it some 3 cm clear of the deck.
  kit.spareWheel({0, belt + 0.14f, (f.rear() + cabRear) / 2 - 0.1f}, {0, 1, 0}, f.wheelRadius * 0.95f, {0.85f, 0.65f, 0.2f, 1});
  // Number boards on the doors.
  for (const float side : {-1.f, 1.f}) {
    // The board's face is 1.5 cm out from the body. The strokes are centred 1.8 cm out and 1 cm
    // thick, so they stand 8 mm proud of it and do not flicker against it.
    out.body.box({0.02f, 0.26f, 0.4f}, {side * (f.halfWidth + 0.005f), belt - 0.1f, (cabRear + cabFront) / 2}, white);
    // A "5": top, upper left, middle, lower right, bottom.
    const float x = side * (f.halfWidth + 0.018f), z0 = (cabRear + cabFront) / 2, y0 = belt - 0.1f;
    const float dir = side;  // reads the right way round from either side
    out.body.box({0.01f, 0.03f, 0.12f}, {x, y0 + 0.08f, z0}, kBlackTrim);
    out.body.box({0.01f, 0.09f, 0.03f}, {x, y0 + 0.04f, z0 - dir * 0.045f}, kBlackTrim);
    out.body.box({0.01f, 0.03f, 0.12f}, {x, y0, z0}, kBlackTrim);
    out.body.box({0.01f, 0.09f, 0.03f}, {x, y0 - 0.04f, z0 + dir * 0.045f}, kBlackTrim);
    out.body.box({0.01f, 0.03f, 0.12f}, {x, y0 - 0.08f, z0}, kBlackTrim);
  }
  // A light pod on the roof's front edge and a scoop behind it.
  kit.lightBar(cabFront - 0.72f, c.roof + 0.06f, f.halfWidth * 0.55f, kBlackTrim, {1, 0.97f, 0.85f, 1});
  out.body.taperedBox({0.5f, 0.1f, 0.3f}, {0, c.roof + 0.04f, cabRear + 0.3f}, 0.08f, white);
  // The nose's top edge comes down to 0.72 - 0.1 - 0.12 = 0.5, so this low grille, 0.36 to 0.48,
  // fits beneath it.
  kit.grille(f.front() - 0.02f, 0.42f, f.halfWidth * 0.7f, 0.12f, kBlackTrim, kDarkGrey);
  kit.mirrors(cabFront - 0.15f, belt + 0.12f, f.halfWidth - 0.06f, kBlackTrim);
  placeLamps(kit, m, 0.5f, 0.3f, {0.28f, 0.09f, 0.03f}, belt - 0.08f, 0.12f, {0.22f, 0.08f, 0.03f}, kBlackTrim);
  m.steeringWheelAt = {-f.halfWidth * 0.4f, belt + 0.08f, cabFront - 0.7f};
  // The same gold as the spare wheel's rim above; change them together.
  m.wheel = wheelMesh(f.wheelRadius, {0.85f, 0.65f, 0.2f, 1}, 8);
  m.farWheel = farWheelMesh(f.wheelRadius, {0.85f, 0.65f, 0.2f, 1});
}

}  // namespace offroad::models
