/*
 * Reads the cause and detail from the shared UiController as the panel opens and lets runEndWords
 * turn them into a title and a line. Without a controller it falls back to Unknown and 0, so the
 * labels are still written.
 */
#include "level/LevelFailedSummary.h"

#include "level/RunEndCause.h"
#include "level/UiController.h"
#include "level/playerController1.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad {

void LevelFailedSummary::onEnable() {
  const UiController* controller = runValues().uiinstance.get();
  const RunEndCause cause = controller ? controller->runEndCause : RunEndCause::Unknown;
  const int detail = controller ? controller->runEndDetail : 0;
  const RunEndWords words = runEndWords(cause, detail, playerController1::kLevel7Coins);
  if (Text* t = causeTitle.get()) t->text = words.title;
  if (Text* t = causeLine.get()) t->text = words.line;
  // The enum's value is the picture index, so reordering RunEndCause would need the same change in
  // causePictures.
  const size_t index = static_cast<size_t>(cause);
  if (Image* i = causeIcon.get(); i && index < causePictures.size()) i->picture = causePictures[index];
}

namespace {
const ClassRegistration<LevelFailedSummary> kRegistration("LevelFailedSummary",
                                                          [](ClassBuilder<LevelFailedSummary>&) {});
}  // namespace

}  // namespace offroad
