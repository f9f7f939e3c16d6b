#pragma once
// A sound player on a scene object: one main clip (played once or looping) and any number of one-shots
// layered on top. Its playing state is the game's own clock, kept right without any sound device:
// scripts may rely on isPlaying() turning false once a clip has played out.
//
// Clocks run on unscaled frame time (as a real device plays), at the source's pitch, and advance at the end
// of every frame; a sound asked for during a frame starts at the end of that frame. Switching the source
// or its object off stops it; removing it silences it at the end of the frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace offroad {

struct VoiceState;

class AudioSource : public Behaviour {
 public:
  /// The main clip; a change takes effect at the next play().
  AudioClipRef clip;
  /// The main clip starts again from its beginning when it ends, until stopped.
  bool loop = false;
  /// Loudness 0..1 (values outside are clamped when heard); applies to one-shots too.
  float volume = 1;
  /// Playback rate: 1 as recorded, 2 an octave up and twice as fast; 0 halts the sound (silent, clock
  /// stopped). Negative values count as 0.
  float pitch = 1;
  /// Silent while set; clocks keep running.
  bool mute = false;
  /// Heard from the object's world position, fading with distance from the listener and panned by
  /// direction; otherwise heard at the listener at full loudness.
  bool spatial = false;
  /// Spatial sources are at full loudness within this distance of the listener, world units (> 0).
  float minDistance = 1;
  /// Beyond this distance a spatial source fades no further, world units (>= minDistance).
  float maxDistance = 500;
  /// Starts the main clip when the source first takes part in a frame, and whenever it is switched back on.
  bool playOnAwake = false;

  /// Plays the main clip from its beginning, replacing what the main clip was playing; resumes paused
  /// one-shots. Nothing happens without a clip or while the source is switched off.
  void play();
  /// Stops the main clip and every one-shot.
  void stop();
  /// Holds every sound of this source where it is; unPause() (or play()) carries on.
  void pause();
  void unPause();
  /// The main clip or a one-shot is sounding (paused counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Position in the main clip, seconds (0 when it is not playing).
  float time() const;
  /// Moves the playing or paused main clip to `seconds` (clamped into the clip); ignored otherwise.
  void setTime(float seconds);
  /// Plays `oneShotClip` once over whatever the source plays, at volume × volumeScale (volumeScale 0..1).
  /// Leaves `clip` as it is and resumes a paused source. Nothing happens without a clip or while the source
  /// is switched off.
  void playOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1);

  /// Distance factor 0..1 for a spatial source `distance` units from the listener: 1 within minDistance,
  /// then minDistance ÷ distance, held at its maxDistance value beyond that.
  float attenuationAt(float distance) const;

  // Engine side (AudioScene and AudioSystem).
  /// End of a frame of `seconds` unscaled time: advances the clocks and drops finished sounds.
  void endFrame(float seconds);
  /// Appends this source's sounding voices (gain before distance attenuation) to `out`.
  void collectVoices(std::vector<VoiceState>& out) const;

  void onAttached() override;
  void onHierarchyActiveChanged(bool active) override;
  void onRemoved() override;

 protected:
  void onEnabledChanged(bool nowActive) override;

 private:
  struct Voice {
    uint64_t id = 0;
    AudioClipRef clip;
    double time = 0;
    float volumeScale = 1;
    unsigned seekCount = 0;
    /// Started in this frame: its clock starts at the end of the frame.
    bool fresh = true;
  };
  static Voice makeVoice(const AudioClipRef& c, float volumeScale);
  bool canPlay() const;
  float effectivePitch() const { return pitch > 0 ? pitch : 0; }

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool awakeHandled_ = false;
};

}  // namespace offroad
