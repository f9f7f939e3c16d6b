#pragma once
// Pieces every front-end screen shares: the camera, the canvas over the landscape backdrop, the music and
// sound players with their audio appliers, and the loading screen with its filling bar.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector.h"

namespace offroad {

class AudioSource;
class GameObject;
class Scene;

namespace ui_parts {

/// The screen's camera (tagged "MainCamera"), clearing to the dusk sky.
GameObject& menuCamera(Scene& scene);
/// The canvas, with the landscape picture stretched behind everything; UI goes under it.
GameObject& backdropCanvas(Scene& scene);

struct FrontEndAudio {
  /// The looping menu music: its AudioSource follows "Music" (musiccontroller).
  GameObject* music = nullptr;
  /// The sound player: its AudioSource follows "Sound" (soundcontroller) and plays the clicks.
  GameObject* sounds = nullptr;
  AudioSource* clickPlayer = nullptr;
  AudioClipRef click;
};
/// The music object `musicName` and the sound object `soundName`.
FrontEndAudio frontEndAudio(Scene& scene, const std::string& musicName, const std::string& soundName);
/// A screen's audio: frontEndAudio's "menumusic" and "soundStatus", with the click player and the click
/// handed to the screen script's `soundSource` and `buttonClick`, which its click rule plays.
template <class Screen>
FrontEndAudio screenAudio(Scene& scene, Screen& screen) {
  FrontEndAudio audio = frontEndAudio(scene, "menumusic", "soundStatus");
  screen.soundSource = audio.clickPlayer;
  screen.buttonClick = audio.click;
  return audio;
}
/// What a front-end screen opens with: its screen script, the audio handed to it and the canvas.
template <class Screen>
struct MenuScreen {
  Screen& script;
  FrontEndAudio audio;
  GameObject& canvas;
};
/// Opens a front-end screen: the camera, the screen script `Screen` on a new object `name`, its audio
/// (screenAudio) and the canvas over the backdrop, made in that order.
template <class Screen>
MenuScreen<Screen> menuScreen(Scene& scene, const std::string& name) {
  menuCamera(scene);
  Screen& script = scene.createObject(name).template addComponent<Screen>();
  FrontEndAudio audio = screenAudio(scene, script);
  return {script, audio, backdropCanvas(scene)};
}
/// The menu tune on a new object `name`: looping, playing from the start.
AudioSource& menuMusic(Scene& scene, const std::string& name);

/// A full-screen loading screen named `name` (switched off): the backdrop, "LOADING", a bar that fills over
/// `seconds` and a tip line.
GameObject& loadingScreen(Scene& scene, GameObject& canvas, const std::string& name, float seconds,
                          const std::string& tip);
/// A short accent-coloured stripe under a title.
void accentStripe(Scene& scene, GameObject& parent, Vec2 topLeft);

}  // namespace ui_parts
}  // namespace offroad
