#pragma once
// Where the sun's shadow map looks: an orthographic view along the sunlight that takes in the part of the
// camera's view from the near plane out to the shadow distance. The box is fitted to the sphere around that
// part of the view, so it keeps its size while the camera turns, and its centre moves in whole texels of
// the map, so shadow edges do not crawl while the camera moves. It reaches back towards the sun far enough
// that hills and trees behind the view still cast into it. Plain math; tested without a window.
#include "platform/math/Matrix4.h"

namespace offroad {

struct ShadowFit {
  /// World to the map's clip space (x, y -1..1 across the map, z -1..1 from the sun's side).
  Mat4 viewProjection;
  /// Centre and radius of the sphere the map covers, metres.
  Vec3 centre;
  float radius = 0;
  /// Metres one texel of the map covers on the ground (before slopes stretch it).
  float texelMetres = 0;

  /// `cameraToWorld`: the camera's placement (rotation and position, no scale); `tanHalfFovY` and `aspect`
  /// its perspective; the covered slice runs from `nearDistance` to `farDistance` metres in front of it.
  /// `towardsSun` is a unit vector; `mapSize` the texels along a side; `reachBack` the metres behind the
  /// sphere (towards the sun) that still cast into it.
  static ShadowFit fit(const Mat4& cameraToWorld, float tanHalfFovY, float aspect, float nearDistance,
                       float farDistance, const Vec3& towardsSun, int mapSize, float reachBack = 45);
};

}  // namespace offroad
