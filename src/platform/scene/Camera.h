#pragma once
// A view into the scene. Every enabled camera draws, in order of depth; a camera with a target texture
// draws into it instead of the screen (the minimap).
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Matrix4.h"

namespace offroad {

class Camera : public Behaviour {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Cameras draw in increasing depth; later ones draw over earlier ones.
  float depth = 0;
  /// Part of the screen drawn into, in viewport coordinates (0..1, origin bottom left).
  float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
  Color clearColor{0.55f, 0.7f, 0.9f, 1};
  bool clearsToSky = true;
  /// Name of the render texture this camera draws into, or empty for the screen.
  std::string targetTexture;
  /// Size of that render texture, pixels.
  int targetWidth = 512, targetHeight = 512;
  /// A camera drawing into a texture draws only every this many frames (1: every frame); the picture keeps
  /// the last drawing between. A map that follows a vehicle needs no more than every other frame.
  int redrawEvery = 1;
  /// Clears only the depth buffer, so this camera draws over the cameras before it.
  bool clearsDepthOnly = false;
  /// Layers this camera shows: bit n set shows objects on layer n.
  unsigned cullingMask = 0xFFFFFFFFu;
  bool orthographic = false;
  /// Half height of the view in world units, for orthographic cameras.
  float orthographicSize = 5;

  /// Aspect ratio (width / height) used for projection; set by the renderer from the screen or texture.
  float aspect = 16.f / 9.f;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  /// World point at viewport coordinates (x, y in 0..1, origin bottom left) and `distance` in front.
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  Vec3 worldToViewportPoint(const Vec3& world) const;
};

}  // namespace offroad
