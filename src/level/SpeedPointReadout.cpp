/*
 * Copies the shared count into the label on every update, so code that changes the count need not
 * notify the label.
 */
#include "level/SpeedPointReadout.h"

#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad {

void SpeedPointReadout::update() {
  if (Text* t = label.get()) t->text = " " + std::to_string(runValues().countspeedpoint);
}

namespace {
const ClassRegistration<SpeedPointReadout> kRegistration("SpeedPointReadout",
                                                         [](ClassBuilder<SpeedPointReadout>&) {});
}  // namespace

}  // namespace offroad
