/*
 * currentItem picks the vehicle on display, and each browsing step brings the price, buttons,
 * performance panel, camera target and saved vehicle code in line with it. Cash and ownership are
 * read from the save record whenever they are needed, not kept in fields, so the display is
 * redrawn from the record after a purchase. start has to run before browsing, because it counts
 * the items that the wrap-around depends on.
 */
#include "store/storescrpt.h"

#include "ads/PlexadDemoScript.h"
#include "level/SmoothCamera2D.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"
#include "state/SoundSwitches.h"

namespace offroad {

namespace {
const ClassRegistration<storescrpt> kRegistration("storescrpt", [](ClassBuilder<storescrpt>& c) {
  c.method("NextButton", &storescrpt::NextButton);
  c.method("PreviousButton", &storescrpt::PreviousButton);
  c.method("carspce", &storescrpt::carspce);
  c.method("BuyButton", &storescrpt::BuyButton);
  c.method("PlayButton", &storescrpt::PlayButton);
  c.method("loadScene", &storescrpt::loadScene);
  c.method("backbutton", &storescrpt::backbutton);
  c.method("buttonSound", &storescrpt::buttonSound);
  c.method("Plus_btn_press", &storescrpt::Plus_btn_press);
  c.method("backtoStore", &storescrpt::backtoStore);
  c.method("WatchVideo", &storescrpt::WatchVideo);
  c.method("ShowRewardedVexaADS", &storescrpt::ShowRewardedVexaADS);
  c.method("OnReward", &storescrpt::OnReward);
  c.method("V_NotFound", &storescrpt::V_NotFound);
  c.method("hidepanle", &storescrpt::hidepanle);
  c.method("okbtn", &storescrpt::okbtn);
  c.method("hide_all_panels", &storescrpt::hide_all_panels);
  // Registered by its address in runValues, so this is one value for the whole run and outlives
  // the store scene.
  c.sharedField("currentItem", &runValues().currentItem);
  c.readOnly<int>("totalItems", [](const storescrpt& s) { return s.totalItems(); });
  c.readOnly<int>("loadingTick", [](const storescrpt& s) { return s.loadingTick(); });
});
}  // namespace

// Indexed by store index, so its order must match forSaleItems, itemsPrice, PlayerObj and the
// performance panels. An entry with a null label is not logged.
const storescrpt::Vehicle storescrpt::kCatalogue[kVehicles] = {
    {110, "blackpickup"},          {120, "Orange jeep"}, {130, "white pickup Selected"},
    {140, "yellow jeep Selected"}, {150, nullptr},
};

storescrpt::storescrpt() : Ad(std::make_unique<PlexadDemoScript>()) {}
// Defined here because deleting the unique_ptr's object needs the complete PlexadDemoScript type,
// which this file includes.
storescrpt::~storescrpt() = default;

void storescrpt::start() {
  Engine& e = engine();
  SaveRecord& record = e.save();
  aimCamera();
  _Instance = Handle<storescrpt>(this);
  e.time().timeScale = 1;
  // A starting value: carspce at the end of start replaces it with the code of the vehicle on
  // display, unless currentItem lies outside the catalogue.
  record.setInt(save_keys::kSelectedVehicle, kCatalogue[0].code);
  // Only a missing key is set to 0, so a balance already earned is kept.
  if (!record.hasKey(save_keys::kEarnedCash)) record.setInt(save_keys::kEarnedCash, 0);
  showCash();
  e.screen().sleepTimeout = Screen::kNeverSleep;
  // stepFrom wraps by this count, so it is set before any browsing.
  totalItems_ = static_cast<int>(forSaleItems.size());
  switchOn(currentItem);
  showBuyOrPlay(true);
  // The first vehicle is always owned. This must come before refreshOwnership, which would
  // otherwise offer it for sale in a new record.
  record.setString(save_keys::ownershipKey(0), save_keys::kSold);
  // A store opened again later in the run shows the vehicle last browsed: give it the same price, buttons,
  // panel and vehicle code that browsing to it does, so what the player sees is what Play drives.
  refreshOwnership();
  carspce();
}

void storescrpt::update() {
  Engine& e = engine();
  // Repeated each frame while the dialog is up, so these two are hidden again if another call
  // shows them.
  if (shown(LessCashUIPanel)) {
    show(mainPanel, false);
    show(performanceDialog, false);
  }
  if (e.input().getKeyDown(KeyCode::Escape) && e.scenes().activeName() == scene_names::kStore)
    e.scenes().loadScene(scene_names::kMainMenu);
  e.screen().sleepTimeout = Screen::kNeverSleep;
}

bool storescrpt::owns(int index) const {
  return engine().save().getString(save_keys::ownershipKey(index)) == save_keys::kSold;
}

void storescrpt::switchOn(int index) {
  if (GameObject* o = entry(forSaleItems, index)) o->setActive(true);
}

// Fades the badge through its CanvasGroup and leaves the object's active state alone; a badge
// without a group is unaffected.
void storescrpt::setBadgeAlpha(float alpha) {
  if (GameObject* badge = PriceImage.get())
    if (CanvasGroup* group = badge->getComponent<CanvasGroup>()) group->alpha = alpha;
}

void storescrpt::showBuyOrPlay(bool owned) {
  show(buyButton, !owned);
  show(playButton, owned);
}

void storescrpt::showOwned() {
  setBadgeAlpha(0);
  if (Text* t = price.get()) t->text.clear();
  showBuyOrPlay(true);
}

void storescrpt::showStore(bool visible) {
  show(mainPanel, visible);
  show(CarsParent, visible);
  show(performanceDialog, visible);
}

// An index without a price gets an empty text and still shows the buy button; BuyButton then
// refuses it.
void storescrpt::refreshOwnership() {
  if (!owns(currentItem)) {
    setBadgeAlpha(1);
    const int i = currentItem;
    if (Text* t = price.get())
      t->text = i >= 0 && i < static_cast<int>(itemsPrice.size())
                    ? std::to_string(itemsPrice[static_cast<size_t>(i)])
                    : "";
    showBuyOrPlay(false);
  } else {
    showOwned();
  }
}

// Retargets the follow point, not the camera's position. With no camera object or no
// SmoothCamera2D on it, nothing happens.
void storescrpt::aimCamera() {
  GameObject* camera = main_camera.get();
  SmoothCamera2D* follow = camera ? camera->getComponent<SmoothCamera2D>() : nullptr;
  if (follow) follow->target = Handle<Transform>(entry(PlayerObj, currentItem));
}

// Wraps at both ends; only the sign of step counts. With five items, 4 goes forward to 0 and 0
// goes back to 4. With none, last is -1, so a backward step gives -1, which carspce and
// refreshOwnership check for.
int storescrpt::stepFrom(int index, int step) const {
  const int last = totalItems_ - 1;
  if (step > 0) return index >= last ? 0 : index + 1;
  return index <= 0 ? last : index - 1;
}

void storescrpt::browse(int step) {
  currentItem = stepFrom(currentItem, step);
  switchOn(currentItem);
  // Stepping back from the new index gives the vehicle just left. It is kept on so that it stays
  // in view while the camera glides away.
  switchOn(stepFrom(currentItem, -step));
  // Goes before carspce, which does not write the price of a vehicle that is not owned.
  refreshOwnership();
  aimCamera();
  carspce();
  click();
}

void storescrpt::NextButton() {
  browse(+1);
}

void storescrpt::PreviousButton() {
  browse(-1);
}

void storescrpt::showPerformancePanel(int index) {
  // Store order, one entry for each of the kVehicles indices the loop visits; the panel at index
  // is shown and the others are hidden.
  const Handle<GameObject>* panels[] = {&car1performance, &car2performance, &car3performance,
                                        &car4performance, &car5performance};
  for (int i = 0; i < kVehicles; ++i) show(*panels[i], i == index);
}

void storescrpt::carspce() {
  const int index = currentItem;
  // Outside the catalogue nothing changes: the saved code and the panels stay as they were.
  if (index < 0 || index >= kVehicles) return;
  Engine& e = engine();
  const Vehicle& v = kCatalogue[index];
  if (v.debugLabel) e.log().info(v.debugLabel + std::to_string(index));
  // Saved on browsing, whether or not the vehicle is owned. DisplaySelectedCar reads this code
  // when a level starts, so changing the display also changes the selection.
  e.save().setInt(save_keys::kSelectedVehicle, v.code);
  showPerformancePanel(index);
  // start marks index 0 as owned and the callers have already set its buttons.
  if (index == 0) return;
  // Only the buttons for a vehicle that is not owned: its price stays as browsing left it.
  if (!owns(index))
    showBuyOrPlay(false);
  else
    showOwned();
}

void storescrpt::BuyButton() {
  const int index = currentItem;
  // An item without a price cannot be bought; the press ends here without even a click sound.
  if (index < 0 || index >= static_cast<int>(itemsPrice.size())) return;
  const int cost = itemsPrice[static_cast<size_t>(index)];
  // One read-modify-write: the balance is tested as the saved file holds it now and paid in the same
  // transaction, so a reward or purchase made meanwhile by another game process is neither lost nor spent
  // twice.
  bool bought = false;
  engine().save().update([&](SaveRecord& record) {
    // Returning early leaves the record unchanged and bought false. An exact match is enough: a
    // balance of 500 buys at 500 and leaves 0.
    if (record.getInt(save_keys::kEarnedCash) < cost) return;
    record.addInt(save_keys::kEarnedCash, -cost);
    record.setString(save_keys::ownershipKey(index), save_keys::kSold);
    bought = true;
  });
  if (!bought) {
    // Too little cash swaps the store for the dialog; the vehicles are hidden with the panels.
    show(LessCashUIPanel, true);
    showStore(false);
  } else {
    // Runs after the transaction, so the text shows the balance left once the price is paid.
    showCash();
    showOwned();
  }
  click();
}

// Hides the vehicles but changes no scene; that is left to loadScene.
void storescrpt::PlayButton() {
  show(CarsParent, false);
  click();
}

void storescrpt::loadScene() {
  // The ad is requested before the scene change, while this script and its Ad object still exist.
  Ad->ShowIntersitial();
  engine().scenes().loadScene(scene_names::kLevelSelection);
}

void storescrpt::backbutton() {
  engine().scenes().loadScene(scene_names::kMainMenu);
}

void storescrpt::showCash() {
  if (Text* t = totalEarnedCash.get())
    t->text = std::to_string(engine().save().getInt(save_keys::kEarnedCash));
}

// The handlers here click through this check. buttonSound does not look at the sound switch, so
// calling it directly plays the click even when sound is "Off".
void storescrpt::click() {
  if (sound_switches::clickAllowed(engine().save())) buttonSound();
}

void storescrpt::buttonSound() {
  if (AudioSource* s = soundSource.get()) s->playOneShot(buttonClick);
}

}  // namespace offroad
