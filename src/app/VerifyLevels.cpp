/*
 * Plays levels without a window and judges how each one ends. For each level an engine is built,
 * the scene loaded and the objective panel accepted, then frames of fixed length run until the log
 * reports a result, a rival wins or the frames run out. Distance along the course is tracked
 * beside the log, because it gives the finish time and decides the result where no finish line
 * can. Counters read from the scene's scripts complete the verdict, which the command prints as a
 * line of a table.
 */
#include "app/VerifyLevels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Autodrive.h"
#include "content/GameScenes.h"
#include "content/level/LevelCourse.h"
#include "level/UiController.h"
#include "level/playerController1.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"

namespace offroad {

namespace {

constexpr int kFps = 60;
// After the time limit the run goes on this long, so a level that is failed by its timer says so.
constexpr float kGraceSeconds = 3;

// An integer field of the first script of `className` in the scene (class-wide fields included).
bool readIntField(Scene& scene, const std::string& className, const std::string& fieldName, int& out) {
  // Once a match is found later scripts are skipped, so the first one wins. `out` is written only
  // on success, so a caller's preset value survives a class or field that is not there.
  bool found = false;
  scene.forEachScript([&](Script& s) {
    if (found) return;
    const ClassInfo* info = Registry::instance().classOf(s);
    if (!info || info->name != className) return;
    const FieldInfo* field = info->field(fieldName);
    if (!field) return;
    const FieldValue v = field->get(s);
    // A field that holds something other than an int does not count, and the search goes on with
    // the next script.
    if (const int* i = std::get_if<int>(&v)) {
      out = *i;
      found = true;
    }
  });
  return found;
}

// One decimal for every time, speed and distance in the output: 12.34 becomes "12.3".
std::string seconds(float s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(s));
  return b;
}

}  // namespace

