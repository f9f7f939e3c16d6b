#pragma once
// The sky: a gradient from the horizon to the zenith, the sun's halo and disc, and a layer of clouds that
// drifts with the wind. It is drawn after the opaque world, behind it (on the far plane, where the depth test
// lets it through), so its pixels are only shaded where the sky really shows. Everything but the clouds'
// texture is worked out at the corners of a grid over the screen and blended between them: the sky's
// colours change slowly, and a software renderer pays for every per-pixel instruction. The sun's small,
// sharp disc is a quad of its own.
#include <string>

#include "platform/render/GlProgram.h"

namespace offroad {

class RenderSettings;

class SkyRenderer {
 public:
  SkyRenderer() = default;
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  bool init(std::string& error);
  /// Draws into the bound framebuffer's viewport. The camera's rotation and perspective (tangents of its half
  /// fields of view; 0 for an orthographic camera, which sees one direction) give each pixel's direction.
  /// `towardsSun` is the unit direction from the ground to the sun; `seconds` drives the clouds' drift.
  void draw(const Quat& cameraRotation, float tanHalfX, float tanHalfY, const RenderSettings& settings,
            const Vec3& towardsSun, const Color& sun, bool clouds, float seconds);

 private:
  GlProgram program_, disc_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, discVao_ = 0, cloudTexture_ = 0;
  int indexCount_ = 0;
};

}  // namespace offroad
