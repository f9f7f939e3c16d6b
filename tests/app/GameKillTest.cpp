// The game killed (SIGKILL) at random moments while it completes levels and buys vehicles: every time, the
// next start finds a whole record holding the state before or after one of its steps, never a mix (a reward
// without its unlock, a vehicle without its price paid) and never less than the game had confirmed.
//
// Each trial runs the real program on a fresh record (balance 100000) with tests/scenarios/program/
// kill_round.txt and kills it at a random moment: half the trials while it completes the level, half while
// it buys in the store. OFFROAD_GAME_KILL_TRIALS sets the number of trials
// (200 by default, up to four at a time).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/RawDatabase.h"
#include "platform/save/SaveRecord.h"
#include "support/TempFolder.h"

extern char** environ;

namespace offroad {
namespace {

// What the round of play writes, as the record holds it: the balance, "lvl2", and the vehicles 1 to 4 bought.
struct State {
  int cash;
  bool lvl2;
  int bought;  // vehicles 1..bought are "Sold"

  bool operator==(const State&) const = default;
};

// Every state the round passes through, in order: the start, six completions of level 1 (+6000 each, lvl2
// set), then the purchases at 5000, 15000, 30000 and 80000.
const State kRound[] = {
    {100000, false, 0}, {106000, true, 0}, {112000, true, 0}, {118000, true, 0}, {124000, true, 0},
    {130000, true, 0},  {136000, true, 0}, {131000, true, 1}, {116000, true, 2}, {86000, true, 3},
    {6000, true, 4},
};
constexpr int kCompletions = 6;

std::string describe(const State& s) {
  return "cash " + std::to_string(s.cash) + (s.lvl2 ? ", lvl2" : "") + ", " + std::to_string(s.bought) +
         " bought";
}

State stateOf(SaveRecord& record) {
  State s{record.getInt("EarnedCash"), record.getInt("lvl2") == 1, 0};
  // Vehicles are bought in store order; a gap would be a state of its own (and matches none).
  for (int i = 1; i <= 4; ++i) {
    if (record.getString("items_" + std::to_string(i)) != "Sold") break;
    s.bought = i;
  }
  for (int i = s.bought + 1; i <= 4; ++i)
    if (record.hasKey("items_" + std::to_string(i))) s.bought = -1;
  return s;
}

struct Outcome {
  bool killed = false;  // false: the round had ended by itself
  int exitCode = -1;
  int confirmed = 0;  // "LEVEL COMPLETE" lines seen: completions on disk
  std::string output;
  // When the last level complete and the store's first line came, and when the round ended, after the
  // first level complete; zero when not seen.
  std::chrono::microseconds lastCompletion{0}, storeOpen{0}, end{0};
};

// The store's first line (the vehicle on display) marks the store open, ready for the purchases.
constexpr const char* kStoreOpenLine = "blackpickup0\n";

// Runs one round on `path`; kills it `delay` after the first output line holding `armOn` (never, when the
// delay is negative).
Outcome runRound(const std::string& path, const std::string& armOn, std::chrono::microseconds delay) {
  Outcome out;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return out;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const std::string script = std::string(OFFROAD_TEST_SOURCE_DIR) + "/scenarios/program/kill_round.txt";
  std::vector<std::string> args = {OFFROAD_PROGRAM, "--headless", "--save", path, "--scene", "level1",
                                   "--ads", "none", "--log", "-", "--script", script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, OFFROAD_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return out;
  }
  bool armed = false, sentKill = false, seenFirst = false;
  std::chrono::steady_clock::time_point killAt, first = std::chrono::steady_clock::now();
  char buffer[4096];
  for (;;) {
    int timeoutMs = -1;
    if (armed && !sentKill) {
      const auto left = killAt - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) {
        kill(pid, SIGKILL);
        sentKill = true;
      } else {
        timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
      }
    }
    pollfd p{pipeEnds[0], POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.output.append(buffer, static_cast<size_t>(n));
    const auto now = std::chrono::steady_clock::now();
    if (!seenFirst && out.output.find("LEVEL COMPLETE\n") != std::string::npos) {
      seenFirst = true;
      first = now;
    }
    if (!armed && delay.count() >= 0 && out.output.find(armOn) != std::string::npos) {
      armed = true;
      killAt = now + delay;
    }
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - first);
    if (out.output.rfind("LEVEL COMPLETE\n") + 15 == out.output.size()) out.lastCompletion = since;
    if (out.storeOpen.count() == 0 && out.output.find(kStoreOpenLine) != std::string::npos) out.storeOpen = since;
  }
  out.end = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - first);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t at = 0; (at = out.output.find("LEVEL COMPLETE\n", at)) != std::string::npos; ++at) ++out.confirmed;
  return out;
}

void makeStartRecord(const std::string& path) {
  Log log;
  SaveRecord record(path, log);
  record.setInt("EarnedCash", 100000);
}

