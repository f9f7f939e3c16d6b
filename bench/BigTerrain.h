#pragma once
// A level the size of the game's largest: a 4096 m square terrain of 1025 x 1025 samples (4 m apart), with
// 80 m of relief in rolling hills, centred on the origin.
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad::bench {

inline void buildBigTerrain(Scene& s) {
  GameObject& o = s.createObject("Terrain");
  o.transform().setPosition({-2048, 0, -2048});
  const int n = 1025;
  TerrainData d = TerrainData::flat(n, {4096, 80, 4096});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float wx = 4.f * static_cast<float>(x), wz = 4.f * static_cast<float>(z);
      const float h = 40 + 18 * std::sin(wx / 211) * std::cos(wz / 173) + 9 * std::sin(wx / 67 + wz / 89);
      d.setHeight(x, z, h / 80);
    }
  o.addComponent<Terrain>().setData(std::move(d));
  o.addComponent<TerrainCollider>();
}

}  // namespace offroad::bench
