/*
 * Turns a vehicle's measures into body, glass and shadow geometry. The hull and the cab are built
 * as rings of outline points at stations along z, which loft joins into faces, while a callback
 * picks each face's colour from its centre and its edge number, or leaves it open with kHole. The
 * other parts append boxes, tubes, cylinders and quads placed from the frame and their arguments.
 * The parts do not read each other's results, so shared measures such as the beltline must be
 * passed consistently by the caller. The frame and builders are held by reference and must outlive
 * the kit.
 */
#include "content/models/VehicleBodyKit.h"

#include <algorithm>
#include <cmath>

#include "content/VehicleTuning.h"
#include "content/VehiclePrefab.h"
#include "platform/math/MathUtil.h"

namespace offroad::models {
namespace {

// Returned by the colour callbacks for faces to be left open, such as window openings.
constexpr Color kHole{0, 0, 0, 0};
constexpr Color kUnderside{0.09f, 0.09f, 0.1f, 1};
constexpr Color kTyre{0.07f, 0.07f, 0.075f, 1};

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// Sorted, with stations closer than 2 cm merged.
std::vector<float> tidy(std::vector<float> zs) {
  // Each value is compared with the last one kept, not the last one seen: 1.00, 1.015 and 1.03
  // give 1.00 and 1.03. Without the merging, nearly equal stations would make sliver faces.
  std::sort(zs.begin(), zs.end());
  std::vector<float> out;
  for (const float z : zs)
    if (out.empty() || z - out.back() > 0.02f) out.push_back(z);
  return out;
}

}  // namespace

// Heights count from the underside, so the ground is negative. The axles lie evenly about z 0, as
// do the nose and the tail.
BodyFrame BodyFrame::of(const VehicleTuning& t) {
  BodyFrame f;
  f.halfWidth = t.bodySize.x / 2;
  f.length = t.bodySize.z;
  f.height = t.bodySize.y;
  f.wheelRadius = t.wheelRadius;
  // The wheels rest with the suspension half compressed (see VehiclePrefab::wheelMountHeight).
  f.wheelY = VehiclePrefab::wheelMountHeight(t) - t.suspensionDistance * 0.5f;
  f.frontAxle = t.wheelBase / 2;
  f.rearAxle = -t.wheelBase / 2;
  f.halfTrack = t.trackWidth / 2;
  f.groundY = -t.groundClearance;
  f.paint = t.paint;
  return f;
}

// Collects the stations, builds one outline for each with the arches, bonnet, nose and tail worked
// in, then lofts and colours them. Each outline must have the same number of points in the same
// order, because the colouring goes by edge number. noseRun must be above 0, as it is a divisor.
void VehicleBodyKit::hull(const HullShape& h) {
  const float archR = f_.wheelRadius + h.archGap;
  std::vector<float> zs = {f_.rear(), f_.rear() + 0.06f, h.bonnetStart, f_.front() - h.noseRun,
                           f_.front() - h.noseRun * 0.45f, f_.front() - 0.05f, f_.front()};
  for (const float axle : {f_.rearAxle, f_.frontAxle}) {
    // Stations just outside the arch, where the bottom is back at sill height, keep the arch's
    // ends steep instead of sloping away to the next distant station.
    zs.push_back(axle - archR - 0.03f);
    zs.push_back(axle + archR + 0.03f);
    // Equal angles rather than equal distances: the stations crowd towards the arch's ends, where
    // the circle is steepest. With a radius of 0.49 the first step is about 0.04 and those beside
    // the axle about 0.19.
    for (int i = 0; i <= 8; ++i) zs.push_back(axle - archR * std::cos(kPi * static_cast<float>(i) / 8));
  }
  // Faces take one colour by their centre, so the opening needs stations at both ends for its
  // edges to fall where asked.
  if (h.openTo > h.openFrom) {
    zs.push_back(h.openFrom);
    zs.push_back(h.openTo);
  }
  zs = tidy(zs);
  // An arch close to the tail or the nose can put stations beyond the body, which would lengthen
  // it.
  zs.erase(std::remove_if(zs.begin(), zs.end(), [&](float z) { return z < f_.rear() || z > f_.front(); }), zs.end());

  // The side points between the bottom and top chamfers: the two-tone line and the stripe's edges.
  std::vector<float> lines;
  for (const float y : {h.twoToneBelow, h.stripeFrom, h.stripeTo})
    if (y > 0) lines.push_back(y);
  // The outline climbs one side and descends the other through these heights, so they must be in
  // rising order or the side would fold back on itself.
  std::sort(lines.begin(), lines.end());
  const float chamferTop = 0.07f, chamferBottom = 0.05f;

  std::vector<MeshBuilder::Section> sections;
  for (const float z : zs) {
    float bottom = h.bottom;
    for (const float axle : {f_.rearAxle, f_.frontAxle}) {
      const float dz = z - axle;
      // The height of the arch's circle above this station. With wheelY 0.07 and radius 0.49 it is
      // 0.56 over the axle; near the ends it falls below the sill and the maximum keeps the sill.
      if (std::fabs(dz) < archR) bottom = std::max(bottom, f_.wheelY + std::sqrt(archR * archR - dz * dz));
    }
    float top = h.beltline;
    // A straight fall from the windscreen's foot to the nose. The 0.1 floor avoids dividing by
    // zero when the bonnet starts at the nose.
    if (z > h.bonnetStart) top -= h.bonnetDrop * clamp01((z - h.bonnetStart) / std::max(f_.front() - h.bonnetStart, 0.1f));
    const float noseT = clamp01((z - (f_.front() - h.noseRun)) / h.noseRun);
    // Squared so that the rounding starts gently. With a noseRound of 0.12, the station 0.45 of
    // the run from the front has noseT 0.55 and drops 0.036; the front itself drops the full 0.12.
    top -= h.noseRound * noseT * noseT;
    // The nose and the tail lift a little off the ground (approach and departure).
    if (z > f_.front() - h.noseRun) bottom = std::max(bottom, h.bottom + 0.12f * noseT);
    const float tailT = clamp01((f_.rear() + 0.3f - z) / 0.3f);
    bottom = std::max(bottom, h.bottom + 0.08f * tailT);
    const float w = f_.halfWidth - h.noseTaper * noseT * noseT;
    // Keeps at least 2 cm of side between the chamfers even where an arch reaches the beltline. It
    // also keeps the lower limit of sideAt below its upper one, which std::clamp requires.
    bottom = std::min(bottom, top - chamferTop - chamferBottom - 0.02f);
    // Lines that do not fit are squeezed to the nearest limit instead of dropped, so the point
    // count stays equal. Over an axle with bottom 0.56 and top 0.72, stripe edges 0.46 and 0.54
    // both become 0.61 and the stripe closes up.
    auto sideAt = [&](float y) { return std::clamp(y, bottom + chamferBottom, top - chamferTop); };
    MeshBuilder::Section s;
    s.z = z;
    // Edge n runs from point n to the next. Starting here makes the underside edge 0, then the
    // outline goes up the positive x side, across the top and down the other.
    s.outline.push_back({-w + chamferBottom, bottom});
    s.outline.push_back({w - chamferBottom, bottom});
    s.outline.push_back({w, bottom + chamferBottom});
    for (const float y : lines) s.outline.push_back({w, sideAt(y)});
    s.outline.push_back({w, top - chamferTop});
    s.outline.push_back({w - chamferTop, top});
    s.outline.push_back({-w + chamferTop, top});
    s.outline.push_back({-w, top - chamferTop});
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) s.outline.push_back({-w, sideAt(*it)});
    s.outline.push_back({-w, bottom + chamferBottom});
    sections.push_back(std::move(s));
  }
  // Four points precede the lines' share on the first side: two below, the lower chamfer's end and
  // the upper chamfer's start. With no lines the top is edge 4, with a stripe it is edge 6. Adding
  // outline points means adjusting this.
  const int topEdge = 4 + static_cast<int>(lines.size());  // from (w - chamfer, top) to (-w + chamfer, top)
  const Color paint = f_.paint;
  body_.loft(
      sections,
      [&](const Vec3& c, int edge) -> Color {
        if (edge == 0) return kUnderside;
        // Tested before the paint rules, so an open stretch wins over them. The chamfers beside it
        // have other edge numbers and stay painted as a border.
        if (edge == topEdge && h.openTo > h.openFrom && c.z > h.openFrom && c.z < h.openTo)
          return h.deckOnly ? h.deckColor : kHole;
        if (edge < 0) return paint;  // tail and nose faces
        // Stripes and two-tone sills run along the sides only.
        const bool side = std::fabs(c.x) > f_.halfWidth - h.noseTaper - 0.04f;
        // The side test allows for noseTaper so that the narrowed nose still counts as side. Where
        // both apply, the stripe wins over the two-tone sill.
        if (side && h.stripeTo > h.stripeFrom && c.y > h.stripeFrom && c.y < h.stripeTo) return h.stripeColor;
        if (side && c.y < h.twoToneBelow) return h.lowerColor;
        return paint;
      },
      kDentCell);
  // A plain box without arches stands in for the hull in the shadow, starting 0.1 above the
  // panels' lower edge.
  if (shadow_) {
    const float bottom = h.bottom + 0.1f;
    shadow_->box({f_.halfWidth * 2, h.beltline - bottom, f_.length}, {0, (h.beltline + bottom) / 2, 0}, kUnderside);
  }
  // The wheel wells' inner walls, dark, so the arches do not show the inside of the body.
  for (const float axle : {f_.rearAxle, f_.frontAxle})
    for (const float side : {-1.f, 1.f}) {
      // Set inboard of the wheel's centre by 0.45 of its radius: a half track of 0.85 and a radius
      // of 0.42 give 0.661.
      const float x = side * (f_.halfTrack - f_.wheelRadius * 0.45f);
      body_.quad({x, f_.wheelY, axle - archR}, {x, f_.wheelY, axle + archR}, {x, f_.wheelY + archR, axle + archR},
                 {x, f_.wheelY + archR, axle - archR}, kUnderside, {side, 0, 0});
    }
}

