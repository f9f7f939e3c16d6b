#pragma once
// The landscape's things, made by code in low-poly vertex colours: trees, bushes, rocks, grass, fences and
// road-side posts. Each comes as levels of detail for MeshInstances (nearest first), in its own frame:
// origin on the ground at its foot, +y up. `seed` varies the shape so that neighbours differ; the same seed
// always gives the same shape.
#include <cstdint>
#include <vector>

#include "platform/scene/MeshInstances.h"

namespace offroad::scenery {

using Lods = std::vector<MeshInstances::Level>;

/// A conifer about 8 m tall: stacked cones of needles on a brown trunk.
Lods pineTree(uint32_t seed);
/// A broad-leaved tree about 7 m tall with a lumpy crown; `autumn` gives it orange and yellow leaves.
Lods broadleafTree(uint32_t seed, bool autumn = false);
/// A slender white-barked tree about 8 m tall.
Lods birchTree(uint32_t seed);
/// A palm about 7 m tall, its trunk bending, fronds drooping.
Lods palmTree(uint32_t seed);
/// A saguaro-like cactus about 3 m tall with two arms.
Lods cactus(uint32_t seed);
/// A round green bush about 1.2 m tall.
Lods bush(uint32_t seed);
/// A dry, twiggy desert bush about 0.8 m tall.
Lods dryBush(uint32_t seed);
/// A grey rock about 0.6 m across.
Lods rock(uint32_t seed);
/// A boulder about 2.5 m across, half sunk into the ground.
Lods boulder(uint32_t seed);
/// A tuft of tall grass about 0.5 m tall; `flowers` dots it with blooms.
Lods grassTuft(uint32_t seed, bool flowers = false);
/// A wooden fence post 1.2 m tall.
Lods fencePost();
/// A fence rail 1 m long along +z (scale it along z to span two posts), its middle at the origin.
Lods fenceRail();
/// A white road-edge marker post with a red reflector, 1 m tall.
Lods edgeMarker();

}  // namespace offroad::scenery
