#pragma once
// Draws particle emitters as camera-facing soft discs, farthest first, after the opaque world.
#include <string>
#include <vector>

#include "platform/render/FrameLighting.h"
#include "platform/render/GlProgram.h"
#include "platform/render/StreamVertexBuffer.h"

namespace offroad {

class ParticleEmitter;
class Transform;

class ParticleRenderer {
 public:
  bool init(std::string& error);
  /// Draws the emitters seen by a camera at `cameraPosition` turned by `cameraRotation`; returns the number of
  /// particles drawn.
  int draw(const std::vector<const ParticleEmitter*>& emitters, const Mat4& viewProjection, const Vec3& cameraPosition,
           const Quat& cameraRotation, const FrameLighting& lighting);

 private:
  struct Vertex {
    Vec3 position;
    Color color;
    Vec2 uv;
  };
  GlProgram program_;
  StreamVertexBuffer buffer_;
  std::vector<Vertex> vertices_;
};

}  // namespace offroad
