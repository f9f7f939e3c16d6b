// Level items' looks: the gantries' far looks keep their outline in fewer triangles.
#include <gtest/gtest.h>

#include "content/prefabs/ItemModels.h"

using namespace offroad;

namespace {

TEST(ItemModels, TheGantriesFarLooksKeepTheirOutlineInFarFewerTriangles) {
  const struct {
    const char* what;
    Mesh near, far;
  } gantries[] = {
      {"speed gate", item_models::speedGate(10, 6), item_models::speedGate(10, 6, true)},
      {"finish", item_models::finishArch(14, 6), item_models::finishArch(14, 6, true)},
  };
  for (const auto& g : gantries) {
    SCOPED_TRACE(g.what);
    std::string why;
    ASSERT_TRUE(g.far.isDrawable(&why)) << why;
    EXPECT_LT((g.far.bounds().min() - g.near.bounds().min()).length(), 0.02f);
    EXPECT_LT((g.far.bounds().max() - g.near.bounds().max()).length(), 0.02f);
    // The thin braces are most of a lattice's triangles.
    EXPECT_LT(g.far.triangleCount() * 2, g.near.triangleCount());
  }
}

}  // namespace
