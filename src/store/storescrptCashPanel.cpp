// storescrpt, continued: the earn-cash panel, its rewarded video with the "Loading" text, the
// video-not-found panel and the operations that close the store's panels. No operation here changes the cash.
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "store/storescrpt.h"

namespace offroad {

namespace {
constexpr const char* kLoadingAnim = "LoadingAnim";
}  // namespace

void storescrpt::Plus_btn_press() {
  show(earnCashpanel, true);
}

void storescrpt::backtoStore() {
  show(CarsParent, true);
  click();
}

void storescrpt::WatchVideo() {
  stopRoutine(kLoadingAnim);
  ShowText(LoadingText_Temp, "");
  startRoutine(kLoadingAnim, LoadingAnim());
}

void storescrpt::ShowRewardedVexaADS() {
  if (AdsManager* ads = AdsManager::instance.get()) ads->showRewarededAD();
}

void storescrpt::OnReward() {
  stopRoutine(kLoadingAnim);
  ShowText(LoadingText_Temp, "");
}

void storescrpt::V_NotFound() {
  show(VideoNotFoundPanel, true);
  show(earnCashpanel, false);
  show(LessCashUIPanel, false);
  showStore(false);
}

void storescrpt::hidepanle() {
  show(VideoNotFoundPanel, false);
  showStore(true);
}

void storescrpt::okbtn() {
  show(LessCashUIPanel, false);
  show(earnCashpanel, false);
  showCash();
  showStore(true);
  click();
}

void storescrpt::hide_all_panels() {
  show(VideoNotFoundPanel, false);
  show(earnCashpanel, false);
  showCash();
  showStore(true);
  show(LessCashUIPanel, false);
  click();
}

void storescrpt::ShowText(const Handle<Text>& textComponent, const std::string& stringVal) {
  if (Text* t = textComponent.get()) {
    t->text = stringVal;
  } else {
    engine().log().error("Text Component Not Found!");
  }
}

Routine storescrpt::LoadingAnim() {
  // Three rounds of "Loading" with zero to three dots, one text a tick; at tick 13 the video-not-found panel
  // is asked for (nothing withdraws that request); the text clears at tick 18 and the routine ends at
  // tick 19.
  static const char* const kTexts[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  loadingTick_ = 1;
  co_await WaitSeconds{kLoadingTickSeconds};
  for (;;) {
    const int k = loadingTick_;
    if (k >= 1 && k <= 12)
      ShowText(LoadingText_Temp, kTexts[(k - 1) % 4]);
    else if (k == 13)
      invoke("V_NotFound", 0.01f);
    else if (k == 18)
      ShowText(LoadingText_Temp, "");
    if (k >= 19) co_return;
    loadingTick_ = k + 1;
    co_await WaitSeconds{kLoadingTickSeconds};
  }
}

}  // namespace offroad
