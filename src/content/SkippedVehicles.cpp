/*
 * Keeps a count and only the first error, so every add and note must come before tellPlayer, which
 * makes its single notice from the two.
 */
#include "content/SkippedVehicles.h"

#include "platform/core/Log.h"

namespace offroad {

void SkippedVehicles::add(const std::string& error) {
  log_.error("content: vehicle skipped: " + error);
  note(error);
}

void SkippedVehicles::note(const std::string& error) {
  if (count_++ == 0) first_ = error;
}

void SkippedVehicles::tellPlayer() const {
  if (count_ == 0) return;
  std::string text = "A vehicle was left out: " + first_;
  // The first error is part of count_, so three skipped vehicles read "and 2 more".
  if (count_ > 1) text += " (and " + std::to_string(count_ - 1) + " more, in the log)";
  log_.notice(text);
}

}  // namespace offroad