LevelVerdict verifyLevel(const std::string& level, int vehicleCode, std::ostream* trace) {
  LevelVerdict v;
  v.level = level;
  v.vehicle = vehicleCode;
  EngineSettings settings;
  settings.headless = true;
  Engine engine(settings);
  engine.addModule(std::make_unique<AutodriveModule>());
  registerGameScenes(engine.scenes());
  if (!engine.scenes().hasScene(level)) {
    v.result = "unloadable";
    v.detail = "no scene '" + level + "'";
    return v;
  }
  // Stored before the scene loads, so that whatever reads the selected vehicle while loading finds
  // this one.
  engine.save().setInt(save_keys::kSelectedVehicle, vehicleCode);
  engine.scenes().loadNow(level);
  Scene& scene = engine.scene();
  const float dt = 1.f / kFps;
  // This frame runs before the lookups below and is not part of the measured time, which starts at
  // zero after the panel is accepted.
  engine.frame(dt);

  LevelCourse* course = scene.findObjectOfType<LevelCourse>();
  UiController* controller = scene.findObjectOfType<UiController>();
  if (!course || !controller) {
    v.result = "unloadable";
    // The last log line that starts with "level: " becomes the reason, without those seven
    // characters.
    for (const LogLine& l : engine.log().lines())
      if (l.text.rfind("level: ", 0) == 0) v.detail = l.text.substr(7);
    if (v.detail.empty()) v.detail = "the scene has no level course";
    return v;
  }
  v.timeLimit = course->level->timeLimit;
  // The finish line completes a level through the player vehicle's events; a vehicle without them can only
  // be seen to reach it.
  GameObject* driven = scene.findWithTag("Player");
  const bool hasFinishLine = !scene.findAllWithTag("LevelFinish").empty() && driven &&
                             driven->getComponent<playerController1>() != nullptr;
  // Taken before the panel is accepted, so only lines logged from then on can decide the result.
  const size_t logFrom = engine.log().lines().size();
  controller->okObjective();

  float along = 0, time = 0, nextTrace = 0;
  // Game seconds between trace lines, from the environment when set and otherwise 2.
  const float traceEvery = std::getenv("OFFROAD_TRACE_EVERY") ? std::stof(std::getenv("OFFROAD_TRACE_EVERY")) : 2;
  // Opponents' progress, so a race without a finish line still knows who crossed first.
  struct Rival {
    std::string tag;
    float along = 0, finishTime = -1;
  };
  std::vector<Rival> rivals;
  for (const char* tag : {"opo1", "opo2"})
    if (scene.findWithTag(tag)) rivals.push_back({tag});
  // Moves `reached` forward to the course distance nearest to `p`, looked up relative to a spot
  // 110 beyond the progress so far. It never falls, so turning back loses nothing. On a road 8
  // wide, a vehicle 15.9 from that point still gains progress and one 16 away does not.
  auto progress = [&](const Vec3& p, float& reached) {
    const float near = course->nearestAlong(p, reached + 110, 190);
    // Progress counts only while the vehicle is on or near the road.
    if ((course->worldPoint(near) - p).length() < course->level->course.width * 2) reached = std::max(reached, near);
  };
  // Each checkpoint adds 30 s to the clock; the level's own countdown says when time is up.
  int checkpointItems = 0;
  for (const LevelItem& item : course->level->items) checkpointItems += item.type == "checkpoint";
  // An upper bound that grants every checkpoint's bonus in advance: a 120 s limit with two
  // checkpoints gives (120 + 60 + 3) * 60 = 10980 frames. The level normally ends the loop earlier
  // through its log lines.
  const int maxFrames = static_cast<int>((v.timeLimit + 30.f * checkpointItems + kGraceSeconds) * kFps);
  for (int frame = 0; frame < maxFrames; ++frame) {
    engine.frame(dt);
    time += dt;
    GameObject* player = scene.findWithTag("Player");
    if (player) {
      const Vec3 p = player->transform().position();
      progress(p, along);
      // Only the first arrival is kept; the negative start value means "not reached yet".
      if (v.finishTime < 0 && along >= course->finishAt) v.finishTime = time;
      if (trace && time >= nextTrace) {
        nextTrace += traceEvery;
        auto* car = player->getComponent<VehicleController>();
        auto* ai = player->getComponent<VehicleAIDriver>();
        // A separate lookup for the trace, which leaves `along` unchanged, so tracing does not
        // alter the verdict.
        const float at = course->nearestAlong(p, along, 60);
        const Vec2 side = course->course.right(at), centre = course->course.point(at);
        // The offset from the centre line projected on the course's right-hand direction, so the
        // sign tells the side. The course is flat: its second coordinate is the world's z.
        const float across = (p.x - centre.x) * side.x + (p.z - centre.y) * side.y;
        *trace << "  " << level << " t=" << seconds(time) << " along=" << seconds(along)
               << " speed=" << seconds(car ? car->speed : 0) << " waypoint=" << (ai ? ai->currentWaypoint : -1)
               << " across=" << seconds(across)
               << " path=" << (ai && ai->navigator.get() && ai->navigator->hasPath() ? "yes" : "no")
               << " steer=" << seconds(car ? car->steerInput : 0) << " ahead=" << seconds(ai ? ai->obstacleAhead : 0)
               << " brake=" << seconds(car ? car->brakeInput : 0)
               << " zone=" << (ai && ai->inBrakeZone ? seconds(ai->maximumSpeedInBrakeZone) : "-");
        for (const Rival& r : rivals) {
          *trace << " " << r.tag << "=" << seconds(r.along);
          if (GameObject* o = scene.findWithTag(r.tag))
            if (auto* c = o->getComponent<VehicleController>()) *trace << "@" << seconds(c->speed);
        }
        *trace << "\n";
      }
    }
    for (Rival& r : rivals)
      if (GameObject* o = scene.findWithTag(r.tag)) {
        progress(o->transform().position(), r.along);
        if (r.finishTime < 0 && r.along >= course->finishAt) r.finishTime = time;
      }
    const auto& lines = engine.log().lines();
    bool complete = false, failed = false;
    // Both flags are gathered before either is acted on, and failure is tested first: when both
    // lines are in the log, the level counts as failed.
    for (size_t i = logFrom; i < lines.size(); ++i) {
      complete = complete || lines[i].text == "LEVEL COMPLETE";
      failed = failed || lines[i].text == "LEVEL FAILED";
    }
    if (failed) {
      v.result = "failed";
      // Reaching the finish's distance on the road is not crossing its line: a vehicle can pass beside the
      // gate (or arrive short of coins) and fail after all.
      v.detail = (v.finishTime >= 0 ? "reached the finish at " + seconds(v.finishTime) +
                                          " s without completing the level; " : std::string()) +
                 "the level failed after " + seconds(time) + " s";
      break;
    }
    // Without a finish line the race is decided by distance. A rival wins if it has arrived and
    // the player has not, or arrived later; arriving in the same frame gives equal times and goes
    // to the player.
    if (!hasFinishLine)
      for (const Rival& r : rivals)
        if (r.finishTime >= 0 && (v.finishTime < 0 || r.finishTime < v.finishTime)) failed = true;
    if (failed && !hasFinishLine) {
      v.result = "failed";
      v.detail = "an opponent crossed the finish first";
      break;
    }
    // With a finish line only the log message completes the level. Reaching the distance alone
    // lets the run go on, since the gate may still be missed.
    if (complete || (!hasFinishLine && v.finishTime >= 0)) {
      v.result = "complete";
      if (!hasFinishLine) v.detail = "reached the finish; the vehicle carries no level events to complete it";
      break;
    }
  }
  for (const Rival& r : rivals) {
    if (!v.detail.empty()) v.detail += "; ";
    v.detail += r.tag + (r.finishTime >= 0 ? " finished at " + seconds(r.finishTime) + " s"
                                             : " at " + seconds(r.along) + " m");
  }
  // No result means the loop used up its frames with neither a completion nor a failure.
  if (v.result.empty()) {
    v.result = "timeout";
    v.detail = "at " + seconds(along) + " m of " + seconds(course->finishAt) + " m when the time ran out";
  }
  // Class names are compared letter for letter with the registry's, so the spelling must stay as
  // it is. The counters are read after the run, when they hold their final values.
  readIntField(scene, "playerControler2", "countCoins", v.coins);
  int left = 3;
  // The field is taken as what is left of three: a value of 1 gives 2 checkpoints passed.
  if (readIntField(scene, "playerController1", "countcheckpoint", left)) v.checkpoints = 3 - left;
  left = 3;
  if (readIntField(scene, "playerController1", "countspeedpoint", left)) v.speedPointPasses = 3 - left;
  // The limit grows by the checkpoints really passed, not by those the level offers. A 120 s limit
  // with two passed becomes 180 s, so a finish at 175 s stays complete and one at 181 s turns into
  // a timeout.
  v.timeLimit += 30.f * static_cast<float>(v.checkpoints);
  if (v.result == "complete" && v.finishTime > v.timeLimit) {
    v.result = "timeout";
    v.detail = "crossed the finish after the time limit";
  }
  return v;
}