// Builds the same shell three times: painted body with window openings, glass in those openings,
// and a smaller lining. They share the stations and the part lookup, so the openings line up.
void VehicleBodyKit::cab(const CabShape& c) {
  const float wb = f_.halfWidth - 0.03f, wt = wb - c.tumblehome, ch = 0.07f;
  // Leaves room for a strip of door below the windows and for the roof's chamfer above. The roof
  // must be at least 0.17 above the base, or the limits cross.
  const float win = std::clamp(c.windowLine, c.base + 0.05f, c.roof - ch - 0.05f);
  auto outline = [&](float roofY, float windowY, float baseY, float inset) {
    // Edges of this outline: 0 the base, 1 and 7 the doors, 2 and 6 the side windows, 3 to 5 the
    // roof with its chamfers. The part lookup depends on this order.
    const float rb = wb - inset, rt = wt - inset;
    return std::vector<Vec2>{{-rb, baseY + inset}, {rb, baseY + inset}, {rb, windowY},          {rt, roofY - ch - inset},
                             {rt - ch, roofY - inset}, {-rt + ch, roofY - inset}, {-rt, roofY - ch - inset}, {-rb, windowY}};
  };
  // Stations from the back wall to the windscreen's foot.
  const float backTop = c.rear + c.rearRun, cPillar = backTop + 0.12f;
  // These stations are not sorted later, so the slopes and pillars must fit between rear and
  // front. A cab from -0.75 to 1 with default slopes gives -0.65, -0.53, 0.38 and 0.45.
  const float aPillar = c.front - c.windscreenRun, aPillarBack = aPillar - 0.07f;
  std::vector<float> zs = {c.rear, backTop, cPillar};
  if (c.windowsPerSide > 1) {
    const float middle = (cPillar + aPillarBack) * 0.5f;
    zs.push_back(middle - 0.05f);
    zs.push_back(middle + 0.05f);
  }
  zs.push_back(aPillarBack);
  zs.push_back(aPillar);
  zs.push_back(c.front);
  enum class Part { Paint, Roof, Glass, Hidden };
  // What each face is, from the station it starts at (index into zs) and its outline edge.
  auto part = [&](float z, int edge) {
    // The callbacks pass the z of a face's centre, which lies between two stations, so the
    // comparisons below do not depend on exact equality with a station.
    if (edge == 0) return Part::Hidden;  // sits on the hull
    if (edge == 1 || edge == 7) return Part::Paint;
    const bool windowEdge = edge == 2 || edge == 6;
    // Behind backTop the roof edges climb from the window line to the roof, so here they are the
    // rear window and the side edges are paint. The windscreen uses the same swap.
    if (z < backTop) return windowEdge ? Part::Paint : Part::Glass;           // rear window
    if (z < cPillar) return windowEdge ? Part::Paint : Part::Roof;            // C pillar
    if (z > aPillar) return windowEdge ? Part::Paint : Part::Glass;           // windscreen
    if (z > aPillarBack) return windowEdge ? Part::Paint : Part::Roof;        // A pillar
    if (c.windowsPerSide > 1 && windowEdge) {
      const float middle = (cPillar + aPillarBack) * 0.5f;
      // Matches the two stations at middle plus and minus 0.05, so exactly the strip between them
      // is painted.
      if (std::fabs(z - middle) < 0.05f) return Part::Paint;                 // B pillar
    }
    return windowEdge ? Part::Glass : Part::Roof;
  };
  auto sections = [&](float inset) {
    std::vector<MeshBuilder::Section> out;
    for (size_t i = 0; i < zs.size(); ++i) {
      const bool first = i == 0, last = i + 1 == zs.size();
      // The back wall stops at the window line (the rear window slopes up from it); the windscreen runs down
      // to the bonnet.
      const float roofY = first ? win + ch + 0.01f : last ? c.base + ch + 0.02f : c.roof;
      // At both ends the outer shell's upper side point stays 1 cm above its window point: win +
      // 0.01 over win at the back, base + 0.02 over base + 0.01 at the windscreen's foot. The
      // outline thus keeps its eight points in order while the side nearly closes.
      const float windowY = last ? c.base + 0.01f : win;
      out.push_back({zs[i], outline(roofY, windowY, c.base, inset)});
    }
    return out;
  };
  const Color paint = f_.paint;
  const Color glassTint{0.16f, 0.22f, 0.26f, 0.55f};
  body_.loft(
      sections(0),
      [&](const Vec3& centre, int edge) -> Color {
        if (edge < 0) return edge == -1 ? paint : kHole;
        switch (part(centre.z, edge)) {
          case Part::Paint: return paint;
          case Part::Roof: return c.roofColor;
          // Covers glass and the hidden base: the next loft fills the first, and the hull lies
          // under the second.
          default: return kHole;
        }
      },
      kDentCell, true, false);
  glass_.loft(
      sections(0),
      [&](const Vec3& centre, int edge) -> Color {
        // Uses the same sections without inset, so each pane fills its opening edge to edge.
        return edge >= 0 && part(centre.z, edge) == Part::Glass ? glassTint : kHole;
      },
      0, false, false);
  if (shadow_) {
    // The box ends halfway along the windscreen's slope, a compromise between its foot and its
    // top. A cab of 1.75 with a run of 0.55 gives 1.475, flush at the back.
    const float length = c.front - c.rear - c.windscreenRun * 0.5f;
    shadow_->taperedBox({wb * 2, c.roof - c.base, length}, {0, (c.roof + c.base) / 2, c.rear + length / 2},
                        c.tumblehome, kUnderside);
  }
  // The lining, seen through the windows.
  body_.loft(
      sections(0.04f),
      [&](const Vec3& centre, int edge) -> Color {
        // Unlike the painted shell, the hidden base gets the lining here, which closes the cab's
        // floor.
        if (edge < 0) return edge == -1 ? c.lining : kHole;
        return part(centre.z, edge) == Part::Glass ? kHole : c.lining;
      },
      0, true, false, true);
}

