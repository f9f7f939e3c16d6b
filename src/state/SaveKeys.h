#pragma once
// Keys of the saved game record. Every script reads and writes the record directly by key; these are the
// keys, exact and case-sensitive.
#include <string>

namespace offroad::save_keys {

/// Integer: the player's cash balance.
inline constexpr const char* kEarnedCash = "EarnedCash";
/// Integer: vehicle code of the selected vehicle (110, 120, 130, 140, 150).
inline constexpr const char* kSelectedVehicle = "buss";
/// Text "On"/"Off": the main menu's sound and music switches.
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
/// Text "ON"/"OFF": the alternate main menu's own switches.
inline constexpr const char* kSoundStatus = "SoundStatus";
inline constexpr const char* kMusicStatus = "MusicStatus";
/// Text value of an ownership key that means owned.
inline constexpr const char* kSold = "Sold";

/// Ownership key of a store index: "items_" followed by the index in decimal.
inline std::string ownershipKey(int storeIndex) { return "items_" + std::to_string(storeIndex); }
/// Unlock key of a level number (2 to 11): "lvl" followed by the number.
inline std::string unlockKey(int levelNumber) { return "lvl" + std::to_string(levelNumber); }

}  // namespace offroad::save_keys
