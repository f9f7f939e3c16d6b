#pragma once
// The click rule of the menus and the store: a button plays its click only while the saved sound switch is
// not "Off" ("SoundStatus" not "OFF" in the alternate main menu). An absent key counts as not off; the test
// is exact and case-sensitive, so "off" lets the click play.
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"

namespace offroad::sound_switches {

inline bool clickAllowed(const SaveRecord& record) {
  return record.getString(save_keys::kSound) != "Off";
}
inline bool alternateClickAllowed(const SaveRecord& record) {
  return record.getString(save_keys::kSoundStatus) != "OFF";
}

}  // namespace offroad::sound_switches
