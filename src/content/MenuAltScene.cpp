/*
 * Builds a second, smaller menu with one MenuControler behind its buttons. The camera, controller,
 * audio and canvas are made one by one, and the controller's picture, sound and panel fields are
 * filled along the way. Buttons call the controller by handler name. The two round switches also
 * hand it their objects, so that it can change the picture they show.
 */
#include "content/MenuAltScene.h"

#include "content/FrontEndParts.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "front/MenuControler.h"
#include "front/ShareLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
using namespace menu_ui;
namespace art = menu_art;

constexpr Vec2 kCentre{0.5f, 0.5f};

// A round switch: a face card and, over it, the button whose picture the menu changes.
GameObject& pictureSwitch(Scene& s, GameObject& parent, const std::string& name, const char* picture, Vec2 at,
                          MenuControler& menu, const std::string& handler, const std::string& caption) {
  // A corner radius of 60 on a 120 x 120 card makes a circle. The face takes no presses, so the
  // area that responds is the 72 x 72 picture in the middle.
  GameObject& face = card(s, &parent, name + "Face", kCentre, at, {120, 120}, {0.16f, 0.19f, 0.25f, 1});
  face.getComponent<Image>()->cornerRadius = 60;
  face.getComponent<Image>()->raycastTarget = false;
  // Picture and button share one object, so the object returned is both what is pressed and what
  // the controller redraws.
  GameObject& b = ui::panel(s, &parent, name, kCentre, at, {72, 72}, palette::kText);
  b.getComponent<Image>()->picture = picture;
  b.addComponent<Button>().onClick.bind(menu, handler);
  // Centred 88 below the switch and 30 high, the caption starts at 73, clear of the face's edge at
  // 60.
  text(s, &parent, name + "Caption", caption, kCentre, {at.x, at.y + 88}, {200, 30}, 24, palette::kMutedText);
  return b;
}

}  // namespace

void buildMenuAltScene(Scene& s) {
  art::ensureMenuArt();
  ui_parts::menuCamera(s);
  GameObject& controller = s.createObject("MenuControler");
  MenuControler& m = controller.addComponent<MenuControler>();
  // The controller gets both pictures of each pair to swap between; the switches below are built
  // showing the "on" ones.
  m.SoundOn = art::kSpeaker;
  m.SoundOff = art::kSpeakerOff;
  m.MusicOn = art::kMusic;
  m.MusicOff = art::kMusicOff;

  // This menu's audio follows its own switches only, so it carries no audio appliers.
  m.MusicSource = ui_parts::menuMusic(s, "MusicSource");
  m.SoundSource = s.createObject("SoundSource").addComponent<AudioSource>();
  m.buttonClick = GameSounds::buttonClick();

  GameObject& canvas = ui_parts::backdropCanvas(s);
  GameObject& main = s.createObject("MainMenu", &canvas);
  main.addComponent<UiElement>().place(kCentre, {0, 0}, {0, 0});
  // The title and buttons are children of this object, so the controller can hide or show them all
  // through one handle.
  m.MainMenu = main;
  text(s, &main, "title", "OFFROAD", {0.5f, 0}, {0, 110}, {800, 120}, 110);
  text(s, &main, "subtitle", "Take the long way up.", {0.5f, 0}, {0, 222}, {800, 36}, 26,
       palette::kMutedText);
  button(s, &main, "Play", "PLAY", art::kPlay, kCentre, {0, 70}, {380, 92}, m, "Play");
  const Vec2 small{84, 84};
  // Four buttons 84 wide at steps of 100 leave gaps of 16, and -150, -50, 50 and 150 keep the row
  // centred.
  button(s, &main, "Settings", "", art::kGear, {0.5f, 1}, {-150, -60}, small, m, "Settings",
         ButtonStyle::Secondary);
  button(s, &main, "ShareMethod", "", art::kShare, {0.5f, 1}, {-50, -60}, small, m, "ShareMethod",
         ButtonStyle::Secondary);
  button(s, &main, "MoreMethod", "", art::kGames, {0.5f, 1}, {50, -60}, small, m, "MoreMethod",
         ButtonStyle::Secondary);
  button(s, &main, "QuitMethod", "", art::kPower, {0.5f, 1}, {150, -60}, small, m, "QuitMethod",
         ButtonStyle::Danger);

  auto [settings, box] = dialog(s, canvas, "SettingsPanel", "settings", {640, 420}, "SETTINGS", 56);
  m.SettingsPanel = settings;
  // The offsets of -110 and 110 leave 220 between centres, so the two 120-wide faces stand 100
  // apart.
  m.SoundBtn = pictureSwitch(s, box, "SoundBtn", art::kSpeaker, {-110, -34}, m, "SoundChange", "SOUND");
  m.MusicBtn = pictureSwitch(s, box, "MusicBtn", art::kMusic, {110, -34}, m, "MusicChange", "MUSIC");
  button(s, &box, "SettingsBack", "BACK", art::kBack, {0.5f, 1}, {0, -40}, {220, 64}, m, "SettingsBack");

  auto [quit, quitBox] = dialog(s, canvas, "QuitPanel", "quit", {600, 300}, "EXIT GAME?", 64);
  m.QuitPanel = quit;
  button(s, &quitBox, "QuitNo", "NO", "", {0.5f, 1}, {-130, -50}, {220, 68}, m, "QuitNo",
         ButtonStyle::Secondary);
  button(s, &quitBox, "QuitYes", "YES", art::kPower, {0.5f, 1}, {130, -50}, {220, 68}, m, "QuitYes",
         ButtonStyle::Danger);

  // Built last so that it lies over the menu and both dialogs; its duration is the controller's
  // own delay constant, so there is one value to change.
  m.loadingpanel = ui_parts::loadingScreen(s, canvas, "loadingpanel", MenuControler::kLoadDelaySeconds,
                                           "Tip: the sound switch here is this menu's own.");
}

}  // namespace offroad
