/*
 * Sorts what the vehicle enters by tag and what it hits by stone name, and turns each into a
 * change of the shared run values, a release of stones or a delayed call by name. The checkpoint
 * and speed point counts start at 3, go down with each point passed and are read by finishRule at
 * the finish line. Failures go through failLater, which stores the cause that levelFailedFnc later
 * picks up. The methods called by name must therefore stay registered under the same strings.
 */
#include "level/playerController1.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level/PlayerVehicle.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/ShowObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad {

namespace {

// True for "stone1" to "stone12". The length check leaves one or two digits; "stone07" falls to
// the leading zero and "stone13" to the range.
bool isStoneTag(const std::string& tag) {
  if (tag.rfind("stone", 0) != 0 || tag.size() < 6 || tag.size() > 7) return false;
  int n = 0;
  for (size_t i = 5; i < tag.size(); ++i) {
    if (tag[i] < '0' || tag[i] > '9') return false;
    n = n * 10 + (tag[i] - '0');
  }
  return tag[5] != '0' && n >= 1 && n <= 12;
}

}  // namespace

std::string playerController1::finishRule(const std::string& sceneName, int checkpointsLeft, int coins,
                                          int speedPointsLeft) {
  // An empty result leaves the run going, so the player can fetch the missing checkpoints and
  // cross the line again.
  if (sceneName == "level6") return checkpointsLeft == 0 ? "levelcompeletFnc" : "";
  // Here the line always ends the run: 24 coins fail it, 25 complete it.
  if (sceneName == "level7") return coins >= kLevel7Coins ? "levelcompeletFnc" : "levelFailedFnc";
  if (sceneName == "level8") return speedPointsLeft == 0 ? "levelcompeletFnc" : "";
  return "levelcompeletFnc";
}

void playerController1::start() {
  rb = gameObject().getComponent<Rigidbody>();
  SharedRunValues& run = runValues();
  run.countcheckpoint = 3;
  run.countspeedpoint = 3;
  if (GameObject* pos = waterEffectpos.get()) pos->transform().setParent(&transform(), true);
}

void playerController1::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag;
  if (tag == "LevelFinish") {
    const SharedRunValues& run = runValues();
    const std::string call =
        finishRule(engine().scenes().activeName(), run.countcheckpoint, run.countCoins, run.countspeedpoint);
    // A failure takes this path instead of a plain invoke so that its cause and the coin count
    // reach the end of the run.
    if (call == "levelFailedFnc") failLater(1, RunEndCause::CoinsShort, run.countCoins);
    else if (!call.empty()) invoke(call, 1);
  } else if (tag == "col_for_stone1") {
    static const char* const kTags[] = {"stone1", "stone2", "stone3", "stone4"};
    releaseTagged(kTags, 4);
  } else if (tag == "col_for_stone2") {
    static const char* const kTags[] = {"stone5", "stone6", "stone7", "stone8"};
    releaseTagged(kTags, 4);
  } else if (tag == "col_for_stone3") {
    // "stone8" a second time: no zone releases "stone12".
    static const char* const kTags[] = {"stone8", "stone9", "stone10", "stone11"};
    releaseTagged(kTags, 4);
  } else if (tag == "water") {
    water();
  } else if (tag == "checkpoint1" || tag == "checkpoint2" || tag == "checkpoint3") {
    checkpoint(o, tag == "checkpoint1");
  } else if (tag == "speedpoint1") {
    speedPoint(o, 0);
  } else if (tag == "speedpoint2") {
    speedPoint(o, 1);
  } else if (tag == "speedpoint3") {
    speedPoint(o, 2);
  } else if (tag == "test") {
    release(fallingStone);
  } else if (tag == "test2") {
    release(fallingStone2);
  } else if (tag == "test3") {
    release(fallingStone3);
  } else if (tag == "test4") {
    release(fallingStone4);
  }
}

void playerController1::water() {
  // The follow script is switched off, so it no longer moves the camera after the vehicle.
  if (GameObject* camera = scene().findWithTag("MainCamera"))
    if (auto* follow = camera->getComponent<VehicleFollowCamera>()) follow->setEnabled(false);
  if (waterEffect && waterEffectpos) {
    GameObject& splash = instantiate(waterEffect, waterEffectpos->transform().position());
    destroy(splash, 6);
  }
  // The wait leaves the splash 1.2 s on screen before the run fails.
  failLater(1.2f, RunEndCause::Water, 0);
}