int trialCount() {
  const char* setting = std::getenv("OFFROAD_GAME_KILL_TRIALS");
  return setting ? std::max(1, std::atoi(setting)) : 200;
}

TEST(GameKillTest, AGameKilledDuringCompletionsAndPurchasesLeavesTheStateBeforeOrAfterAStep) {
  TempFolder folder;

  // A round left to finish passes every state and ends in the last. Its times give the two spans the kills
  // are spread over: the completions, from the first level complete, and the purchases, from the store's
  // first line to the end. The fastest of three rounds sets them: a round slowed by a busy moment would
  // spread the kills past the end of the faster trials, which then finish unkilled.
  using std::chrono::microseconds;
  microseconds lastCompletion = microseconds::max(), storeToEnd = microseconds::max();
  for (int round = 0; round < 3; ++round) {
    const std::string whole = folder.file("whole" + std::to_string(round) + ".db");
    makeStartRecord(whole);
    const Outcome finished = runRound(whole, "", microseconds(-1));
    ASSERT_EQ(finished.exitCode, 0) << finished.output;
    ASSERT_EQ(finished.confirmed, kCompletions);
    ASSERT_GT(finished.storeOpen.count(), 0) << "no store line '" << kStoreOpenLine << "' in\n" << finished.output;
    {
      Log log;
      SaveRecord record(whole, log);
      ASSERT_EQ(stateOf(record), kRound[std::size(kRound) - 1]);
    }
    lastCompletion = std::min(lastCompletion, finished.lastCompletion);
    storeToEnd = std::min(storeToEnd, finished.end - finished.storeOpen);
  }
  // The completions are short; a kill is spread over all of them. The purchases are armed on the line of
  // the vehicle stepped to before each one and spread over about a step and a half, so the kills land among
  // them however much slower or faster the machine runs than during the rounds above.
  const microseconds completionSpan = lastCompletion + microseconds(2000);
  const microseconds purchaseStep = storeToEnd / 4;
  const char* const purchaseLines[] = {kStoreOpenLine, "Orange jeep1\n", "white pickup Selected2\n",
                                       "yellow jeep Selected3\n"};

  const int trials = trialCount();
  std::atomic<int> next{0}, killed{0}, killedInPurchases{0};
  std::mutex reportLock;
  std::vector<int> statesFound(std::size(kRound), 0);
  auto worker = [&](unsigned seed) {
    std::mt19937 random(seed);
    for (int trial; (trial = next++) < trials;) {
      const std::string path = folder.file("trial" + std::to_string(trial) + ".db");
      makeStartRecord(path);
      // Even trials kill during the completions, odd ones among the purchases.
      const bool inPurchases = trial % 2 == 1;
      const std::string armOn = inPurchases ? purchaseLines[(trial / 2) % 4] : "LEVEL COMPLETE\n";
      const long span = inPurchases ? purchaseStep.count() * 3 / 2 : completionSpan.count();
      std::uniform_int_distribution<long> delay(0, span);
      const Outcome o = runRound(path, armOn, microseconds(delay(random)));
      Log log;
      State found{};
      std::string problem;
      {
        SaveRecord record(path, log);
        found = stateOf(record);
        if (!record.movedAsidePath().empty()) problem = "the record was moved aside";
      }
      const std::string integrity = RawDatabase(path).scalar("PRAGMA integrity_check");
      const auto at = std::find(std::begin(kRound), std::end(kRound), found);
      const int index = at == std::end(kRound) ? -1 : static_cast<int>(at - std::begin(kRound));
      std::lock_guard<std::mutex> guard(reportLock);
      SCOPED_TRACE("trial " + std::to_string(trial) + (o.killed ? ", killed" : ", not killed"));
      EXPECT_TRUE(o.killed || o.exitCode == 0) << "exit " << o.exitCode << "\n" << o.output;
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
      EXPECT_EQ(integrity, "text:ok");
      EXPECT_GE(index, 0) << "a state the round never passes through: " << describe(found);
      EXPECT_GE(index, o.confirmed) << "less than the game had confirmed: " << describe(found);
      if (index >= 0) ++statesFound[static_cast<size_t>(index)];
      killed += o.killed;
      killedInPurchases += o.killed && index >= kCompletions;
      std::remove(path.c_str());
    }
  };
  std::vector<std::thread> workers;
  const unsigned parallel = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  for (unsigned i = 0; i < parallel; ++i) workers.emplace_back(worker, 20240611 + i);
  for (std::thread& t : workers) t.join();

  // The kills must land all over the round, or the test no longer tests what it says.
  EXPECT_GT(killed, trials / 2);
  EXPECT_GT(killedInPurchases, trials / 10);
  std::string spread;
  for (int n : statesFound) spread += " " + std::to_string(n);
  RecordProperty("trials", trials);
  RecordProperty("killed", killed.load());
  std::printf("%d trials, %d killed (%d among the purchases); trials ending in each state:%s\n", trials,
              killed.load(), killedInPurchases.load(), spread.c_str());
}

}  // namespace
}  // namespace offroad
