#pragma once
// What the last frame drew, for the frame-rate overlay, tests and benchmarks.
namespace offroad {

/// The steps of a frame's drawing, in the order they run, as RenderStats::passMs counts them.
enum class RenderPass {
  TextureCameras,  // cameras drawing into pictures (the minimap)
  Shadows,         // the sun's shadow map
  Opaque,          // meshes one by one (vehicles, items, the road)
  Scenery,         // instanced scenery
  Terrain,
  Sky,
  Transparent,  // see-through meshes (water) and particles
  UpScale,      // the world's picture scaled up to the window
  Ui,           // the toolkit and the immediate GUI
  Count
};
constexpr int kRenderPassCount = static_cast<int>(RenderPass::Count);
/// Short names for reports ("shadows", "ui" ...), indexed by RenderPass.
inline const char* renderPassName(RenderPass p) {
  constexpr const char* kNames[kRenderPassCount] = {"texture_cameras", "shadows", "opaque", "scenery", "terrain",
                                                    "sky", "transparent", "upscale", "ui"};
  return kNames[static_cast<int>(p)];
}

struct RenderStats {
  int cameras = 0, drawCalls = 0, triangles = 0, particles = 0;
  /// Copies of instanced scenery drawn (all levels of detail).
  int instances = 0;
  /// Draw calls into the shadow map, and the triangles they drew (not counted in `triangles`).
  int shadowDrawCalls = 0, shadowTriangles = 0;
  /// Share of the window's width and height the world was drawn at (the automatic resolution's choice).
  float resolutionScale = 1;
  /// Milliseconds each pass took to finish, measured only while pass timing is on (Renderer::setPassTiming;
  /// it waits for the GPU after every pass, so the whole frame runs slower); zeros otherwise.
  double passMs[kRenderPassCount] = {};
};

}  // namespace offroad
