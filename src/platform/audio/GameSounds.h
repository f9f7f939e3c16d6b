#pragma once
// The game's ready-made sounds, made once per process and shared (the same handle every call, from any
// thread). Each is a deferred clip (AudioClip::deferred): its samples are synthesized the first time
// something reads them, so building a scene costs no synthesis and a run without a sound device none at
// all; a game with sound prepares them all on a worker thread as it starts (all()). All are mono at
// AudioSynth::kSampleRate and deterministic: the same build makes the same samples.
//
// Loops join without a click and are meant to be played with `loop` set; the engine loops are tuned so
// that pitch 1 is a mid-range engine speed (pitch 0.75..1.75 covers idle to the red line), both at the
// same firing rate so the two can be crossfaded.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace offroad {

class GameSounds {
 public:
  // Loops.
  /// Engine under load: firing pulses with exhaust rasp.
  static AudioClipRef engineOn();
  /// Engine off the throttle: the same firing rate, muffled.
  static AudioClipRef engineOff();
  /// Wind rushing past, with slow gusts.
  static AudioClipRef wind();
  /// Brake squeal.
  static AudioClipRef brake();
  /// Tyres squealing on asphalt.
  static AudioClipRef asphaltSkid();
  /// Tyres tearing through grass: rustle and crackle.
  static AudioClipRef grassSkid();
  /// Tyres spinning through sand: gritty hiss.
  static AudioClipRef sandSkid();
  /// The menu tune: eight bars at 100 beats a minute (19.2 s).
  static AudioClipRef menuMusic();
  /// The levels' driving tune: sixteen bars at 124 beats a minute (31 s).
  static AudioClipRef levelMusic();

  // One-shots.
  /// Starter motor cranking, then the engine catching and settling (about 1.6 s).
  static AudioClipRef engineStart();
  /// Two gearbox clunks, to pick from at random.
  static const std::vector<AudioClipRef>& gearShifts();
  /// Three impacts, to pick from at random.
  static const std::vector<AudioClipRef>& crashes();
  /// UI button click.
  static AudioClipRef buttonClick();
  /// Coin pickup chime.
  static AudioClipRef coin();

  /// Every sound above, for preparing them ahead of their first play.
  static std::vector<AudioClipRef> all();
};

}  // namespace offroad