void VehicleBodyKit::fenderFlares(float reach, float width, const Color& color) {
  // The 0.07 matches the default archGap of the hull. A hull given another gap would no longer
  // meet the flare's inner edge.
  const float inner = f_.wheelRadius + 0.07f, outer = inner + width;
  constexpr int kSteps = 9;
  for (const float axle : {f_.rearAxle, f_.frontAxle})
    for (const float side : {-1.f, 1.f}) {
      // Starts 2 cm inside the body's side so no gap shows along the join.
      const float x0 = side * (f_.halfWidth - 0.02f), x1 = side * (f_.halfWidth + reach);
      auto at = [&](float r, int i, float x) {
        const float a = kPi * static_cast<float>(i) / kSteps;
        return Vec3{x, f_.wheelY + r * std::sin(a), axle - r * std::cos(a)};
      };
      for (int i = 0; i < kSteps; ++i) {
        // The direction at the middle of the step, used as the facing of both curved strips. Step
        // 4 of 9 gives 90 degrees, straight up.
        const float a = kPi * (static_cast<float>(i) + 0.5f) / kSteps;
        const Vec3 radial{0, std::sin(a), -std::cos(a)};
        body_.quad(at(inner, i, x1), at(outer, i, x1), at(outer, i + 1, x1), at(inner, i + 1, x1), color, {side, 0, 0});
        body_.quad(at(outer, i, x0), at(outer, i + 1, x0), at(outer, i + 1, x1), at(outer, i, x1), color, radial);
        body_.quad(at(inner, i, x0), at(inner, i + 1, x0), at(inner, i + 1, x1), at(inner, i, x1), shade(color, 0.6f),
                   -radial);
      }
    }
}

