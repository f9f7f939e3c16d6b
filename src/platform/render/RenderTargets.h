#pragma once
// Off-screen pictures a camera draws into (the minimap), found by name. A UI picture that names the same
// texture shows what the camera drew in the previous camera pass of this frame.
#include <map>
#include <string>

namespace offroad {

struct RenderTarget {
  unsigned framebuffer = 0, colorTexture = 0, depthBuffer = 0;
  int width = 0, height = 0;
};

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  /// The target of that name, made or resized to w x h pixels (clamped to 1..4096). Needs a GL context.
  const RenderTarget& acquire(const std::string& name, int w, int h);
  /// The target's colour texture, or 0 when no camera has drawn into one of that name yet.
  unsigned texture(const std::string& name) const;
  /// Frees them all (a new scene).
  void clear();

 private:
  static void release(RenderTarget& t);
  std::map<std::string, RenderTarget> targets_;
};

}  // namespace offroad
