/*
 * Builds the objects menu screens have in common and joins them by pointer, keeping nothing
 * between calls. Audio is built on menuMusic, whose object also gets the music controller, while
 * clicks get a source of their own so that they don't share the tune's clip and volume. The
 * loading screen uses the same landscape picture as the backdrop but leaves the call to
 * ensureMenuArt to backdropCanvas.
 */
#include "content/FrontEndParts.h"

#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "front/LoadingBar.h"
#include "front/musiccontroller.h"
#include "front/soundcontroller.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad::ui_parts {

using namespace menu_ui;

GameObject& menuCamera(Scene& s) {
  GameObject& camera = s.createObject("Main Camera");
  camera.tag = "MainCamera";
  Camera& c = camera.addComponent<Camera>();
  // The clear colour below replaces the sky as the background.
  c.clearsToSky = false;
  c.clearColor = {0.1f, 0.12f, 0.2f, 1};
  return camera;
}

GameObject& backdropCanvas(Scene& s) {
  menu_art::ensureMenuArt();
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
  menu_ui::icon(s, &canvas, "backdrop", menu_art::kLandscape, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white());
  // A shade over the lower half keeps light captions readable on the hills.
  menu_ui::icon(s, &canvas, "backdropShade", menu_art::kShadeDown, {0.5f, 1}, {0, 0}, {0, 420},
                Color::white());
  return canvas;
}

FrontEndAudio frontEndAudio(Scene& s, const std::string& musicName, const std::string& soundName) {
  FrontEndAudio out;
  GameObject& music = menuMusic(s, musicName).gameObject();
  music.addComponent<musiccontroller>();
  GameObject& sounds = s.createObject(soundName);
  AudioSource& player = sounds.addComponent<AudioSource>();
  sounds.addComponent<soundcontroller>();
  out.music = &music;
  out.sounds = &sounds;
  // No clip is set on this source; the click travels beside it in `click`, and the caller has to
  // pair the two, as screenAudio does.
  out.clickPlayer = &player;
  out.click = GameSounds::buttonClick();
  return out;
}

AudioSource& menuMusic(Scene& s, const std::string& name) {
  AudioSource& tune = s.createObject(name).addComponent<AudioSource>();
  tune.clip = GameSounds::menuMusic();
  tune.loop = true;
  tune.volume = 0.6f;
  tune.playOnAwake = true;
  return tune;
}

GameObject& loadingScreen(Scene& s, GameObject& canvas, const std::string& name, float seconds,
                          const std::string& tip) {
  GameObject& panel = ui::panel(s, &canvas, name, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white());
  panel.getComponent<Image>()->picture = menu_art::kLandscape;
  ui::panel(s, &panel, name + "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.02f, 0.03f, 0.05f, 0.55f})
      .getComponent<Image>()
      ->raycastTarget = false;
  text(s, &panel, name + "Title", "LOADING", {0.5f, 0.5f}, {0, -70}, {600, 70}, 56);
  // The full bar is 640 wide in a track of 652 by 30. With the fill starting 6 in and 18 high, a
  // margin of 6 stays on all four sides.
  const float width = 640;
  GameObject& track =
      card(s, &panel, name + "Track", {0.5f, 0.5f}, {0, 10}, {width + 12, 30}, {0.05f, 0.06f, 0.08f, 0.9f});
  GameObject& fill = ui::panel(s, &track, name + "Fill", {0, 0.5f}, {6, 0}, {0, 18}, palette::kAccent);
  fill.getComponent<Image>()->cornerRadius = 9;
  fill.getComponent<Image>()->raycastTarget = false;
  GameObject& percent =
      text(s, &panel, name + "Percent", "0%", {0.5f, 0.5f}, {0, 56}, {200, 34}, 26, palette::kMutedText);
  text(s, &panel, name + "Tip", tip, {0.5f, 1}, {0, -70}, {900, 34}, 24, palette::kMutedText);
  // The bar gets pointers to the fill and the percent text, both descendants of this panel, so
  // neither may be removed while the bar is in use.
  LoadingBar& bar = panel.addComponent<LoadingBar>();
  bar.seconds = seconds;
  bar.fill = fill.getComponent<UiElement>();
  bar.fullWidth = width;
  bar.percent = percent.getComponent<Text>();
  // Comes last, once the bar is fully wired; the caller must switch the panel on to show it.
  panel.setActive(false);
  return panel;
}

void accentStripe(Scene& s, GameObject& parent, Vec2 topLeft) {
  GameObject& stripe = ui::panel(s, &parent, "titleStripe", {0, 0}, topLeft, {120, 6}, palette::kAccent);
  // Makes `topLeft` the position of the stripe's own corner.
  stripe.getComponent<UiElement>()->pivot = {0, 0};
  stripe.getComponent<Image>()->raycastTarget = false;
}

}  // namespace offroad::ui_parts