void VehicleBodyKit::bumper(float z, float y, float height, float depth, const Color& color, float widthShare) {
  const float facing = z >= 0 ? 1.f : -1.f;
  // Since z is the outer face, the box is moved inwards by half its depth: a face 0.06 ahead of
  // the nose with depth 0.16 reaches 0.1 back into the body.
  body_.box({f_.halfWidth * 2 * widthShare, height, depth}, {0, y, z - facing * depth / 2}, color, kDentCell);
}

void VehicleBodyKit::grille(float z, float y, float width, float height, const Color& frame, const Color& bars) {
  const float facing = z >= 0 ? 1.f : -1.f;
  body_.box({width, height, 0.04f}, {0, y, z + facing * 0.01f}, frame, kDentCell);
  for (int i = 0; i < 4; ++i) {
    // Spreads four bars with about equal margins: a height of 0.22 puts them at 0.03, 0.08, 0.13
    // and 0.18 above the lower edge. They overlap the panel by 5 mm, so they do not float.
    const float by = y - height / 2 + height * (static_cast<float>(i) + 0.6f) / 4.4f;
    body_.box({width * 0.9f, height * 0.07f, 0.03f}, {0, by, z + facing * 0.04f}, bars);
  }
}

void VehicleBodyKit::rollCage(float rearZ, float frontZ, float baseY, float topY, float halfWidth, const Color& color) {
  const float r = 0.035f;
  // The uprights lean inwards to 0.92 of the half width, a factor the top bars and the brace
  // repeat so that the ends meet.
  for (const float z : {rearZ, frontZ}) {
    body_.tube({-halfWidth, baseY, z}, {-halfWidth * 0.92f, topY, z}, r, color);
    body_.tube({halfWidth, baseY, z}, {halfWidth * 0.92f, topY, z}, r, color);
    body_.tube({-halfWidth * 0.92f, topY, z}, {halfWidth * 0.92f, topY, z}, r, color);
  }
  for (const float side : {-1.f, 1.f})
    body_.tube({side * halfWidth * 0.92f, topY, rearZ}, {side * halfWidth * 0.92f, topY, frontZ}, r, color);
  // A diagonal brace in the rear hoop.
  body_.tube({-halfWidth, baseY, rearZ}, {halfWidth * 0.92f, topY, rearZ}, r * 0.8f, color);
}

