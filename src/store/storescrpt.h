#pragma once
// The vehicle store ("store"): shows the five vehicles one at a time, steps forward and back through them
// (wrapping around), buys the one on display with the saved cash when it is not owned, and goes on to level
// selection. Stepping to a vehicle selects it: its vehicle code goes to "buss" at once; the Play button
// (shown only for owned vehicles) is what keeps a vehicle that is not owned from being driven. The same
// script carries the earn-cash panel with its rewarded video and loading text (storescrptCashPanel.cpp).
//
// Record: "buss" (vehicle code), "EarnedCash" (cash), "items_<index>" = "Sold" (owned), read "Sound" (click
// rule: the click plays while it is not "Off"). Cash and prices show as plain decimal integers.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "state/SharedRunValues.h"

namespace offroad {

class AudioSource;
class PlexadDemoScript;
class Text;

class storescrpt : public Script {
 public:
  /// The store's vehicles in index order: code written to "buss" and the debug label of the per-vehicle
  /// step (none for the last).
  struct Vehicle {
    int code;
    const char* debugLabel;
  };
  static constexpr int kVehicles = 5;
  static const Vehicle kCatalogue[kVehicles];
  /// Seconds between the loading text's ticks.
  static constexpr float kLoadingTickSeconds = 0.15f;

  storescrpt();
  ~storescrpt() override;

  /// The running store (a shared run value nothing else reads).
  static inline Handle<storescrpt>& _Instance = runValues().storeInstance;
  /// Index of the vehicle on display; survives scene changes for the whole run (a shared run value).
  static inline int& currentItem = runValues().currentItem;

  /// Showroom entries, one per vehicle in index order; switched on as they are reached, never off.
  std::vector<Handle<GameObject>> forSaleItems;
  /// Price of each vehicle, in index order.
  std::vector<int> itemsPrice;
  /// The point the store camera follows for each vehicle, in index order.
  std::vector<Handle<Transform>> PlayerObj;
  Handle<GameObject> buyButton;
  Handle<GameObject> playButton;
  Handle<GameObject> LessCashUIPanel;
  Handle<GameObject> earnCashpanel;
  /// Carries the SmoothCamera2D the store points at the vehicle on display.
  Handle<GameObject> main_camera;
  Handle<GameObject> VideoNotFoundPanel;
  /// Shown and hidden together with mainPanel.
  Handle<GameObject> performanceDialog;
  /// Price of a vehicle that is not owned (empty for an owned one).
  Handle<Text> price;
  /// The cash balance.
  Handle<Text> totalEarnedCash;
  /// Parent of the vehicle models; hidden while a panel covers the store.
  Handle<GameObject> CarsParent;
  /// The price badge; its CanvasGroup alpha is 1 for a vehicle that is not owned, 0 for an owned one.
  Handle<GameObject> PriceImage;
  Handle<GameObject> mainPanel;
  /// One performance panel per vehicle; exactly one shows after each per-vehicle step.
  Handle<GameObject> car1performance, car2performance, car3performance, car4performance, car5performance;
  Handle<AudioSource> soundSource;
  AudioClipRef buttonClick;
  /// The earn-cash video's loading text.
  Handle<Text> LoadingText_Temp;

  void start() override;
  void update() override;

  // Browsing, buying and leaving.
  void NextButton();
  void PreviousButton();
  /// The per-vehicle step for currentItem: vehicle code, performance panel, Buy / Play.
  void carspce();
  void BuyButton();
  void PlayButton();
  void loadScene();
  void backbutton();
  void buttonSound();

  // The earn-cash panel, the rewarded video and the panels that close.
  void Plus_btn_press();
  void backtoStore();
  void WatchVideo();
  void ShowRewardedVexaADS();
  void OnReward();
  void V_NotFound();
  void hidepanle();
  void okbtn();
  void hide_all_panels();

  int totalItems() const { return totalItems_; }
  /// The loading routine's tick counter (0 before the first run).
  int loadingTick() const { return loadingTick_; }

 private:
  /// The entry of `index` in a list, or null when the list is that short.
  template <class T>
  static T* entry(const std::vector<Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                               : nullptr;
  }
  bool owns(int index) const;
  void switchOn(int index);
  /// Price badge, price label and Buy / Play for currentItem, by ownership.
  void refreshOwnership();
  /// The Buy button for a vehicle that is not owned, the Play button for an owned one.
  void showBuyOrPlay(bool owned);
  /// An owned vehicle: no price badge, no price, Play.
  void showOwned();
  /// What the panels cover: the store's main panel, the vehicles and the performance panel.
  void showStore(bool visible);
  /// Points the store camera at currentItem's camera point.
  void aimCamera();
  /// Browses to the vehicle `step` (+1 next, -1 previous) from the current one, wrapping round the ends; the
  /// one left behind stays switched on.
  void browse(int step);
  /// The index `step` (+1 or -1) from `index`, wrapping round the ends of the vehicles for sale.
  int stepFrom(int index, int step) const;
  void showPerformancePanel(int index);
  void showCash();
  void click();
  void setBadgeAlpha(float alpha);
  void ShowText(const Handle<Text>& textComponent, const std::string& stringVal);
  Routine LoadingAnim();

  int totalItems_ = 3;
  int loadingTick_ = 0;
  /// The store's own ad script, a plain object that lives as long as the store.
  std::unique_ptr<PlexadDemoScript> Ad;
};

}  // namespace offroad
