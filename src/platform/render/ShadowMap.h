#pragma once
// The sun's shadow map: a square depth texture drawn from the sun (see ShadowFit) and read back with depth
// comparison and filtering, so one lookup gives a softened lit share 0..1. Needs a current GL context.
namespace offroad {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Makes the map `size` texels square (or keeps it when it already is). False when the driver refuses it;
  /// shadows are then left out.
  bool prepare(int size);
  /// Binds the map's framebuffer with its whole viewport and clears it, ready for the casters.
  void beginDrawing() const;
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void release();
  unsigned framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
  bool broken_ = false;
};

}  // namespace offroad
