/*
 * Builds the main menu as a stack of panels on one canvas: the menu, settings, more games, quit
 * and loading. The builders create the objects, store those to be shown or hidden in the
 * UiManager's handles, and bind buttons to it by handler name, so these names tie the layout to
 * the behaviour. The menu panel must come first, because the more-games panel copies its handle.
 * The separate settings screen comes last, because its opening button is placed on the settings
 * card made earlier.
 */
#include "content/MainMenuScene.h"

#include <cctype>
#include <string>

#include "ads/BannerClearance.h"
#include "content/FrontEndParts.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/SettingsPanel.h"
#include "content/UiBuilder.h"
#include "front/LoadingBar.h"
#include "front/ShareLinks.h"
#include "front/UiManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
using namespace menu_ui;
namespace art = menu_art;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 0};

std::string upper(std::string s) {
  // std::toupper is undefined for negative values other than EOF, so each char goes through
  // unsigned char first. It works byte by byte, so it cannot change the case of a letter that
  // takes several bytes in UTF-8.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void buildMenuPanel(Scene& s, GameObject& canvas, UiManager& m) {
  GameObject& panel = s.createObject("menupanel", &canvas);
  panel.addComponent<UiElement>().place(kCentre, {0, 0}, {0, 0});
  m.menupanel = panel;

  // The title, its line and stripe as one block from the letters' top down: back from the store the banner
  // asked for on Play is at the top left, and on a screen narrower than 16:9 it reaches lower than the
  // block, which then steps below it.
  GameObject& titleBlock = s.createObject("titleBlock", &panel);
  // The block ends at 104 + 136 = 240, 50 above Play at 290. Its children are placed relative to
  // it, so the title, line and stripe move together when it steps below the banner, while the
  // buttons stay where they are.
  titleBlock.addComponent<UiElement>().place(kTopLeft, {90, 104}, {620, 136});
  titleBlock.addComponent<BannerClearance>().sideways = false;
  text(s, &titleBlock, "title", upper(shareLinks().gameTitle), kTopLeft, {0, -14}, {620, 110}, 104,
       palette::kText, TextAlign::Left);
  text(s, &titleBlock, "subtitle", "Ten trails. Five off-road vehicles. One mountain.", kTopLeft, {2, 86},
       {620, 36}, 24, palette::kMutedText, TextAlign::Left);
  ui_parts::accentStripe(s, titleBlock, {2, 130});

  // Play covers 290 to 378 and SETTINGS starts 20 below it at 398. The narrower buttons then
  // repeat every 78, which is 64 of height and a gap of 14; a new one would go at 632.
  const Vec2 wide{380, 64};
  button(s, &panel, "playclick", "PLAY", art::kPlay, kTopLeft, {90, 290}, {380, 88}, m, "playclick");
  button(s, &panel, "settingclick", "SETTINGS", art::kGear, kTopLeft, {90, 398}, wide, m, "settingclick",
         ButtonStyle::Secondary);
  button(s, &panel, "moreyclick", "MORE GAMES", art::kGames, kTopLeft, {90, 476}, wide, m, "moreyclick",
         ButtonStyle::Secondary);
  button(s, &panel, "shareclick", "SHARE", art::kShare, kTopLeft, {90, 554}, wide, m, "shareclick",
         ButtonStyle::Secondary);
  button(s, &panel, "exitclick", "", art::kPower, {1, 0}, {-40, 40}, {64, 64}, m, "exitclick",
         ButtonStyle::Danger);
}

// One switch row of the settings: the indicator pair and the ON / OFF buttons. The "on" indicator is the
// speaker (or note) with the highlight behind ON; the "off" one the crossed picture with the highlight behind
// OFF. Built before the buttons, so the highlight lies under them.
void switchRow(Scene& s, GameObject& box, UiManager& m, float y, const std::string& caption,
               const char* onIcon, const char* offIcon, const std::string& onName, const std::string& offName,
               Handle<GameObject>& onField, Handle<GameObject>& offField, const std::string& onHandler,
               const std::string& offHandler) {
  // The strings serve twice: the caption and handler names also name the objects. The field
  // references are the UiManager's own handles, so filling them here is what lets it switch the
  // pair.
  GameObject& row = s.createObject(caption + "Row", &box);
  row.addComponent<UiElement>().place({0.5f, 0}, {0, y}, {680, 70});
  text(s, &row, caption + "Caption", upper(caption), {0, 0.5f}, {90, 0}, {200, 40}, 28, palette::kText,
       TextAlign::Left);
  // Buttons 110 wide at 170 and 290 leave a gap of 10. Each highlight is 10 larger than its
  // button, so the two highlights meet at 230 without overlapping.
  const Vec2 onAt{170, 0}, offAt{290, 0}, size{110, 56};
  auto indicator = [&](const std::string& name, const char* picture, Vec2 at) -> GameObject& {
    GameObject& o = s.createObject(name, &row);
    o.addComponent<UiElement>().place(kCentre, {0, 0}, {0, 0});
    icon(s, &o, name + "Icon", picture, {0, 0.5f}, {36, 0}, {52, 52});
    GameObject& ring =
        card(s, &o, name + "Highlight", kCentre, at, {size.x + 10, size.y + 10}, palette::kAccent);
    ring.getComponent<Image>()->raycastTarget = false;
    return o;
  };
  GameObject& on = indicator(onName, onIcon, onAt);
  GameObject& off = indicator(offName, offIcon, offAt);
  // The row starts in its ON look; both indicators exist, and showing one means hiding the other.
  off.setActive(false);
  onField = on;
  offField = off;
  button(s, &row, onHandler, "ON", "", kCentre, onAt, size, m, onHandler, ButtonStyle::Quiet);
  button(s, &row, offHandler, "OFF", "", kCentre, offAt, size, m, offHandler, ButtonStyle::Quiet);
}

