#pragma once
// Draws lists of meshes for one camera: each with the shader variant it needs (lamps only where a lamp
// reaches it, water and glint effects), the sun's shadow map when the view has one, fog, and the terrain's
// detail texture. Knows nothing of scenes: it takes what SceneRenderer chose.
#include <memory>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/VertexLayout.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class GlProgram;
class GpuMeshCache;
struct Frustum;
struct GpuMesh;
class MeshPrograms;
class MeshRenderer;
class RenderSettings;
struct MeshVariant;
struct RenderStats;

class MeshPass {
 public:
  /// What every mesh of one camera's view shares.
  struct View {
    Mat4 viewProjection;
    Vec3 eye;
    const FrameLighting* lighting = nullptr;
    const RenderSettings* settings = nullptr;
    /// Seconds of wall time since the program started (waves, glints).
    float seconds = 0;
    bool fog = false;
    /// Point and spot lights per object (0..4).
    int lightsPerObject = 4;
    bool terrainDetail = true;
    unsigned detailTexture = 0;
    /// 0 without shadows, else 1 or 2 (see MeshVariant::shadows).
    int shadows = 0;
    Mat4 shadowMatrix;  // world to the map's 0..1 texture space and depth
    unsigned shadowTexture = 0;
    float shadowTexel = 0;         // one texel in texture coordinates
    float shadowNormalOffset = 0;  // metres
    float shadowFadeStart = 0, shadowFadeLength = 1;
    /// What the camera sees: a large mesh's clusters outside it are skipped (see MeshClusters). May be null.
    const Frustum* frustum = nullptr;
  };
  struct Item {
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
    const MeshRenderer* renderer = nullptr;  // nullptr for terrain
    Vec3 centre;
    float radius = 0;
    float distance = 0;
    /// Metres from the eye beyond which none of it is drawn (a large mesh's far clusters); 0: no limit.
    float reach = 0;
  };
  struct Batch {
    std::shared_ptr<Mesh> mesh;
    std::vector<InstanceData> copies;
    bool cullBackFaces = true;
    float distance = 0;
  };

  MeshPass(MeshPrograms& programs, GpuMeshCache& meshes, RenderStats& stats)
      : programs_(programs), meshes_(meshes), stats_(stats) {}
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  /// Starts a camera's view; the items and batches drawn next use it.
  void begin(const View& view);
  void drawItems(const std::vector<Item>& items, bool transparent);
  void drawTerrain(const std::vector<Item>& pieces);
  void drawBatches(const std::vector<Batch>& batches);
  /// Draws the casters into the bound shadow map with the depth program (`viewProjection`: the sun's; a
  /// large caster's clusters outside it are skipped).
  void drawShadowCasters(const std::vector<Item>& items, const std::vector<Batch>& batches, const Mat4& viewProjection);
  /// The buffer instanced meshes read their copies from.
  unsigned instanceBuffer();

 private:
  GlProgram* use(const MeshVariant& variant);
  /// Sets what a mesh item's draw needs in `p` (its placement, colours, switches).
  void setItem(GlProgram& p, const Item& item, const MeshVariant& v);
  /// Index ranges of `gpu` to draw for `item` seen through `frustum` (all of it for a mesh without clusters):
  /// pairs of first index and count, neighbours merged; each with the sphere it covers.
  struct Range {
    int first = 0, count = 0;
    Vec3 centre;
    float radius = 0;
  };
  void rangesOf(const GpuMesh& gpu, const Item& item, const Frustum* frustum, std::vector<Range>& out) const;
  void setLamps(GlProgram& p, const int* picked, int count);
  MeshPrograms& programs_;
  GpuMeshCache& meshes_;
  RenderStats& stats_;
  View view_;
  GlProgram* current_ = nullptr;
  std::vector<GlProgram*> prepared_;
  std::vector<Range> ranges_;
  unsigned instanceBuffer_ = 0;
};

}  // namespace offroad