void playerController1::failLater(float delay, RunEndCause cause, int detail) {
  // Each entry belongs to exactly one delayed call. A levelFailedFnc invoked without an entry
  // would use up another failure's cause, or report Unknown if none is waiting.
  pendingFailures.push_back({engine().time().time() + delay, cause, detail});
  invoke("levelFailedFnc", delay);
}

void playerController1::checkpoint(GameObject& point, bool logCount) {
  if (Timer2* timer = runValues().timerInstance.get()) {
    timer->CurrentTime += kCheckpointBonus;
    // The total is set to the raised time as well: with 12 s left, both become 42.
    timer->TotalTime = timer->CurrentTime;
  }
  destroy(point, 1);
  int& left = runValues().countcheckpoint;
  --left;
  if (logCount) engine().log().info(std::to_string(left));
  setCountText();
}

void playerController1::speedPoint(GameObject& point, int index) {
  const std::array<Handle<GameObject>*, 3> texts = {&cam1text, &cam2text, &cam3text};
  if (VehicleController* vehicle = playerVehicle(scene())) {
    // A speed equal to the minimum passes. The figure is reported in km/h: 100 becomes 120, 120
    // becomes 144 and 80 becomes 96.
    if (vehicle->speed < kSpeedPointMinimum[index]) {
      failLater(0.1f, RunEndCause::TooSlow,
                static_cast<int>(std::lround(kSpeedPointMinimum[index] * kKmhPerSpeedFigure)));
    } else {
      show(*texts[index], true);
    }
  }
  // A slow pass counts down too, as does one with no player vehicle found; the failure is a
  // separate call.
  --runValues().countspeedpoint;
  destroy(point, 2);
  invoke("hideTextFnc", 1);
}

void playerController1::releaseTagged(const char* const* tags, int count) {
  for (int i = 0; i < count; ++i)
    if (GameObject* stone = scene().findWithTag(tags[i]))
      if (auto* body = stone->getComponent<Rigidbody>()) body->setIsKinematic(false);
}

void playerController1::release(const std::vector<Handle<GameObject>>& stones) {
  for (const Handle<GameObject>& stone : stones)
    if (GameObject* s = stone.get())
      if (auto* body = s->getComponent<Rigidbody>()) body->setIsKinematic(false);
}

void playerController1::onCollisionEnter(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || !isStoneTag(hit->tag)) return;
  if (Rigidbody* body = rb.get()) body->addForce(Vec3{-thrust, 0, 0}, ForceMode::Acceleration);
  // Every new contact with a stone turns the vehicle another 20 degrees about its own up axis.
  transform().rotateAroundLocalAxis(Vec3::up(), 20);
  if (VehicleController* vehicle = playerVehicle(scene())) vehicle->useDamage = true;
}

void playerController1::levelcompeletFnc() {
  if (UiController* c = runValues().uiinstance.get()) c->lvlComp();
}

void playerController1::levelFailedFnc() {
  // The failure falling due now is the earliest asked for (the delayed calls run in the order they fall due).
  PendingFailure due{0, RunEndCause::Unknown, 0};
  if (!pendingFailures.empty()) {
    // The list is in order of asking, not of falling due. Water at 10.0 s is due at 11.2, a slow
    // pass at 10.5 s is due at 10.6, so the first call must take the later entry. On a tie the one
    // asked for first is taken.
    auto first = std::min_element(pendingFailures.begin(), pendingFailures.end(),
                                  [](const PendingFailure& a, const PendingFailure& b) { return a.due < b.due; });
    due = *first;
    pendingFailures.erase(first);
  }
  UiController::failCurrentRun(due.cause, due.detail);
  // The run may fail before hideTextFnc is due, so the speed point texts are hidden here too.
  show(cam3text, false);
  show(cam2text, false);
  show(cam1text, false);
}

void playerController1::hideTextFnc() {
  show(cam1text, false);
  show(cam2text, false);
  show(cam3text, false);
}

void playerController1::setCountText() {
  if (Text* t = checkpointstext.get()) t->text = " " + std::to_string(runValues().countcheckpoint);
}

namespace {
const ClassRegistration<playerController1> kRegistration("playerController1", [](ClassBuilder<playerController1>& c) {
  c.method("levelcompeletFnc", &playerController1::levelcompeletFnc);
  c.method("levelFailedFnc", &playerController1::levelFailedFnc);
  c.method("hideTextFnc", &playerController1::hideTextFnc);
  c.field("thrust", &playerController1::thrust);
  // These two are bound to the shared run values, not to a member of this object.
  c.sharedField("countcheckpoint", &runValues().countcheckpoint);
  c.sharedField("countspeedpoint", &runValues().countspeedpoint);
});
}  // namespace

}  // namespace offroad
