/*
 * Adds up frame time since the object was enabled and redraws bar and label from that one sum, so
 * the two always agree.
 */
#include "front/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
const ClassRegistration<LoadingBar> kRegistration("LoadingBar", [](ClassBuilder<LoadingBar>& c) {
  c.field("seconds", &LoadingBar::seconds);
  c.readOnly<float>("progress", [](const LoadingBar& b) { return b.progress(); });
});
}  // namespace

float LoadingBar::progress() const {
  // Zero or negative seconds count as full, which also avoids the division.
  return seconds > 0 ? std::clamp(elapsed_ / seconds, 0.f, 1.f) : 1.f;
}

void LoadingBar::onEnable() {
  elapsed_ = 0;
  apply();
}

void LoadingBar::update() {
  elapsed_ += engine().time().deltaTime();
  apply();
}

void LoadingBar::apply() {
  const float p = progress();
  if (UiElement* f = fill.get()) f->size.x = fullWidth * p;
  // Rounded down, so 2.27 of 5 s shows 45% and 100% appears only when full.
  if (Text* t = percent.get()) t->text = std::to_string(static_cast<int>(std::floor(p * 100))) + "%";
}

}  // namespace offroad
