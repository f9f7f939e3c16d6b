/*
 * Paints two tiling textures pixel by pixel from noise with fixed seeds, so the same size gives
 * the same picture each time. In each noise call the last argument matches the factor on the
 * coordinates; changing one without the other breaks the seam.
 */
#include "platform/scene/ProceduralPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/math/GradientNoise.h"
#include "platform/math/MathUtil.h"

namespace offroad {

Picture ProceduralPictures::terrainDetail(int size) {
  size = std::max(size, 16);
  Picture p(size, size);
  const GradientNoise grass(11), dirt(23), sand(37), rock(41), pebbles(53);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // u and v stop one pixel short of 1, the place where the next tile's 0 follows.
      const float u = x / s, v = y / s;
      // Grass: fine blades over tufts.
      const float blades = grass.fractal(u * 32, v * 32, 2, 0.5f, 32);
      const float tufts = grass.at(u * 8, v * 8, 8);
      const float g = 0.5f + 0.32f * blades + 0.18f * tufts;
      // Dirt: lumps with small dark and light pebbles.
      const float lumps = dirt.fractal(u * 16, v * 16, 3, 0.55f, 16);
      const float stone = pebbles.at(u * 48, v * 48, 48);
      const float d = 0.5f + 0.25f * lumps + (stone > 0.55f ? 0.3f : stone < -0.6f ? -0.25f : 0.f);
      // Sand: ripples along x, bent by slow noise.
      const float bend = sand.at(u * 4, v * 4, 4);
      // The 24 is a whole number of waves over the height, so the ripples meet at the top and
      // bottom edges.
      const float ripple = std::sin((v * 24 + bend * 1.5f) * 2 * kPi);
      const float b = 0.5f + 0.16f * ripple + 0.14f * sand.fractal(u * 24, v * 24, 2, 0.5f, 24);
      // Rock: ridges (cracks where the noise crosses zero) over a coarse grain.
      const float ridge = 1 - std::fabs(rock.fractal(u * 8, v * 8, 4, 0.5f, 8));
      // Squaring narrows the bright ridges: a ridge of 1 adds 0.175, while one of 0.5 takes away
      // 0.0875.
      const float a = 0.5f + 0.35f * (ridge * ridge - 0.5f) + 0.12f * rock.at(u * 64, v * 64, 64);
      p.setPixel(x, y, {clamp01(g), clamp01(d), clamp01(b), clamp01(a)});
    }
  return p;
}

Picture ProceduralPictures::clouds(int size) {
  size = std::max(size, 16);
  Picture p(size, size);
  const GradientNoise noise(97);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float n = noise.fractal(x / s * 4, y / s * 4, 5, 0.5f, 4);
      // Noise of 0 gives 0.5; beyond about 0.56 either way the density saturates to full cloud or
      // clear sky.
      const float density = clamp01(0.5f + 0.9f * n);
      p.setPixel(x, y, {density, density, density, 1});
    }
  return p;
}

}  // namespace offroad
