#include "content/LevelPanels.h"

#include <string>
#include <vector>

#include "content/LevelSettings.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/SettingsPanel.h"
#include "content/UiBuilder.h"
#include "level/LevelCompleteSummary.h"
#include "level/LevelFailedSummary.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/WheelClearance.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "state/SceneNames.h"

namespace offroad {

namespace {

using namespace menu_ui;

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 0};
constexpr Vec2 kBottom{0.5f, 1};
constexpr Vec2 kButton{200, 64};

struct Panel {
  GameObject& overlay;
  GameObject& card;
};

/// A full-screen overlay named `name` (hidden unless `shown`) holding a card named `name` + "Card" in the middle.
Panel panelCard(Scene& s, GameObject& canvas, const std::string& name, Vec2 size, bool shown = false) {
  GameObject& dim = overlay(s, &canvas, name);
  // Opaque: a panel that shows over another (complete over failed) hides the one beneath.
  const Color face{palette::kCard.r, palette::kCard.g, palette::kCard.b, 1};
  GameObject& c = card(s, &dim, name + "Card", kCenter, {0, 0}, size, face);
  dim.setActive(shown);
  return {dim, c};
}

Color iconTint(const std::string& picture) {
  // The coin is drawn in its colours; the white icons take the muted text colour.
  return picture == menu_art::kCoin ? Color::white() : palette::kMutedText;
}

/// One line of a summary: an icon and a caption on the left, the value on the right; returns the row, whose
/// value label is named `name`.
GameObject& summaryRow(Scene& s, GameObject& card, const std::string& name, const std::string& picture,
                       const std::string& caption, Color valueColor, float y) {
  GameObject& row = ui::panel(s, &card, name + "Row", kTop, {0, y}, {460, 48}, palette::kCardInset);
  Image& face = *row.getComponent<Image>();
  face.cornerRadius = 12;
  face.raycastTarget = false;
  icon(s, &row, name + "Icon", picture, {0, 0.5f}, {14, 0}, {30, 30}, iconTint(picture));
  text(s, &row, name + "Caption", caption, {0, 0.5f}, {58, 0}, {220, 40}, 22, palette::kMutedText,
       TextAlign::Left);
  text(s, &row, name, "", {1, 0.5f}, {-16, 0}, {200, 40}, 26, valueColor, TextAlign::Right);
  return row;
}

/// A fact of the objective: an icon and a value on a dark chip.
void fact(Scene& s, GameObject& card, const std::string& name, const std::string& picture, const std::string& value,
          float x) {
  GameObject& chip = ui::panel(s, &card, name, kBottom, {x, -112}, {190, 52}, palette::kCardInset);
  chip.getComponent<Image>()->cornerRadius = 14;
  chip.getComponent<Image>()->raycastTarget = false;
  icon(s, &chip, name + "Icon", picture, {0, 0.5f}, {14, 0}, {30, 30}, iconTint(picture));
  text(s, &chip, name + "Value", value, {0, 0.5f}, {54, 0}, {124, 40}, 26,
       picture == menu_art::kCoin ? palette::kGold : palette::kText, TextAlign::Left);
}

/// A button of a result panel's last row, named after the controller's handler it calls.
struct ResultButton {
  std::string handler, caption, picture;
  ButtonStyle style;
};

/// A result panel's last row: MENU on the left, `middle` (a little wider) and `right` beside it.
void resultButtons(Scene& s, GameObject& card, UiController& c, const ResultButton& middle,
                   const ResultButton& right) {
  button(s, &card, "home", "MENU", menu_art::kHome, kBottom, {-200, -30}, {180, 64}, c, "home",
         ButtonStyle::Secondary);
  button(s, &card, middle.handler, middle.caption, middle.picture, kBottom, {0, -30}, {200, 64}, c,
         middle.handler, middle.style);
  button(s, &card, right.handler, right.caption, right.picture, kBottom, {200, -30}, {180, 64}, c,
         right.handler, right.style);
}

Text& textOf(Scene& s, const std::string& name) {
  return *s.find(name, true)->getComponent<Text>();
}

GameObject& objective(Scene& s, GameObject& canvas, UiController& c, const LevelSettings& level) {
  const Panel p = panelCard(s, canvas, "objectivePanel", {780, 470}, true);
  badge(s, p.card, "objectiveBadge", menu_art::kFlag, palette::kAccent);
  heading(s, &p.card, "objectiveTitle", level.objectiveTitle(), kTop, {0, 124}, 720, 36);
  text(s, &p.card, "objectiveText", level.objective, kTop, {0, 200}, {680, 96}, 24, palette::kMutedText);
  // What the run is played for: the time it allows and the cash it pays.
  struct Fact {
    std::string name, picture, value;
  };
  std::vector<Fact> facts;
  if (level.hasTimer) facts.push_back({"objectiveTime", menu_art::kClock, LevelCompleteSummary::clock(level.timeLimit)});
  const int reward = UiController::rewardFor(scene_names::levelScene(level.levelNumber)).cash;
  if (level.levelNumber > 0 && reward > 0) facts.push_back({"objectiveReward", menu_art::kCoin, std::to_string(reward)});
  const float step = 210, first = -step * static_cast<float>(facts.size()) / 2 + step / 2;
  for (size_t i = 0; i < facts.size(); ++i)
    fact(s, p.card, facts[i].name, facts[i].picture, facts[i].value, first + step * static_cast<float>(i));
  button(s, &p.card, "okObjective", "START", menu_art::kPlay, kBottom, {0, -30}, {280, 68}, c, "okObjective");
  return p.overlay;
}

GameObject& paused(Scene& s, GameObject& canvas, UiController& c) {
  const Panel p = panelCard(s, canvas, "levelpaused", {600, 470});
  // The in-play pause button's picture.
  badge(s, p.card, "levelpausedBadge", "hudPause", palette::kCardInset);
  heading(s, &p.card, "levelpausedTitle", "PAUSED", kTop, {0, 126}, 520);
  button(s, &p.card, "resume", "RESUME", menu_art::kPlay, kTop, {0, 214}, {420, 68}, c, "resume");
  // "MORE SETTINGS" sits under RESUME (addSettingsButton); the ways out share the last row.
  button(s, &p.card, "restart", "RESTART", menu_art::kRestart, kBottom, {-110, -30}, kButton, c, "restart",
         ButtonStyle::Secondary);
  button(s, &p.card, "home", "MENU", menu_art::kHome, kBottom, {110, -30}, kButton, c, "home",
         ButtonStyle::Secondary);
  return p.overlay;
}

GameObject& complete(Scene& s, GameObject& canvas, UiController& c) {
  const Panel p = panelCard(s, canvas, "levelcomplete", {640, 500});
  badge(s, p.card, "levelcompleteBadge", menu_art::kTrophy, palette::kGood);
  heading(s, &p.card, "levelcompleteTitle", "LEVEL COMPLETE", kTop, {0, 126}, 560);
  LevelCompleteSummary& summary = p.overlay.addComponent<LevelCompleteSummary>();
  summary.firstRowY = 196;
  summary.rowSpacing = 56;
  summary.rewardRow = summaryRow(s, p.card, "completeReward", menu_art::kCoin, "REWARD", palette::kGold, 196);
  summary.timeLeftRow = summaryRow(s, p.card, "completeTimeLeft", menu_art::kClock, "TIME LEFT", palette::kText, 252);
  summary.cashRow = summaryRow(s, p.card, "completeCash", menu_art::kCoin, "CASH", palette::kText, 308);
  summary.rewardText = textOf(s, "completeReward");
  summary.timeLeftText = textOf(s, "completeTimeLeft");
  summary.cashText = textOf(s, "completeCash");
  resultButtons(s, p.card, c, {"restart", "RESTART", menu_art::kRestart, ButtonStyle::Secondary},
                {"nextBtn", "NEXT", menu_art::kNext, ButtonStyle::Primary});
  return p.overlay;
}

GameObject& failed(Scene& s, GameObject& canvas, UiController& c) {
  const Panel p = panelCard(s, canvas, "levelFailed", {640, 460});
  LevelFailedSummary& summary = p.overlay.addComponent<LevelFailedSummary>();
  summary.causeIcon = badge(s, p.card, "levelFailedBadge", menu_art::kClose, palette::kBad);
  // In the order of RunEndCause.
  summary.causePictures = {menu_art::kClose, menu_art::kClock, menu_art::kDrop,  menu_art::kPaw,
                           menu_art::kFlag,  menu_art::kGauge, menu_art::kCoin, menu_art::kVideo};
  heading(s, &p.card, "levelFailedTitle", "LEVEL FAILED", kTop, {0, 126}, 560);
  summary.causeTitle =
      *text(s, &p.card, "failCause", "", kTop, {0, 196}, {580, 40}, 30, palette::kBad).getComponent<Text>();
  summary.causeLine = *text(s, &p.card, "failCauseText", "", kTop, {0, 240}, {560, 64}, 22, palette::kMutedText)
                           .getComponent<Text>();
  resultButtons(s, p.card, c, {"nextBtn", "LEVELS", menu_art::kGames, ButtonStyle::Secondary},
                {"restart", "RETRY", menu_art::kRestart, ButtonStyle::Primary});
  return p.overlay;
}

// The on-screen steering wheel, when the player steers with it, keeps drawing while the offer and the notice
// show: its square takes the lower left, so both cards then stand right of it.
Panel clearOfTheWheel(Panel p) {
  p.card.addComponent<WheelClearance>();
  return p;
}

GameObject& videoOffer(Scene& s, GameObject& canvas, UiController& c) {
  const Panel p = clearOfTheWheel(panelCard(s, canvas, "watchVideoPanel", {540, 420}));
  badge(s, p.card, "watchVideoBadge", menu_art::kVideo, palette::kAccent);
  heading(s, &p.card, "watchVideoTitle", "CONTINUE?", kTop, {0, 126}, 480);
  text(s, &p.card, "watchVideoText", "Your free respawns are used up. Watch a short video to respawn and keep driving.",
       kTop, {0, 198}, {480, 70}, 22, palette::kMutedText);
  button(s, &p.card, "watch_Video", "NO THANKS", "", kBottom, {-122, -30}, {216, 64}, c, "watch_Video",
         ButtonStyle::Secondary);
  button(s, &p.card, "ShowRewardedVexaADS", "WATCH", menu_art::kVideo, kBottom, {122, -30}, {216, 64}, c,
         "ShowRewardedVexaADS", ButtonStyle::Good)
      .getComponent<Button>()
      ->takesFirstFocus = true;
  return p.overlay;
}

GameObject& noVideo(Scene& s, GameObject& canvas) {
  const Panel p = clearOfTheWheel(panelCard(s, canvas, "V_NotFoundPanel", {540, 300}));
  badge(s, p.card, "V_NotFoundBadge", menu_art::kVideo, palette::kCardInset);
  heading(s, &p.card, "V_NotFoundTitle", "NO VIDEO AVAILABLE", kTop, {0, 126}, 480);
  text(s, &p.card, "V_NotFoundText", "There is no video to show right now. The run ends here.", kTop, {0, 196},
       {480, 60}, 22, palette::kMutedText);
  return p.overlay;
}

}  // namespace