void VehicleBodyKit::spareWheel(const Vec3& centre, const Vec3& facing, float radius, const Color& rim) {
  const float width = radius * 0.55f;
  body_.cylinder(centre, facing, radius, width, 14, kTyre);
  // Rim and hub are shifted along facing to the tyre's outer face, so the other side stays plain.
  // A facing that is not of unit length would misplace them.
  body_.cylinder(centre + facing * (width * 0.5f), facing, radius * 0.6f, 0.02f, 10, rim);
  body_.cylinder(centre + facing * (width * 0.5f + 0.02f), facing, radius * 0.18f, 0.03f, 8, shade(rim, 0.7f));
}

void VehicleBodyKit::lightBar(float z, float y, float halfWidth, const Color& housing, const Color& lens) {
  body_.box({halfWidth * 2, 0.09f, 0.12f}, {0, y, z}, housing);
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -0.75, -0.25, 0.25 and 0.75 of the half width. Lenses 0.36 wide on a
    // pitch of 0.5 leave gaps between them.
    const float x = -halfWidth + halfWidth * 2 * (static_cast<float>(i) + 0.5f) / 4;
    body_.box({halfWidth * 0.36f, 0.07f, 0.02f}, {x, y, z + 0.065f}, lens);
  }
  for (const float side : {-1.f, 1.f})
    body_.box({0.04f, 0.08f, 0.04f}, {side * halfWidth * 0.8f, y - 0.07f, z}, housing);
}

