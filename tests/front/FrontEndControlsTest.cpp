// Every handler of the menus, level selection and the store sits on a control of the scene, named as the
// scenario scripts address it, and the control is visible where the player needs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "front/FrontTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

using namespace offroad;
using offroad::testing::GameScreens;

namespace {

// Checks the wiring between the front-end scenes' buttons and the script handlers behind them. A
// Binding pairs an object name with a "Class.method" string, and expectBound opens a scene and
// looks for that string among the calls the button's onClick describes. The last two tests go
// further: they invoke buttons or press a key, then read from the scene which panels are active
// and which button holds the focus. Each opened scene gets a GameScreens of its own, so no panel,
// record or focus carries over from one check to the next.
struct Binding {
  const char* object;
  const char* call;  // "Class.method"
};

// An ASSERT in here returns from this helper only. A missing object or button therefore skips the
// remaining bindings of that scene, while the calling test goes on to its next expectBound.
void expectBound(const char* scene, std::initializer_list<Binding> bindings) {
  GameScreens s;
  s.open(scene);
  for (const Binding& b : bindings) {
    GameObject* o = s.f.scene().find(b.object, true);
    ASSERT_NE(o, nullptr) << scene << ": no object " << b.object;
    Button* button = o->getComponent<Button>();
    ASSERT_NE(button, nullptr) << scene << ": " << b.object << " is no button";
    const auto calls = button->onClick.describe();
    // Membership is tested, not equality, because a button may carry several calls. WatchVideo in
    // the store is listed twice for that reason, and both of its handlers must be found on the one
    // button.
    EXPECT_NE(std::find(calls.begin(), calls.end(), b.call), calls.end()) << scene << ": " << b.object;
  }
}

TEST(FrontEndControlsTest, MainMenuHandlersAreOnButtonsNamedAfterThem) {
  expectBound("mainMenu", {{"playclick", "UiManager.playclick"},
                           {"settingclick", "UiManager.settingclick"},
                           {"crossSeting", "UiManager.crossSeting"},
                           {"NoToSeting", "UiManager.NoToSeting"},
                           {"shareclick", "UiManager.shareclick"},
                           {"moreyclick", "UiManager.moreyclick"},
                           {"Clik_to_more_games", "UiManager.Clik_to_more_games"},
                           {"exit_more_games", "UiManager.exit_more_games"},
                           {"exitclick", "UiManager.exitclick"},
                           {"yesclick", "UiManager.yesclick"},
                           {"noclick", "UiManager.noclick"},
                           {"clickSoundOff", "UiManager.clickSoundOff"},
                           {"clickSoundOn", "UiManager.clickSoundOn"},
                           {"clickmusicOff", "UiManager.clickmusicOff"},
                           {"clickmusicOn", "UiManager.clickmusicOn"},
                           {"SelectControl_buttons", "UiManager.SelectControl_buttons"},
                           {"SelectControl_Steering", "UiManager.SelectControl_Steering"},
                           {"promoLink1", "UiManager.promoLink1"},
                           {"promoLink2", "UiManager.promoLink2"},
                           {"promoLink3", "UiManager.promoLink3"},
                           {"promoLink4", "UiManager.promoLink4"},
                           {"promoLink5", "UiManager.promoLink5"},
                           {"promoLink6", "UiManager.promoLink6"}});
}

TEST(FrontEndControlsTest, LevelSelectionAndStoreControlsCallTheirHandlers) {
  // Object names only have to be unique within a scene: NextButton calls levelSelection.LoadLevel
  // here and storescrpt.NextButton in the store.
  expectBound("levelSelection", {{"NextButton", "levelSelection.LoadLevel"},
                                 {"backbtn", "levelSelection.backbtn"},
                                 {"loadStore", "levelSelection.loadStore"}});
  expectBound("store", {{"NextButton", "storescrpt.NextButton"},
                        {"PreviousButton", "storescrpt.PreviousButton"},
                        {"buyButton", "storescrpt.BuyButton"},
                        {"playButton", "storescrpt.PlayButton"},
                        {"loadScene", "storescrpt.loadScene"},
                        {"backbutton", "storescrpt.backbutton"},
                        {"Plus_btn_press", "storescrpt.Plus_btn_press"},
                        {"backtoStore", "storescrpt.backtoStore"},
                        {"WatchVideo", "storescrpt.WatchVideo"},
                        {"WatchVideo", "storescrpt.ShowRewardedVexaADS"},
                        {"hidepanle", "storescrpt.hidepanle"},
                        {"okbtn", "storescrpt.okbtn"},
                        {"hide_all_panels", "storescrpt.hide_all_panels"}});
  // The last two rows are where object and method names differ: SoundBtn calls SoundChange and
  // MusicBtn calls MusicChange.
  expectBound("menuAlt", {{"Play", "MenuControler.Play"},
                          {"Settings", "MenuControler.Settings"},
                          {"SettingsBack", "MenuControler.SettingsBack"},
                          {"QuitMethod", "MenuControler.QuitMethod"},
                          {"QuitNo", "MenuControler.QuitNo"},
                          {"QuitYes", "MenuControler.QuitYes"},
                          {"ShareMethod", "MenuControler.ShareMethod"},
                          {"MoreMethod", "MenuControler.MoreMethod"},
                          {"SoundBtn", "MenuControler.SoundChange"},
                          {"MusicBtn", "MenuControler.MusicChange"}});
}

TEST(FrontEndControlsTest, ClosingTheMoreGamesPanelClosesIt) {
  GameScreens s;
  s.open("mainMenu");
  s.object("moreyclick").getComponent<Button>()->onClick.invoke();
  // An ASSERT, because the check after closing would also pass for a panel that had never opened.
  ASSERT_TRUE(s.active("moregamePanle"));
  s.object("exit_more_games").getComponent<Button>()->onClick.invoke();
  EXPECT_FALSE(s.active("moregamePanle"));
  EXPECT_TRUE(s.active("menupanel"));
}

// The first menu key of a screen puts the focus on its main action, not on the corner button that comes
// first in reading order (quit, earn cash, the garage).
TEST(FrontEndControlsTest, TheFirstMenuKeyFocusesTheScreensMainAction) {
  struct Case {
    const char* scene;
    const char* opens;  // a button clicked first, or nullptr
    const char* focused;
  };
  // The store appears twice because its main action depends on the vehicle shown: playButton on
  // arrival, buyButton once NextButton has moved on to one that is not owned.
  const Case cases[] = {
      {"mainMenu", nullptr, "playclick"},
      {"mainMenu", "settingclick", "NoToSeting"},  // the settings card's DONE
      {"store", nullptr, "playButton"},
      {"store", "NextButton", "buyButton"},  // a vehicle not owned yet
      {"levelSelection", nullptr, "NextButton"},
      {"level1", nullptr, "okObjective"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.opens ? std::string(" after ") + c.opens : ""));
    GameScreens s;
    s.open(c.scene);
    if (c.opens) {
      s.object(c.opens).getComponent<Button>()->onClick.invoke();
      // Runs a frame between the click and the key, so that the key press meets the screen as the
      // click left it.
      s.f.frames(1);
    }
    s.tap(KeyCode::DownArrow);
    std::string focused;
    // With no button focused the string stays empty and the comparison fails. If several reported
    // focus, the last one visited would be compared.
    for (Button* b : s.f.scene().findObjectsOfType<Button>())
      if (b->isFocused()) focused = b->gameObject().name;
    EXPECT_EQ(focused, c.focused);
  }
}

}  // namespace
