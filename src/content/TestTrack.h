#pragma once
// The test track "testTrack": a long flat straight to find each vehicle's top speed and brake from it, a
// ramp, a 10 degree slope, a grass patch and a sand patch (surface materials "Grass" and "Sand"), the five
// vehicles with DisplaySelectedCar, and the main camera with the follow camera. It is a developer's scene for
// tuning and for the drive tests; no menu leads to it.
//
// World layout (metres, y up, the straight runs along +z from the spawn point):
#include <string>

#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class SceneManager;

namespace test_track {
inline constexpr const char* kSceneName = "testTrack";
/// Where the vehicles stand (on the ground, facing +z) and how far the straight runs ahead of it.
inline constexpr Vec3 kSpawn{0, 0, 0};
inline constexpr float kStraightLength = 2400;
/// The 10 degree slope: the foot of its centre line, rising towards +z, its length and width.
inline constexpr Vec3 kSlopeFoot{45, 0, 20};
inline constexpr float kSlopeDegrees = 10;
inline constexpr float kSlopeLength = 60;
inline constexpr float kSlopeWidth = 14;
/// The ramp (a short, steeper kicker): foot of its centre line, angle, length.
inline constexpr Vec3 kRampFoot{-45, 0, 40};
inline constexpr float kRampDegrees = 15;
inline constexpr float kRampLength = 9;
/// Centres of the grass and sand patches (their surface lies 2 cm above the ground), 20 x 40 m each.
inline constexpr Vec3 kGrassCentre{-45, 0, 120};
inline constexpr Vec3 kSandCentre{45, 0, 120};
/// A point on the slope's centre line `along` metres up from its foot, on the surface.
Vec3 slopePoint(float along);
}  // namespace test_track

/// Builds the test track into an empty scene, with the vehicles of data/vehicles.json.
void buildTestTrack(Scene& scene);
/// The same with the vehicles of another file. A vehicle whose tuning is rejected is left out and the log
/// gets an error line "content: vehicle skipped: <file>: vehicle <n> ('<name>'): ..." naming the field.
void buildTestTrack(Scene& scene, const std::string& vehiclesFile);
/// Adds "testTrack" to the build's scene list.
void registerTestTrack(SceneManager& scenes);

}  // namespace offroad
