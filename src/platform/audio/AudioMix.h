#pragma once
// What the game wants heard at the end of one frame: where the listener is and every voice that sounds.
// AudioSystem builds it from the scene's sources; an AudioDevice makes its output match it.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector.h"

namespace offroad {

/// The listener's placement in world space (x right, y up, z forward); directions are unit vectors.
struct ListenerPose {
  Vec3 position;
  Vec3 forward = Vec3::forward();
  Vec3 up = Vec3::up();
};

/// One sounding clip: a source's main clip or one of its one-shots.
struct VoiceState {
  /// Stable while the voice sounds; every play() or one-shot gets a new one.
  uint64_t id = 0;
  AudioClipRef clip;
  /// Position in the clip, seconds at pitch 1 (the game's clock for this voice).
  double time = 0;
  /// Changes whenever the game moved the voice's position itself; the device then jumps to `time`.
  unsigned seekCount = 0;
  /// Final loudness 0..1: volume × one-shot scale × mute × distance attenuation.
  float gain = 1;
  /// Playback rate, > 0 (a halted voice is `paused` instead).
  float pitch = 1;
  bool loop = false;
  /// Positioned in the world and panned by direction; otherwise heard at the listener.
  bool spatial = false;
  /// World position of the source (spatial voices only).
  Vec3 position;
  /// Holds its place without sounding (paused source, or pitch 0).
  bool paused = false;
};

struct AudioMix {
  ListenerPose listener;
  std::vector<VoiceState> voices;
};

}  // namespace offroad
