#pragma once
// Draws a scene's world: every enabled camera in order of depth, each into its viewport of the frame or into
// its render texture. A screen camera's view, in order: the sun's shadow map (fitted to the view), the
// opaque meshes near to far, instanced scenery and the terrain's pieces (both with their levels of
// detail), the sky behind them, then transparent meshes far to near and particles. What lies outside the
// view, beyond the fog's end or beyond its own draw distance is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DebugDraw.h"
#include "platform/render/DebugLineRenderer.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/TerrainMeshes.h"

namespace offroad {

class Camera;
class Log;
class Scene;
class PassClock;
struct FrameLighting;
struct SceneDrawables;

class SceneRenderer {
 public:
  explicit SceneRenderer(Log& log);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds the shaders and procedural textures; false with a message when the driver refuses them.
  bool init(std::string& error);
  /// The player's graphics settings (clamped into range). Resolution is the Renderer's business.
  void setQuality(const RenderQuality& quality) { quality_ = quality.clamped(); }
  const RenderQuality& quality() const { return quality_; }
  /// Draws every enabled camera of the scene. Screen cameras draw into `frameBuffer` (width x height
  /// pixels from its corner); cameras with a target texture draw into it first, so that UI pictures of this
  /// frame show them. `seconds` (wall time since start) moves water, glints and clouds. `debugLines` (may be
  /// null) are drawn over the world of the main screen camera: the one tagged "MainCamera", else the last
  /// screen camera drawn.
  void draw(Scene& scene, unsigned frameBuffer, int width, int height, float seconds,
            const std::vector<DebugLine>* debugLines = nullptr);
  /// Frees GPU copies of meshes that are gone and terrain pieces not drawn for a while (once per frame).
  void endFrame();
  /// Drops render textures and terrain meshes (a new scene).
  void sceneChanged();

  RenderTargets& targets() { return targets_; }
  const RenderStats& stats() const { return stats_; }
  /// Times each pass into stats().passMs (see PassClock: slows every frame down).
  void setPassTiming(bool on) { passTiming_ = on; }
  /// Records the share of the window the world was drawn at, for stats().
  void noteResolutionScale(float scale) { stats_.resolutionScale = scale; }

 private:
  /// Returns false when the camera's viewport is empty (nothing drawn).
  bool drawCamera(Scene& scene, const SceneDrawables& drawables, const FrameLighting& lighting, Camera& camera,
                  unsigned frameBuffer, int width, int height, float seconds, PassClock& clock);

  Log& log_;
  RenderQuality quality_;
  GpuMeshCache meshes_;
  MeshPrograms programs_;
  RenderStats stats_;
  MeshPass pass_;
  TerrainMeshes terrain_;
  RenderTargets targets_;
  ShadowMap shadowMap_;
  SkyRenderer sky_;
  ParticleRenderer particles_;
  DebugLineRenderer debugLines_;
  unsigned detailTexture_ = 0;
  uint64_t frame_ = 0;
  bool passTiming_ = false;
};

}  // namespace offroad
