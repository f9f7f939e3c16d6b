/*
 * Fills three labels from the active scene's reward, the shared countdown and the saved cash, then
 * stacks the rows that have something to show. Each opening computes texts and positions afresh
 * from firstRowY, so nothing depends on where the rows stood before.
 */
#include "level/LevelCompleteSummary.h"

#include <algorithm>
#include <cmath>

#include "level/Timer2.h"
#include "level/UiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "state/SaveKeys.h"
#include "state/SharedRunValues.h"

namespace offroad {

std::string LevelCompleteSummary::clock(float seconds) {
  const float left = std::max(0.f, seconds);
  // Both parts round down: 65.9 seconds gives minutes 1 and rest 5, so "01:05".
  const int minutes = static_cast<int>(std::floor(left / 60));
  const int rest = static_cast<int>(std::floor(left - 60.f * static_cast<float>(minutes)));
  return Timer2::twoDigits(minutes) + ":" + Timer2::twoDigits(rest);
}

void LevelCompleteSummary::onEnable() {
  Engine& e = engine();
  const UiController::Reward reward = UiController::rewardFor(e.scenes().activeName());
  const Timer2* timer = runValues().timerInstance.get();
  if (Text* t = rewardText.get()) t->text = "+" + std::to_string(reward.cash);
  if (Text* t = timeLeftText.get()) t->text = timer ? clock(timer->CurrentTime) : std::string();
  if (Text* t = cashText.get()) t->text = std::to_string(e.save().getInt(save_keys::kEarnedCash));

  float y = firstRowY;
  const std::pair<Handle<GameObject>*, bool> rows[] = {
      {&rewardRow, reward.cash > 0}, {&timeLeftRow, timer != nullptr}, {&cashRow, true}};
  for (const auto& [row, shown] : rows) {
    GameObject* o = row->get();
    if (!o) continue;
    o->setActive(shown);
    // Only a shown row moves y on. With the defaults 0 and 56 and no reward, the time row sits at
    // 0 and the cash row at 56.
    if (!shown) continue;
    if (auto* element = o->getComponent<UiElement>()) element->offset.y = y;
    y += rowSpacing;
  }
}

namespace {
const ClassRegistration<LevelCompleteSummary> kRegistration("LevelCompleteSummary",
                                                            [](ClassBuilder<LevelCompleteSummary>&) {});
}  // namespace

}  // namespace offroad
