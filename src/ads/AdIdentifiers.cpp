/*
 * Keeps the ad identifiers in one static, filled by position, so their order must match the
 * struct.
 */
#include "ads/AdIdentifiers.h"

namespace offroad {

const AdIdentifiers& adIdentifiers() {
  static const AdIdentifiers ids{
      "4861029375164820~7302948156",
      "4861029375164820/1538406279",
      "4861029375164820/9027361548",
      "4861029375164820/6614053892",
  };
  return ids;
}

}  // namespace offroad
