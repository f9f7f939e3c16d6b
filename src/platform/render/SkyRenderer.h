#pragma once
// Fills a camera's view with the sky: a gradient from the horizon to the zenith, the ground colour below the
// horizon and the sun's disc. Drawn first, without depth.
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
  /// `towardsSun` is the unit direction from the ground to the sun.
  void draw(const Mat4& viewProjection, const RenderSettings& settings, const Vec3& towardsSun, const Color& sun);

 private:
  GlProgram program_;
  unsigned vao_ = 0;
};

}  // namespace offroad
