/*
 * Keeps the values in one function-local static, built on first use.
 */
#include "state/SharedRunValues.h"

namespace offroad {

SharedRunValues& runValues() {
  static SharedRunValues values;
  return values;
}

// Assigns into the same object, so addresses of its fields stay valid.
void resetRunValues() { runValues() = SharedRunValues{}; }

}  // namespace offroad
