#include "level/SmoothCamera2DNew.h"

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<SmoothCamera2DNew> kRegistration("SmoothCamera2DNew",
                                                         [](ClassBuilder<SmoothCamera2DNew>& c) {
                                                           c.field("dampTime", &SmoothCamera2D::dampTime);
                                                           c.field("x", &SmoothCamera2D::x);
                                                           c.field("y", &SmoothCamera2D::y);
                                                           c.field("z", &SmoothCamera2D::z);
                                                         });
}  // namespace

}  // namespace offroad
