#pragma once
// The rule both audio appliers follow: a saved switch of exactly "On" gives volume 1, "Off" volume 0, any
// other value leaves the volume as it is.
#include <string>

namespace offroad {

class AudioSource;

namespace audio_switch {
/// Applies `value` to `source` (which may be null: then nothing happens).
void apply(AudioSource* source, const std::string& value);
}  // namespace audio_switch

}  // namespace offroad
