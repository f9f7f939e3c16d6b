#pragma once
// The parts the five vehicle models are assembled from: the lower body (hull) with its wheel arches cut
// round the tyres, a cab with its windows and lining, fender flares, bumpers, grilles, roll cages, spare
// wheels and the small things that make a vehicle look like itself. Each part is told its measures by the
// model; the kit only knows how to shape them. Metres, in the vehicle's frame (see VehicleModel).
#include "platform/scene/MeshBuilder.h"

namespace offroad {

struct VehicleTuning;

namespace models {

/// Body cells: faces are split this small so that dents have vertices to move.
constexpr float kDentCell = 0.22f;

/// The measures of the vehicle every part is placed by.
struct BodyFrame {
  float halfWidth = 0.95f, length = 4.4f, height = 1;
  float wheelRadius = 0.42f;
  /// Height of the wheels' centres above the underside at rest (may be below 0... it is usually just above).
  float wheelY = 0.07f;
  float frontAxle = 1.4f, rearAxle = -1.4f, halfTrack = 0.85f;
  /// The ground at rest, relative to the underside.
  float groundY = -0.35f;
  Color paint{0.5f, 0.5f, 0.5f, 1};

  static BodyFrame of(const VehicleTuning& tuning);
  float front() const { return length / 2; }
  float rear() const { return -length / 2; }
};

/// The lower body from the tail to the nose.
struct HullShape {
  /// Height of the top edge along the cab and the bed, above the underside.
  float beltline = 0.75f;
  /// The bonnet falls by this much from the windscreen to the nose.
  float bonnetDrop = 0.06f;
  /// Where the bonnet starts (z of the windscreen's foot).
  float bonnetStart = 0.6f;
  /// Height of the nose's top edge below the bonnet's line, and how far back the rounding reaches.
  float noseRound = 0.12f, noseRun = 0.3f;
  /// Lowest edge of the panels.
  float bottom = 0.1f;
  /// Air between a tyre and its arch.
  float archGap = 0.07f;
  /// The hull narrows by this much at the nose, on each side.
  float noseTaper = 0.05f;
  /// Below this height the body takes `lowerColor` (a two-tone sill), 0 for none.
  float twoToneBelow = 0;
  Color lowerColor{0.12f, 0.12f, 0.13f, 1};
  /// A stripe along the sides between these heights (both 0: none).
  float stripeFrom = 0, stripeTo = 0;
  Color stripeColor{0.1f, 0.1f, 0.1f, 1};
  /// The top between these z is open (a tub), or painted `deckColor` (a bed floor) when `deckOnly`.
  float openFrom = 0, openTo = 0;
  bool deckOnly = false;
  Color deckColor{0.15f, 0.15f, 0.16f, 1};
};

/// A cab over the hull, between z `rear` (its back wall) and `front` (the windscreen's foot).
struct CabShape {
  float rear = -0.6f, front = 0.6f;
  /// Floor line (sits on the hull's beltline), window line, roof.
  float base = 0.75f, windowLine = 0.95f, roof = 1.35f;
  /// Z over which the windscreen and the rear window slope.
  float windscreenRun = 0.55f, rearRun = 0.1f;
  /// The roof is this much narrower than the base on each side.
  float tumblehome = 0.1f;
  /// Side windows per side: 1 (two doors) or 2 (four doors, with a pillar between).
  int windowsPerSide = 1;
  Color roofColor{0.5f, 0.5f, 0.5f, 1};
  Color lining{0.2f, 0.2f, 0.22f, 1};
};

class VehicleBodyKit {
 public:
  /// `shadow` (may be null) gathers the boxes the body casts in the sun.
  VehicleBodyKit(const BodyFrame& frame, MeshBuilder& body, MeshBuilder& glass, MeshBuilder* shadow = nullptr)
      : f_(frame), body_(body), glass_(glass), shadow_(shadow) {}

  void hull(const HullShape& shape);
  /// The cab, its windows into the glass and its lining inside.
  void cab(const CabShape& shape);
  /// Plastic arches proud of the body round every wheel, `reach` metres out from the body's side.
  void fenderFlares(float reach, float width, const Color& color);
  /// A bumper across the whole width at `z` (its face), `height` tall centred at `y`, `depth` deep.
  void bumper(float z, float y, float height, float depth, const Color& color, float widthShare = 1.04f);
  /// A grille in the nose: a dark panel with horizontal bars.
  void grille(float z, float y, float width, float height, const Color& frame, const Color& bars);
  /// Tubes over the top of the body: two hoops and the bars between them.
  void rollCage(float rearZ, float frontZ, float baseY, float topY, float halfWidth, const Color& color);
  /// A spare wheel: its face towards `facing` (unit), centred at `centre`.
  void spareWheel(const Vec3& centre, const Vec3& facing, float radius, const Color& rim);
  /// A bar of four lamps across the roof.
  void lightBar(float z, float y, float halfWidth, const Color& housing, const Color& lens);
  /// Side mirrors on their arms at the cab's front corners.
  void mirrors(float z, float y, float halfWidth, const Color& color);
  /// A lamp's housing round where its lens goes: a dark frame a little bigger, sunk into the body.
  void lampHousing(const Vec3& centre, const Vec3& size, float facingZ, const Color& color);
  /// The cabin inside: seats, dashboard and floor, between `rear` and `front` on a floor at `floorY`.
  void cabin(float rear, float front, float floorY, float halfWidth, const Color& seats, const Color& dash);
  /// A step along each side under the doors.
  void sideSteps(float from, float to, float y, const Color& color);
  /// The open bed's walls and tailgate above the hull between z `rear` and `front`.
  void bedWalls(float rear, float front, float baseY, float wallHeight, const Color& paint, const Color& rim);

  const BodyFrame& frame() const { return f_; }

 private:
  const BodyFrame& f_;
  MeshBuilder& body_;
  MeshBuilder& glass_;
  MeshBuilder* shadow_;
};

}  // namespace models
}  // namespace offroad