// A finish that was never reached shows "-" for both time and margin. The fixed columns go through
// a bounded buffer, while the detail, which can be long, is appended to the string afterwards so
// that it is not cut.
std::string verdictLine(const LevelVerdict& v) {
  char b[256];
  const std::string finish = v.finishTime >= 0 ? seconds(v.finishTime) + " s" : "-";
  const std::string margin = v.finishTime >= 0 ? seconds(v.timeLimit - v.finishTime) + " s" : "-";
  std::snprintf(b, sizeof b, "%-8s vehicle %d  finish %9s  limit %7s s  margin %9s  coins %3d  checkpoints %d  "
                "speed points %d  %s",
                v.level.c_str(), v.vehicle, finish.c_str(), seconds(v.timeLimit).c_str(), margin.c_str(), v.coins,
                v.checkpoints, v.speedPointPasses, v.result.c_str());
  std::string line = b;
  if (!v.detail.empty()) line += " (" + v.detail + ")";
  return line;
}

// The whole command line is read before any level runs, so a bad option returns 2 without driving.
// Words without a leading dash are level names, and with none given levels 1 to 10 are driven.
int runVerifyLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int vehicle = 110;
  bool trace = false;
  std::vector<std::string> levels;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--vehicle") {
      if (i + 1 >= args.size()) {
        err << "offroad: verify-levels: --vehicle needs a vehicle code (110, 120, 130, 140 or 150)\n";
        return 2;
      }
      const std::string& code = args[++i];
      // Checked as text, so the number conversion below only ever sees one of the five codes.
      if (code != "110" && code != "120" && code != "130" && code != "140" && code != "150") {
        err << "offroad: verify-levels: --vehicle " << code << ": not a vehicle code (110, 120, 130, 140 or 150)\n";
        return 2;
      }
      vehicle = std::stoi(code);
    } else if (a == "--trace") {
      trace = true;
    } else if (!a.empty() && a[0] == '-') {
      err << "offroad: verify-levels: unknown option '" << a << "'\n";
      return 2;
    } else {
      levels.push_back(a);
    }
  }
  if (levels.empty())
    for (int n = 1; n <= 10; ++n) levels.push_back(scene_names::levelScene(n));
  int failures = 0;
  for (const std::string& level : levels) {
    const LevelVerdict v = verifyLevel(level, vehicle, trace ? &out : nullptr);
    // Flushed after each level, since the next one may take a while and its verdict should not
    // hold this one back.
    out << verdictLine(v) << std::endl;
    if (!v.completed()) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace offroad