LevelPanels buildLevelPanels(Scene& s, GameObject& canvas, UiController& c, const LevelSettings& level) {
  menu_art::ensureMenuArt();
  LevelPanels panels;
  panels.objectivePanel = &objective(s, canvas, c, level);
  panels.levelpaused = &paused(s, canvas, c);
  // The run goes on behind a result panel, so both can show (the clock may run out after the finish, or in
  // the second before a finish counts): the complete panel draws over the failed one, since the level was
  // completed and paid for either way.
  panels.levelFailed = &failed(s, canvas, c);
  panels.levelcomplete = &complete(s, canvas, c);
  panels.watchVideoPanel = &videoOffer(s, canvas, c);
  panels.V_NotFoundPanel = &noVideo(s, canvas);
  c.objectivePanel = panels.objectivePanel;
  c.levelpaused = panels.levelpaused;
  c.levelcomplete = panels.levelcomplete;
  c.levelFailed = panels.levelFailed;
  c.watchVideoPanel = panels.watchVideoPanel;
  c.V_NotFoundPanel = panels.V_NotFoundPanel;
  return panels;
}

void addSettingsButton(Scene& s, const LevelPanels& panels, SettingsMenu& settings) {
  GameObject& card = *s.find("levelpausedCard", true);
  GameObject& more = moreSettingsButton(s, card, settings, kTop, {0, 296}, {420, 60});
  (void)more;
}

}  // namespace offroad