void VehicleBodyKit::mirrors(float z, float y, float halfWidth, const Color& color) {
  for (const float side : {-1.f, 1.f}) {
    body_.tube({side * halfWidth, y, z}, {side * (halfWidth + 0.12f), y + 0.03f, z - 0.03f}, 0.015f, color, 4);
    body_.box({0.06f, 0.13f, 0.16f}, {side * (halfWidth + 0.16f), y + 0.05f, z - 0.04f}, color);
  }
}

void VehicleBodyKit::lampHousing(const Vec3& centre, const Vec3& size, float facingZ, const Color& color) {
  // Pushed 2 cm back against facingZ, so the front of a 3 cm deep lens at the same centre stands 1
  // cm proud of the frame.
  body_.box({size.x + 0.05f, size.y + 0.05f, 0.05f}, centre - Vec3{0, 0, facingZ * 0.02f}, color);
}

void VehicleBodyKit::cabin(float rear, float front, float floorY, float halfWidth, const Color& seats, const Color& dash) {
  // Seats and dashboard take their heights from floorY, and the seats sit at 45 percent of the
  // length, so a longer cabin moves them forward from its rear.
  const float length = front - rear;
  body_.box({halfWidth * 2, 0.22f, 0.3f}, {0, floorY + 0.42f, front - 0.18f}, dash);
  for (const float side : {-1.f, 1.f}) {
    const float x = side * halfWidth * 0.48f;
    const float seatZ = rear + length * 0.45f;
    body_.box({halfWidth * 0.62f, 0.12f, 0.45f}, {x, floorY + 0.2f, seatZ}, seats);
    body_.box({halfWidth * 0.62f, 0.5f, 0.1f}, {x, floorY + 0.48f, seatZ - 0.26f}, seats, 0, Quat::euler(-12, 0, 0));
    body_.box({halfWidth * 0.3f, 0.14f, 0.08f}, {x, floorY + 0.78f, seatZ - 0.31f}, seats);
  }
}

void VehicleBodyKit::sideSteps(float from, float to, float y, const Color& color) {
  // Each step reaches from 3 cm inside the body's side to 11 cm outside it.
  for (const float side : {-1.f, 1.f})
    body_.box({0.14f, 0.05f, to - from}, {side * (f_.halfWidth + 0.04f), y, (from + to) / 2}, color, kDentCell);
}

void VehicleBodyKit::bedWalls(float rear, float front, float baseY, float wallHeight, const Color& paint,
                              const Color& rim) {
  const float t = 0.06f, length = front - rear, y = baseY + wallHeight / 2;
  for (const float side : {-1.f, 1.f}) {
    // The wall's outer face is flush with the body's side and its thickness goes inwards. The rim
    // is 2 cm wider than the wall and rests on its top.
    body_.box({t, wallHeight, length}, {side * (f_.halfWidth - t / 2), y, (rear + front) / 2}, paint, kDentCell);
    body_.box({t + 0.02f, 0.03f, length}, {side * (f_.halfWidth - t / 2), baseY + wallHeight + 0.015f, (rear + front) / 2},
              rim);
  }
  body_.box({f_.halfWidth * 2, wallHeight, t}, {0, y, rear + t / 2}, paint, kDentCell);
  body_.box({f_.halfWidth * 2, 0.03f, t + 0.02f}, {0, baseY + wallHeight + 0.015f, rear + t / 2}, rim);
  // The wall behind the cab fits between the side walls, hence the width less two thicknesses, and
  // stops at 0.9 of their height.
  body_.box({f_.halfWidth * 2 - 2 * t, wallHeight * 0.9f, t}, {0, baseY + wallHeight * 0.45f, front - t / 2}, paint,
            kDentCell);
}

}  // namespace offroad::models
