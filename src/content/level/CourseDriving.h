#pragma once
// What an AI driver needs to drive a level's course: waypoints spaced wider than its 40 m pass radius (so
// no two count at once), and brake zones before and through the bends with the speed each bend allows.
//
// Units: metres along the course; speeds are the vehicle controller's speed figure (3 x metres per second).
#include <vector>

namespace offroad {

class CourseSpline;

struct BrakeZoneSpan {
  float from = 0, to = 0;   ///< course distances, metres
  float targetSpeed = 0;    ///< speed figure to hold inside
};

class CourseDriving {
 public:
  /// Waypoint spacing along the course, metres: above the AI driver's pass radius of 40 m.
  static constexpr float kWaypointSpacing = 55;
  /// Grip the bend speeds assume (share of gravity), and the braking the zones leave room for (m/s^2).
  static constexpr float kBendGrip = 0.55f;
  static constexpr float kBraking = 2.5f;
  /// Zones are cut into pieces of this length, each with its own target speed, kZoneGap apart: more than a
  /// vehicle's length, so a vehicle has left one piece before it enters the next (leaving a zone clears
  /// the driver's zone state, also while it is inside another).
  static constexpr float kZonePiece = 30;
  static constexpr float kZoneGap = 7;
  /// Above this speed figure a stretch needs no zone.
  static constexpr float kCruiseSpeed = 130;

  /// Waypoint distances from `from` to `to` (both included; the last one exactly at `to`).
  static std::vector<float> waypointDistances(float from, float to);
  /// The speed figure a bend of curvature `k` (1/m) allows.
  static float bendSpeed(float curvature);
  /// The highest speed figure every 2 m of the course: the bends' speeds with room to brake before them.
  static std::vector<float> speedProfile(const CourseSpline& course);
  /// Brake zones along the course where the profile stays below kCruiseSpeed.
  static std::vector<BrakeZoneSpan> brakeZones(const CourseSpline& course);
  /// The same with slow stretches of the level's own (animals crossing: `cautions` are their course
  /// distances): a zone at kCautionSpeed from kCautionBefore metres before each to kCautionAfter past it
  /// replaces the bend zones it overlaps.
  static std::vector<BrakeZoneSpan> brakeZones(const CourseSpline& course, const std::vector<float>& cautions);
  static constexpr float kCautionSpeed = 18, kCautionBefore = 50, kCautionAfter = 12;
};

}  // namespace offroad
