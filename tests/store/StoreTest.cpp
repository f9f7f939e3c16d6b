// The store as the game builds it: its start on a fresh or odd record, browsing with wrap-around, the
// per-vehicle step, buying, leaving, and the store reopened later in the run.
#include "store/storescrpt.h"

#include <gtest/gtest.h>

#include "content/StoreScene.h"
#include "front/FrontTestSupport.h"
#include "level/SmoothCamera2D.h"
#include "platform/ads/AdNetwork.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

using namespace offroad;
using offroad::testing::clicksOn;
using offroad::testing::GameScreens;

namespace {

// Record values a test needs must be written before openStore, because the store reads them as it
// starts. The script it returns belongs to the open scene and must not be used after another scene
// is opened.
struct Store : GameScreens {
  using GameScreens::GameScreens;
  storescrpt& openStore() {
    open("store");
    return script<storescrpt>();
  }
  // The price badge is hidden by making it transparent: 0 for an owned vehicle, 1 for one on sale.
  float badgeAlpha() { return object("PriceImage").getComponent<CanvasGroup>()->alpha; }
  /// Which performance panel shows ("car3performance"), or "" / "several".
  std::string panel() {
    std::string shown;
    for (int n = 1; n <= 5; ++n) {
      const std::string name = "car" + std::to_string(n) + "performance";
      // Looks at the panel's own switch, so it still counts while a parent object is hidden.
      if (!object(name).activeSelf()) continue;
      // Once two panels are found the result stays "several", which no expected name equals.
      shown = shown.empty() ? name : "several";
    }
    return shown;
  }
  AudioSource& clickPlayer() { return *object("soundStatus").getComponent<AudioSource>(); }
};

TEST(StoreTest, AFreshRecordOpensOnTheFirstVehicleOwned) {
  Store s;
  s.f.engine.time().timeScale = 0;  // as a level paused and left would leave it
  storescrpt& store = s.openStore();
  EXPECT_EQ(s.record().getInt("buss"), 110);
  EXPECT_EQ(s.record().getInt("EarnedCash"), 0);
  // getInt also gives 0 for a key that is absent, so the check above cannot show that the balance
  // was really created.
  EXPECT_TRUE(s.record().hasKey("EarnedCash"));
  EXPECT_EQ(s.record().getString("items_0"), "Sold");
  EXPECT_EQ(storescrpt::currentItem, 0);
  EXPECT_EQ(store.totalItems(), 5);
  EXPECT_TRUE(s.active("playButton"));
  EXPECT_FALSE(s.active("buyButton"));
  EXPECT_EQ(s.text("totalEarnedCash"), "0");
  EXPECT_EQ(s.panel(), "car1performance");
  EXPECT_EQ(s.f.engine.time().timeScale, 1);
  SmoothCamera2D* follow = s.object("main_camera").getComponent<SmoothCamera2D>();
  EXPECT_EQ(follow->target.get(), &s.object("PlayerObj0").transform());
}

TEST(StoreTest, OddRecordValuesGetTheStoresReading) {
  Store s;
  s.record().setInt("buss", 999);
  s.record().setInt("EarnedCash", -500);
  s.record().setString("items_3", "sold");
  s.record().setString("items_1", "Sold");
  storescrpt& store = s.openStore();
  // 999 belongs to no vehicle. The store opens on index 0 and writes that vehicle's code over it.
  EXPECT_EQ(s.record().getInt("buss"), 110);
  EXPECT_EQ(s.text("totalEarnedCash"), "-500") << "a negative balance is shown, not replaced";
  store.NextButton();
  EXPECT_TRUE(s.active("playButton")) << "items_1 Sold";
  store.NextButton();
  store.NextButton();
  EXPECT_TRUE(s.active("buyButton")) << "\"sold\" is not \"Sold\"";
  EXPECT_EQ(s.text("price"), "30000");
  // Index 3 costs 30000, so a balance of -500 is refused and stays as it was.
  store.BuyButton();
  EXPECT_TRUE(s.active("LessCashUIPanel"));
  EXPECT_EQ(s.record().getInt("EarnedCash"), -500);
}

TEST(StoreTest, BalanceHeldAsTextReadsAsZeroAndIsKept) {
  Store s;
  s.record().setString("EarnedCash", "lots");
  s.openStore();
  EXPECT_EQ(s.text("totalEarnedCash"), "0");
  // The starting balance is created by whether the key is present, not by its type, so the text
  // survives although it reads as 0.
  EXPECT_EQ(s.record().getString("EarnedCash"), "lots") << "present, so not created afresh";
}

TEST(StoreTest, BrowsingWrapsAroundAndEveryStepSelectsItsVehicle) {
  struct Step {
    bool next;
    int index;
    int code;
    const char* panel;
    const char* debugLine;  // nullptr: none
  };
  // From index 0: back to the last, then forward all the way round.
  const Step steps[] = {
      {false, 4, 150, "car5performance", nullptr},
      {true, 0, 110, "car1performance", "blackpickup0"},
      {true, 1, 120, "car2performance", "Orange jeep1"},
      {true, 2, 130, "car3performance", "white pickup Selected2"},
      {true, 3, 140, "car4performance", "yellow jeep Selected3"},
      {true, 4, 150, "car5performance", nullptr},
      {true, 0, 110, "car1performance", "blackpickup0"},
      {false, 4, 150, "car5performance", nullptr},
      {false, 3, 140, "car4performance", "yellow jeep Selected3"},
  };
  Store s;
  storescrpt& store = s.openStore();
  for (const Step& step : steps) {
    // The log keeps lines from earlier steps and "blackpickup0" comes up twice in the tour, so
    // counting starts at the line where this step began.
    const size_t from = s.f.log().lines().size();
    step.next ? store.NextButton() : store.PreviousButton();
    EXPECT_EQ(storescrpt::currentItem, step.index);
    EXPECT_EQ(s.record().getInt("buss"), step.code) << "index " << step.index;
    EXPECT_EQ(s.panel(), step.panel);
    if (step.debugLine)
      EXPECT_EQ(s.f.log().count(step.debugLine, from), 1) << step.debugLine;
    else
      EXPECT_EQ(s.f.log().lines().size(), from) << "index 4 writes no debug line";
    // A fresh record owns the first vehicle alone, and browsing buys nothing, so this holds for
    // the whole tour.
    const bool owned = step.index == 0;
    EXPECT_EQ(s.active("buyButton"), !owned) << "index " << step.index;
    EXPECT_EQ(s.active("playButton"), owned) << "index " << step.index;
    EXPECT_FLOAT_EQ(s.badgeAlpha(), owned ? 0.f : 1.f);
    EXPECT_EQ(s.text("price"), owned ? "" : std::to_string(kVehiclePrices[static_cast<size_t>(step.index)]));
    EXPECT_TRUE(s.object(step.index == 0 ? "forSaleItems0" : "forSaleItems" + std::to_string(step.index))
                    .activeSelf());
    SmoothCamera2D* follow = s.object("main_camera").getComponent<SmoothCamera2D>();
    EXPECT_EQ(follow->target.get(), &s.object("PlayerObj" + std::to_string(step.index)).transform());
  }
}

TEST(StoreTest, BuyingAtExactlyThePriceAndOneShort) {
  struct Case {
    int cash;
    bool buys;
  };
  // The second vehicle costs 5000. 5000 leaves 0 and 5001 leaves 1, while 4999 is refused: the
  // balance may equal the price.
  for (const Case c : {Case{5000, true}, Case{4999, false}, Case{5001, true}}) {
    SCOPED_TRACE(c.cash);
    Store s;
    s.record().setInt("EarnedCash", c.cash);
    storescrpt& store = s.openStore();
    store.NextButton();
    // Counted after browsing, so clicks made before the purchase do not enter the difference.
    const int clicks = clicksOn(s.clickPlayer());
    store.BuyButton();
    EXPECT_EQ(clicksOn(s.clickPlayer()) - clicks, 1) << "every attempt clicks";
    if (c.buys) {
      EXPECT_EQ(s.record().getInt("EarnedCash"), c.cash - 5000);
      EXPECT_EQ(s.record().getString("items_1"), "Sold");
      EXPECT_EQ(s.text("totalEarnedCash"), std::to_string(c.cash - 5000));
      EXPECT_EQ(s.text("price"), "");
      EXPECT_FLOAT_EQ(s.badgeAlpha(), 0);
      EXPECT_TRUE(s.active("playButton"));
      EXPECT_FALSE(s.active("buyButton"));
      EXPECT_EQ(s.record().getInt("buss"), 120) << "the vehicle bought is the one selected";
    } else {
      EXPECT_EQ(s.record().getInt("EarnedCash"), c.cash);
      // A refused purchase leaves no mark at all; the key is not even written with another value.
      EXPECT_FALSE(s.record().hasKey("items_1"));
      EXPECT_TRUE(s.active("LessCashUIPanel"));
      EXPECT_FALSE(s.active("mainPanel"));
      EXPECT_FALSE(s.active("CarsParent"));
      EXPECT_FALSE(s.active("performanceDialog"));
      // While the panel is up the store keeps the main panel and the performance dialog hidden.
      s.object("mainPanel").setActive(true);
      // The panel was switched on by hand, and the store hides it again in its per-frame step, so
      // the check needs one frame in between.
      s.f.frames(1);
      EXPECT_FALSE(s.active("mainPanel"));
      store.okbtn();
      EXPECT_FALSE(s.active("LessCashUIPanel"));
      EXPECT_TRUE(s.active("mainPanel"));
      EXPECT_TRUE(s.active("CarsParent"));
    }
  }
}

TEST(StoreTest, APurchaseSeesAndKeepsWhatAnotherGameProcessSaved) {
  // Two copies of the game on one record: the other finishes a level (+6000) after this store opened with
  // a balance of 0. Buying the 5000 vehicle tests and pays the balance as the file holds it.
  TempFolder folder;
  // The record must be a file here, since one in memory could not be shared. The folder is
  // declared before the store and is therefore destroyed after it, once the record in it is no
  // longer in use.
  EngineSettings settings;
  settings.savePath = folder.file("record.db");
  Store s(settings);
  storescrpt& store = s.openStore();
  s.f.frames(1);
  {
    // The inner block ends the other process's use of the record before this store buys.
    Log otherLog;
    SaveRecord other(settings.savePath, otherLog);
    // Adding inside update works on the balance stored in the file, and a failed save stops the
    // test here.
    ASSERT_TRUE(other.update([](SaveRecord& r) { r.addInt("EarnedCash", 6000); }));
  }
  store.NextButton();
  store.BuyButton();
  EXPECT_EQ(s.record().getString("items_1"), "Sold");
  // 0 + 6000 - 5000 = 1000. Judged by the balance of 0 it had at opening, the store would have
  // refused the purchase.
  EXPECT_EQ(s.text("totalEarnedCash"), "1000");
  Log readerLog;
  // A second reader takes its values from the file, so this proves the purchase was saved and not
  // just held in the store's own record.
  SaveRecord reader(settings.savePath, readerLog);
  EXPECT_EQ(reader.getInt("EarnedCash"), 1000) << "the other process's reward was kept and paid from";
  EXPECT_EQ(reader.getString("items_1"), "Sold");
}

TEST(StoreTest, AStoreOpenedAgainShowsAndSelectsTheVehicleLastBrowsed) {
  Store s;
  storescrpt& store = s.openStore();
  store.NextButton();
  store.NextButton();
  store.NextButton();
  // currentItem is static and outlives the scene, so leaving for the menu keeps index 3. The first
  // store script goes with its scene, and the checks below use the new one.
  s.open("mainMenu");
  s.openStore();
  EXPECT_EQ(storescrpt::currentItem, 3);
  EXPECT_EQ(s.record().getInt("buss"), 140) << "what is shown is what Play would drive";
  EXPECT_TRUE(s.active("buyButton"));
  EXPECT_FALSE(s.active("playButton"));
  EXPECT_EQ(s.text("price"), "30000");
  EXPECT_EQ(s.panel(), "car4performance");
  EXPECT_TRUE(s.object("forSaleItems3").activeSelf());
}

TEST(StoreTest, BackKeyActsOnlyInTheSceneNamedStore) {
  // The same tap is tried in two scenes whose names differ in the case of one letter, so the
  // script's comparison must be case-sensitive: from "Store" the key leads nowhere.
  for (const char* scene : {"store", "Store"}) {
    Store s;
    s.open(scene);
    s.backKey();
    EXPECT_EQ(s.sceneName(), std::string(scene) == "store" ? "mainMenu" : "Store") << scene;
  }
}

TEST(StoreTest, PlayHidesTheVehiclesAndGoOnAsksForAnInterstitialThatShowsOverLevelSelection) {
  Store s(offroad::testing::withFill(AdFill::Delayed));
  storescrpt& store = s.openStore();
  store.PlayButton();
  EXPECT_FALSE(s.active("CarsParent"));
  // Undoes PlayButton, so hiding the vehicles does not yet commit the player to leaving.
  store.backtoStore();
  EXPECT_TRUE(s.active("CarsParent"));
  store.loadScene();
  // The scene change takes effect as frames run, so the name is checked after one.
  s.f.frames(1);
  EXPECT_EQ(s.sceneName(), "levelSelection");
  const auto interstitials = [&] {
    int n = 0;
    // The comparison adds 1 for an interstitial and 0 for other kinds, so ads of other kinds do
    // not disturb the count.
    for (const ShownAd& a : s.f.engine.ads().shownAds()) n += a.kind == AdKind::Interstitial;
    return n;
  };
  EXPECT_EQ(interstitials(), 0);
  // The ad was asked for in the store but arrives late. The wait gives it time to load, and it
  // then shows over the scene open by that time.
  s.seconds(1.1f);
  EXPECT_EQ(interstitials(), 1);
}

TEST(StoreTest, ALongerShowroomLeavesSelectionAndPanelsAloneBeyondTheFifth) {
  // The store's scene with a sixth entry: browsing to it writes no vehicle code and switches no panel.
  offroad::testing::SceneFixture f;
  // The sixth entry is added while the scene is built, before the store starts, so its start
  // already sees six items.
  f.load("store", [](Scene& s) {
    buildStoreScene(s);
    storescrpt& store = *s.findObjectOfType<storescrpt>(true);
    GameObject& extra = s.createObject("forSaleItems5");
    extra.setActive(false);
    // Vehicles, prices and camera targets are parallel lists read by the same index, so each needs
    // an entry for index 5.
    store.forSaleItems.emplace_back(extra);
    store.itemsPrice.push_back(99999);
    store.PlayerObj.emplace_back(extra.transform());
  });
  f.frames(1);
  storescrpt& store = *f.scene().findObjectOfType<storescrpt>();
  EXPECT_EQ(store.totalItems(), 6);
  // With six items, going back from 0 lands on 5: the wrap follows the length of the list and not
  // a fixed five.
  store.PreviousButton();
  EXPECT_EQ(storescrpt::currentItem, 5);
  // Still the code written for index 0 at opening, and car1performance below likewise stays up
  // from then.
  EXPECT_EQ(f.engine.save().getInt("buss"), 110);
  EXPECT_TRUE(f.scene().find("car1performance", true)->activeSelf());
  EXPECT_TRUE(f.scene().find("forSaleItems5", true)->activeSelf());
  EXPECT_EQ(f.scene().find("price")->getComponent<Text>()->text, "99999");
  store.NextButton();
  EXPECT_EQ(storescrpt::currentItem, 0);
}

}  // namespace
