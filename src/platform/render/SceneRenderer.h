#pragma once
// Draws a scene's world: every enabled camera in order of depth, each into its viewport of the frame or into
// its render texture, with the sky, lit vertex-coloured meshes, terrain, transparent meshes and particles.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DebugDraw.h"
#include "platform/render/DebugLineRenderer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/TerrainMeshes.h"

namespace offroad {

class Camera;
class Log;
class Scene;
struct FrameLighting;

struct RenderStats {
  int cameras = 0, drawCalls = 0, triangles = 0, particles = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(Log& log) : log_(log), meshes_(&log) {}

  /// Builds the shaders; false with a message when the driver refuses them.
  bool init(std::string& error);
  /// Draws every enabled camera of the scene. Screen cameras draw into `frameBuffer` (width x height
  /// pixels); cameras with a target texture draw into it first, so that UI pictures of this frame show them.
  /// `debugLines` (may be null) are drawn over the world of the main screen camera: the one tagged
  /// "MainCamera", else the last screen camera drawn.
  void draw(Scene& scene, unsigned frameBuffer, int width, int height, const std::vector<DebugLine>* debugLines = nullptr);
  /// Frees GPU copies of meshes that are gone (call once per frame).
  void endFrame();
  /// Drops render textures and terrain meshes (a new scene).
  void sceneChanged();

  RenderTargets& targets() { return targets_; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct DrawItem;
  /// Returns false when the camera's viewport is empty (nothing drawn).
  bool drawCamera(Scene& scene, Camera& camera, unsigned frameBuffer, int width, int height);
  void drawMeshes(const std::vector<DrawItem>& items, const Mat4& viewProjection, const FrameLighting& lighting,
                  const Vec3& cameraPosition, bool transparent);

  Log& log_;
  GpuMeshCache meshes_;
  TerrainMeshes terrain_;
  RenderTargets targets_;
  SkyRenderer sky_;
  ParticleRenderer particles_;
  DebugLineRenderer debugLines_;
  GlProgram meshProgram_;
  RenderStats stats_;
};

}  // namespace offroad
