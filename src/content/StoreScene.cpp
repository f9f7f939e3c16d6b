/*
 * Assembles the vehicle store from game objects and records them in one storescrpt, whose handlers
 * the buttons call by name. The controller is created before the cameras and panels because their
 * builders fill in its fields. The performance card must exist before the vehicles, which put
 * their figures on it, and the main panel before the hook on its Play button. The dialogs come
 * last and start inactive, to be shown over the rest when needed.
 */
#include "content/StoreScene.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "ads/BannerClearance.h"
#include "content/FrontEndParts.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/PerformancePanel.h"
#include "content/Showroom.h"
#include "content/SkippedVehicles.h"
#include "content/UiBuilder.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/SmoothCamera2D.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "store/KeepHorizontalView.h"
#include "store/StoreLook.h"
#include "store/storescrpt.h"

namespace offroad {

namespace {
using namespace menu_ui;
namespace art = menu_art;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kPerformanceSize{340, 350};

// Lets a loop reach five separately named fields by index. It returns a reference so that the
// caller can assign the handle. index is not checked and must be 0 to 4, so a larger
// storescrpt::kVehicles needs more fields here.
Handle<GameObject>& performanceField(storescrpt& store, int index) {
  Handle<GameObject>* fields[] = {&store.car1performance, &store.car2performance, &store.car3performance,
                                  &store.car4performance, &store.car5performance};
  return *fields[index];
}

// The vehicles on their podiums, their camera points, and the performance panel of each.
void buildVehicles(Scene& s, storescrpt& store, GameObject& performanceCard) {
  GameObject& cars = s.createObject("CarsParent");
  store.CarsParent = cars;
  std::vector<VehicleTuningResult> tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  SkippedVehicles skipped(s.engine().log());
  // The object, price and camera point are added for every index, even when the vehicle's data is
  // bad, so that the store's lists stay aligned and one index means the same vehicle in each. A
  // failed vehicle leaves its podium empty but can still be selected.
  for (int i = 0; i < storescrpt::kVehicles; ++i) {
    const std::string n = std::to_string(i);
    GameObject& entry = s.createObject("forSaleItems" + n, &cars);
    entry.transform().setPosition(showroom::podiumTop(i));
    entry.transform().setEulerAngles({0, showroom::vehicleHeading(), 0});
    store.forSaleItems.emplace_back(entry);
    store.itemsPrice.push_back(kVehiclePrices[static_cast<size_t>(i)]);
    GameObject& point = s.createObject("PlayerObj" + n);
    point.transform().setPosition(showroom::cameraPoint(i));
    store.PlayerObj.emplace_back(point.transform());

    // Tunings are matched to podiums by position. A list that is too short gives null here, and an
    // unreadable entry gives a result whose ok() is false; both take the error branch below. The
    // pointer stays valid because tunings is not changed in the loop.
    const VehicleTuningResult* found =
        i < static_cast<int>(tunings.size()) ? &tunings[static_cast<size_t>(i)] : nullptr;
    std::string title = "Vehicle " + std::to_string(i + 1);
    std::optional<VehiclePerformance> figures;
    if (found && found->ok()) {
      // The model is a child of the entry, so this lifts it by its ground clearance from the
      // podium's top, and it takes the entry's heading.
      VehiclePrefab::buildModel(s, found->tuning, found->tuning.name + "Model", &entry)
          .transform()
          .setLocalPosition({0, found->tuning.groundClearance, 0});
      title = found->tuning.title;
      figures = measuredPerformance(found->tuning);
    } else {
      const std::string why = found ? found->error : std::string("data/vehicles.json lists fewer than five");
      s.engine().log().error("content: store vehicle " + n + " missing: " + why);
      // note and not add, because the log line has just been written with the store's own wording;
      // add would log the vehicle a second time.
      skipped.note(why);
    }
    performanceField(store, i) = buildPerformancePanel(
        s, performanceCard, "car" + std::to_string(i + 1) + "performance", title, figures, kPerformanceSize);
  }
  skipped.tellPlayer();
}

void buildCameras(Scene& s, storescrpt& store) {
  // currentItem is static and so outlives a single store scene. Clamping keeps the first view on a
  // real podium: -1 becomes 0 and 7 becomes 4.
  const int shown = std::clamp(storescrpt::currentItem, 0, storescrpt::kVehicles - 1);
  // In spite of its name this object carries no Camera. It is the point that StoreLook targets,
  // starting at the shown vehicle, while the Camera itself sits on StoreCamera below.
  GameObject& follow = s.createObject("main_camera");
  follow.transform().setPosition(showroom::cameraPoint(shown));
  SmoothCamera2D& glide = follow.addComponent<SmoothCamera2D>();
  glide.x = glide.y = 0.5f;
  glide.z = 0;
  glide.dampTime = 0.45f;
  store.main_camera = follow;

  GameObject& camera = s.createObject("StoreCamera");
  camera.tag = "MainCamera";
  Camera& c = camera.addComponent<Camera>();
  c.fieldOfView = 40;
  // Takes the field of view just set, so the 40 degrees are written in one place; this line has to
  // follow that assignment.
  camera.addComponent<KeepHorizontalView>().fieldOfView16x9 = c.fieldOfView;
  c.clearsToSky = false;
  // The same dark colour as the top of the showroom's backdrop, so any spot the dome leaves
  // uncovered blends in.
  c.clearColor = {0.08f, 0.09f, 0.12f, 1};
  camera.transform().setEulerAngles({12, 215, 0});
  StoreLook& look = camera.addComponent<StoreLook>();
  look.target = follow.transform();
  // Close enough for a vehicle to fill the view, never under the floor or straight above.
  look.distanceMin = 8;
  look.distanceMax = 15;
  look.distanceInitial = 11;
  look.yMinLimit = 3;
  look.yMaxLimit = 45;
}

// In the button calls the first string names the object and the last one the storescrpt handler.
// The two can differ in case, as with playButton and PlayButton, so renaming one does not rename
// the other.
void buildMainPanel(Scene& s, GameObject& canvas, storescrpt& store) {
  GameObject& panel = s.createObject("mainPanel", &canvas);
  panel.addComponent<UiElement>().place(kCentre, {0, 0}, {0, 0});
  store.mainPanel = panel;
  // The top left stays clear for the banner the main menu asks for (320 x 50 points at the top left); on a
  // screen narrower than 16:9, where the banner reaches further down, the back button and title step below it.
  button(s, &panel, "backbutton", "", art::kBack, {0, 0}, {40, 116}, {64, 64}, store, "backbutton",
         ButtonStyle::Secondary)
      .addComponent<BannerClearance>()
      .sideways = false;
  text(s, &panel, "storeTitle", "GARAGE", {0, 0}, {124, 118}, {400, 60}, 48, palette::kText, TextAlign::Left)
      .addComponent<BannerClearance>()
      .sideways = false;

  GameObject& cash = cashBadge(s, &panel, "cashBadge", "totalEarnedCash", "0", {1, 0}, {-112, 42}, {250, 60});
  (void)cash;
  // cashBadge returns the badge and not the text inside it, so the text is looked up by the name
  // passed above. The two strings must match, here and for "price" below.
  store.totalEarnedCash = s.find("totalEarnedCash", true)->getComponent<Text>();
  button(s, &panel, "Plus_btn_press", "", art::kPlus, {1, 0}, {-40, 42}, {60, 60}, store, "Plus_btn_press",
         ButtonStyle::Good);

  button(s, &panel, "PreviousButton", "", art::kBack, {0.5f, 1}, {-300, -48}, {84, 84}, store,
         "PreviousButton", ButtonStyle::Secondary);
  button(s, &panel, "NextButton", "", art::kNext, {0.5f, 1}, {300, -48}, {84, 84}, store, "NextButton",
         ButtonStyle::Secondary);

  GameObject& badge = cashBadge(s, &panel, "PriceImage", "price", "", {0.5f, 1}, {0, -148}, {220, 56});
  // Hidden by its alpha while the object itself stays active, unlike the buy button, which is
  // switched off.
  badge.addComponent<CanvasGroup>().alpha = 0;
  store.PriceImage = badge;
  store.price = s.find("price", true)->getComponent<Text>();

  GameObject& buy = button(s, &panel, "buyButton", "BUY", art::kCoin, {0.5f, 1}, {0, -48}, {300, 84}, store,
                           "BuyButton", ButtonStyle::Good);
  buy.getComponent<Button>()->takesFirstFocus = true;  // the main action in Play's place
  // BUY and PLAY share the same anchor, offset and size, so only one of them may be active at a
  // time; the screen starts with PLAY.
  buy.setActive(false);
  store.buyButton = buy;
  store.playButton = button(s, &panel, "playButton", "PLAY", art::kPlay, {0.5f, 1}, {0, -48}, {300, 84},
                            store, "PlayButton");
}

// After Play the vehicles step aside and the player confirms: go on to level selection or back to the store.
GameObject& buildReadyPanel(Scene& s, GameObject& canvas, storescrpt& store) {
  // dialog gives two objects: the texts and buttons go into box, while showing and hiding is done
  // on panel.
  auto [panel, box] = dialog(s, canvas, "readyPanel", "ready", {600, 320}, "READY TO DRIVE?", 60, 460);
  text(s, &box, "readyText", "Pick a level next. Your vehicle is waiting at the start.", {0.5f, 0}, {0, 128},
       {540, 34}, 22, palette::kMutedText);
  GameObject& back = button(s, &box, "backtoStore", "BACK", art::kBack, {0.5f, 1}, {-130, -50}, {220, 68},
                            store, "backtoStore", ButtonStyle::Secondary);
  button(s, &box, "loadScene", "GO", art::kFlag, {0.5f, 1}, {130, -50}, {220, 68}, store, "loadScene");
  Handle<GameObject> self(panel);
  // A second listener beside the backtoStore handler, which closes this dialog. It holds a handle
  // and not a reference, so a click after the panel is gone finds null and does nothing.
  back.getComponent<Button>()->onClick.add(panel, [self] {
    if (GameObject* p = self.get()) p->setActive(false);
  });
  panel.setActive(false);
  return panel;
}

void buildLessCashPanel(Scene& s, GameObject& canvas, storescrpt& store) {
  auto [panel, box] =
      dialog(s, canvas, "LessCashUIPanel", "lessCash", {640, 340}, "NOT ENOUGH CASH", 60, 500);
  store.LessCashUIPanel = panel;
  text(s, &box, "lessCashText", "Finish levels to earn cash: each one pays its reward, every time.",
       {0.5f, 0}, {0, 130}, {580, 60}, 22, palette::kMutedText);
  button(s, &box, "okbtn", "OK", "", {0.5f, 1}, {-140, -50}, {220, 68}, store, "okbtn",
         ButtonStyle::Secondary);
  // Shares its object name and handler with the plus button of the main panel, so both start the
  // same way to more cash.
  button(s, &box, "Plus_btn_press", "EARN CASH", art::kPlus, {0.5f, 1}, {130, -50}, {260, 68}, store,
         "Plus_btn_press", ButtonStyle::Good);
  panel.setActive(false);
}

void buildEarnCashPanel(Scene& s, GameObject& canvas, storescrpt& store) {
  auto [panel, box] = dialog(s, canvas, "earnCashpanel", "earnCash", {680, 400}, "EARN CASH");
  store.earnCashpanel = panel;
  closeButton(s, box, store, "hide_all_panels");
  text(s, &box, "earnCashText",
       "Cash comes from finishing levels. Watch a short video to support the game while you are here.",
       {0.5f, 0}, {0, 130}, {600, 70}, 22, palette::kMutedText);
  // A plain button comes without a handler, because this one needs two of them and the listener
  // below.
  GameObject& watch = plainButton(s, &box, "WatchVideo", "WATCH VIDEO", art::kVideo, {0.5f, 1}, {130, -60},
                                  {280, 72}, ButtonStyle::Primary);
  Button& b = *watch.getComponent<Button>();
  b.onClick.bind(store, "WatchVideo");
  b.onClick.bind(store, "ShowRewardedVexaADS");
  // A video that came on screen ends the loading text; without one it runs on to the video-not-found panel.
  Handle<storescrpt> target(store);
  // Added after the two bound handlers because it looks for a video that is already on screen.
  // OnReward runs only if the store still exists, a full-screen ad is open and that ad is a
  // rewarded video; an ad of another kind does not count.
  b.onClick.add(store, [target] {
    storescrpt* st = target.get();
    const auto& ad = Engine::current().ads().fullScreenAd();
    if (st && ad && ad->kind == AdKind::RewardedVideo) st->OnReward();
  });
  GameObject& loading =
      text(s, &box, "LoadingText_Temp", "", {0.5f, 1}, {130, -146}, {280, 34}, 24, palette::kGold);
  store.LoadingText_Temp = loading.getComponent<Text>();
  // The same okbtn handler closes the NOT ENOUGH CASH dialog, so a change to it affects both.
  button(s, &box, "okbtn", "CLOSE", "", {0.5f, 1}, {-160, -60}, {220, 72}, store, "okbtn",
         ButtonStyle::Secondary);
  panel.setActive(false);
}

void buildVideoNotFoundPanel(Scene& s, GameObject& canvas, storescrpt& store) {
  auto [panel, box] =
      dialog(s, canvas, "VideoNotFoundPanel", "videoNotFound", {600, 300}, "NO VIDEO RIGHT NOW", 60, 500);
  store.VideoNotFoundPanel = panel;
  text(s, &box, "videoNotFoundText", "There is no video to show. Try again in a little while.", {0.5f, 0},
       {0, 126}, {540, 34}, 22, palette::kMutedText);
  button(s, &box, "hidepanle", "OK", art::kCheck, {0.5f, 1}, {0, -50}, {220, 68}, store, "hidepanle");
  panel.setActive(false);
}

}  // namespace

void buildStoreScene(Scene& s) {
  art::ensureMenuArt();
  showroom::buildShowroomDecoration(s, storescrpt::kVehicles);
  s.createObject("AdsManager").addComponent<AdsManager>();

  GameObject& controller = s.createObject("storescrpt");
  storescrpt& store = controller.addComponent<storescrpt>();
  ui_parts::screenAudio(s, store);
  buildCameras(s, store);

  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiElement>().place(kCentre, {0, 0}, {0, 0});
  GameObject& performance = card(s, &canvas, "performanceDialog", {1, 0.5f}, {-30, 10}, kPerformanceSize);
  // The card only displays figures, so it lets pointer input through instead of catching it.
  performance.getComponent<Image>()->raycastTarget = false;
  store.performanceDialog = performance;
  buildVehicles(s, store, performance);
  buildMainPanel(s, canvas, store);

  GameObject& ready = buildReadyPanel(s, canvas, store);
  Handle<GameObject> readyHandle(ready);
  // Play thus does two things on a click: storescrpt's own PlayButton handler and the opening of
  // this dialog. playButton is an empty handle until buildMainPanel has run.
  store.playButton->getComponent<Button>()->onClick.add(ready, [readyHandle] {
    if (GameObject* r = readyHandle.get()) r->setActive(true);
  });
  buildLessCashPanel(s, canvas, store);
  buildEarnCashPanel(s, canvas, store);
  buildVideoNotFoundPanel(s, canvas, store);
}

}  // namespace offroad