// A control choice: a card-like button with its picture, and the veil that dims it while it is not chosen.
GameObject& controlChoice(Scene& s, GameObject& row, UiManager& m, const std::string& handler,
                          const std::string& caption, const char* picture, Vec2 at,
                          const std::string& veilName) {
  GameObject& b = plainButton(s, &row, handler, "", "", kCentre, at, {170, 120}, ButtonStyle::Quiet);
  // plainButton is given no handler, so the press has to be bound here.
  b.getComponent<Button>()->onClick.bind(m, handler);
  icon(s, &b, handler + "Icon", picture, {0.5f, 0}, {0, 14}, {62, 62});
  text(s, &b, handler + "Label", caption, {0.5f, 1}, {0, -10}, {160, 28}, 22);
  GameObject& veil = ui::panel(s, &b, veilName, kCentre, {0, 0}, {0, 0}, {0.05f, 0.06f, 0.08f, 0.62f});
  Image& v = *veil.getComponent<Image>();
  v.cornerRadius = 16;
  // The veil lies over the button, and the dimmed choice is the one the player needs to press to
  // change over, so the veil must let presses through.
  v.raycastTarget = false;
  return veil;
}

void buildSettingsPanel(Scene& s, GameObject& canvas, UiManager& m) {
  auto [panel, box] = dialog(s, canvas, "settingpanel", "setting", {780, 560}, "SETTINGS", 50);
  m.settingpanel = panel;
  closeButton(s, box, m, "crossSeting");

  // The switch rows are 70 high and start at 130 and 210, and the steering row fills 300 to 430.
  // That stays clear of DONE, whose top edge is at 560 - 36 - 64 = 460.
  switchRow(s, box, m, 130, "Sound", art::kSpeaker, art::kSpeakerOff, "soundON", "soundOFF", m.soundON,
            m.soundOFF, "clickSoundOn", "clickSoundOff");
  switchRow(s, box, m, 210, "Music", art::kMusic, art::kMusicOff, "musicON", "musicOFF", m.musicON,
            m.musicOFF, "clickmusicOn", "clickmusicOff");

  GameObject& controls = s.createObject("ControlsRow", &box);
  controls.addComponent<UiElement>().place({0.5f, 0}, {0, 300}, {680, 130});
  text(s, &controls, "ControlsCaption", "STEERING", {0, 0.5f}, {90, 0}, {200, 40}, 28, palette::kText,
       TextAlign::Left);
  // The menu lifts the veil of the player's steering choice when it starts; the arrows are the default.
  m.btnimage =
      controlChoice(s, controls, m, "SelectControl_buttons", "BUTTONS", art::kArrows, {85, 0}, "btnimage");
  m.streeingimage = controlChoice(s, controls, m, "SelectControl_Steering", "WHEEL", art::kSteering, {265, 0},
                                  "streeingimage");
  // Leaves BUTTONS undimmed and WHEEL veiled, so the panel agrees with the default before the menu
  // applies the player's choice.
  m.btnimage->setActive(false);

  // The lower left holds MORE SETTINGS, added with the settings screen (buildMainMenuScene).
  button(s, &box, "NoToSeting", "DONE", art::kCheck, {1, 1}, {-40, -36}, {220, 64}, m, "NoToSeting");
  // Hidden once its contents are built; the handle stored in m is the way to show it again.
  panel.setActive(false);
}

void buildQuitPanel(Scene& s, GameObject& canvas, UiManager& m) {
  auto [panel, box] = dialog(s, canvas, "quitpanel", "quit", {600, 320}, "EXIT GAME?");
  m.quitpanel = panel;
  text(s, &box, "quitText", "Your vehicles, cash and levels are saved.", {0.5f, 0}, {0, 130}, {540, 34}, 24,
       palette::kMutedText);
  // The answers are 220 wide and 260 apart, which leaves 40 between NO and YES.
  button(s, &box, "noclick", "NO", "", {0.5f, 1}, {-130, -50}, {220, 68}, m, "noclick",
         ButtonStyle::Secondary);
  button(s, &box, "yesclick", "YES", art::kPower, {0.5f, 1}, {130, -50}, {220, 68}, m, "yesclick",
         ButtonStyle::Danger);
  panel.setActive(false);
}

