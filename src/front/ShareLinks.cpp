/*
 * Builds the set of links on the first call and gives every caller a reference to that same
 * constant object, so nothing is copied.
 */
#include "front/ShareLinks.h"

namespace offroad {

const ShareLinks& shareLinks() {
  // promoLinks and promoTitles are paired by position: entry 0 of both is Mountain Truck, so
  // reorder them together.
  static const ShareLinks links{
      "Offroad",
      "https://store.offroad-game.example/apps/offroad",
      "https://store.offroad-game.example/developer/offroad-studio",
      {"https://store.offroad-game.example/apps/mountain-truck",
       "https://store.offroad-game.example/apps/desert-rally",
       "https://store.offroad-game.example/apps/snow-plough",
       "https://store.offroad-game.example/apps/tractor-farm",
       "https://store.offroad-game.example/apps/city-bus",
       "https://store.offroad-game.example/apps/cargo-train"},
      {"Mountain Truck", "Desert Rally", "Snow Plough", "Tractor Farm", "City Bus", "Cargo Train"},
  };
  return links;
}

}  // namespace offroad
