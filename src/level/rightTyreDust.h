#pragma once
// A marker class with no fields and no behaviour (the game keeps it on the right wheel's dust).
#include "platform/core/Script.h"

namespace offroad {

class rightTyreDust : public Script {};

}  // namespace offroad