void buildMoreGamesPanel(Scene& s, GameObject& canvas, UiManager& m) {
  auto [panel, box] = dialog(s, canvas, "moregamePanle", "moreGames", {940, 580}, "MORE GAMES", 50);
  m.moregamePanle = panel;
  GameObject& close = closeButton(s, box, m, "exit_more_games");
  // The close control also closes the panel (the handler itself only clicks).
  Handle<GameObject> panelHandle(panel), menuHandle = m.menupanel;
  // This listener is added beside the one bound by closeButton and does not replace it. menuHandle
  // was copied from m.menupanel above, so it is empty if buildMenuPanel has not run yet. Each
  // handle is tested separately, so losing one panel does not stop the other from being switched.
  close.getComponent<Button>()->onClick.add(panel, [panelHandle, menuHandle] {
    if (GameObject* p = panelHandle.get()) p->setActive(false);
    if (GameObject* menu = menuHandle.get()) menu->setActive(true);
  });

  // The colours, the pictures and promoTitles share the index i, so all three need an entry for
  // each of the six tiles.
  const Color tints[] = {{0.85f, 0.35f, 0.2f, 1}, {0.9f, 0.65f, 0.2f, 1}, {0.35f, 0.6f, 0.9f, 1},
                         {0.4f, 0.7f, 0.3f, 1},   {0.8f, 0.3f, 0.5f, 1},  {0.45f, 0.45f, 0.8f, 1}};
  const char* pictures[] = {art::kFlag, art::kStar, art::kSteering, art::kPlay, art::kGames, art::kLink};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "promoLink" + std::to_string(i + 1);
    // Three tiles to a row: i = 4 gives i % 3 = 1 and i / 3 = 1, so x = -280 + 280 = 0 and y = 140
    // + 160 = 300, the middle of the second row.
    const float x = -280.f + 280.f * static_cast<float>(i % 3), y = 140.f + 160.f * static_cast<float>(i / 3);
    GameObject& tile = plainButton(s, &box, name, "", "", {0.5f, 0}, {x, y}, {250, 140}, ButtonStyle::Quiet);
    // The object name is also the handler name, promoLink1 to promoLink6, so renaming a tile
    // changes what it is bound to.
    tile.getComponent<Button>()->onClick.bind(m, name);
    GameObject& tileArt = card(s, &tile, name + "Art", {0, 0.5f}, {16, 0}, {96, 96}, tints[i]);
    // The picture card covers part of the tile and would otherwise take the presses that land on
    // it.
    tileArt.getComponent<Image>()->raycastTarget = false;
    icon(s, &tileArt, name + "Icon", pictures[i], kCentre, {0, 0}, {56, 56});
    text(s, &tile, name + "Title", shareLinks().promoTitles[static_cast<size_t>(i)], {0, 0.5f}, {124, -12},
         {120, 60}, 22, palette::kText, TextAlign::Left);
    text(s, &tile, name + "Store", "FREE", {0, 0.5f}, {124, 30}, {120, 24}, 18, palette::kGood,
         TextAlign::Left);
  }
  button(s, &box, "Clik_to_more_games", "SEE ALL GAMES", art::kGames, {0.5f, 1}, {0, -40}, {340, 64}, m,
         "Clik_to_more_games");
  panel.setActive(false);
}

void buildLoadingPanel(Scene& s, GameObject& canvas, UiManager& m) {
  // The duration is the UiManager's own constant, so changing the delay there reaches the loading
  // screen too.
  GameObject& panel = ui_parts::loadingScreen(s, canvas, "loadingpanel", UiManager::kLoadDelaySeconds,
                                              "Tip: pass checkpoints to win back time on the clock.");
  m.loadingpanel = panel;
}

}  // namespace

void buildMainMenuScene(Scene& s) {
  art::ensureMenuArt();
  auto [m, audio, canvas] = ui_parts::menuScreen<UiManager>(s, "UiManager");
  m.menumusic = audio.music;
  m.soundStatus = audio.sounds;

  // Later children lie over earlier ones, so the dialogs follow the menu and the loading panel
  // follows the dialogs.
  buildMenuPanel(s, canvas, m);
  buildSettingsPanel(s, canvas, m);
  buildMoreGamesPanel(s, canvas, m);
  buildQuitPanel(s, canvas, m);
  buildLoadingPanel(s, canvas, m);
  // Volumes, driving feel, bindings and graphics: a screen of its own over the menu, opened from the settings
  // card's lower left.
  SettingsMenu& more = offroad::buildSettingsPanel(s, canvas);
  // The lookup result is used directly, so the settings card must already exist under this exact
  // name. Its panel has been switched off by now, so the search has to reach inactive objects. The
  // offroad:: prefix above picks the settings screen's builder, not the three-argument function of
  // the same name in this file.
  styleButton(moreSettingsButton(s, *s.find("settingCard", true), more, {0, 1}, {40, -36}, {280, 64}),
              ButtonStyle::Secondary);
}

}  // namespace offroad
