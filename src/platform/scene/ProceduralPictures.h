#pragma once
// Pictures the renderer makes by code instead of loading: the terrain's detail texture and the cloud
// layer. Both tile without seams (their noise repeats across the picture's width and height).
#include "platform/scene/Picture.h"

namespace offroad {

class ProceduralPictures {
 public:
  /// The ground's fine detail, one grey level per layer around 0.5: r grass (blades and tufts), g dirt
  /// (pebbles), b sand (wind ripples), a rock (cracks). `size` pixels square (at least 16).
  static Picture terrainDetail(int size = 256);
  /// Cloud density 0..1 in r, g and b (alpha 1): soft heaps with clear gaps between them. `size` pixels square.
  static Picture clouds(int size = 256);
};

}  // namespace offroad
