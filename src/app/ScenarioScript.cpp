/*
 * Turns the text of a scenario into a list of checked commands, or into one error naming the file
 * and line. loadScenario reads the file and passes its text to parseScenario, which splits each
 * line with tokenize and gives the words to parseLine. The helpers report a bad line by throwing
 * LineError, which parseScenario catches, so the first error ends the parse and no partial script
 * is returned. The code that runs the commands indexes args and numbers by position, so the order
 * set here for each verb must match what it reads.
 */
#include "app/ScenarioScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "platform/input/Input.h"

namespace offroad {

namespace {

// Thrown by the line helpers without a position; parseScenario adds the file and line number.
struct LineError {
  std::string message;
};

// Tokens of a line; `quoted[i]` says whether token i was written in quotes (so "max" is text, not a keyword).
struct Tokens {
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

// Carriage returns count as blanks, so a CRLF line ending adds nothing to the last word. A #
// outside quotes starts a comment even in the middle of a word: `a#b` gives just a. A quote opens
// text only where a word would start, and the closing quote ends the word, so `"a"b` gives two.
Tokens tokenize(const std::string& line) {
  Tokens tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          text += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          text += line[i++];
        }
      }
      if (!closed) throw LineError{"missing closing quote"};
      // An empty pair of quotes still yields a word, which lets a script expect an empty text.
      tokens.words.push_back(text);
      tokens.quoted.push_back(true);
    } else {
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
      tokens.words.push_back(line.substr(i, j - i));
      tokens.quoted.push_back(false);
      i = j;
    }
  }
  return tokens;
}

double number(const std::string& text, const char* what) {
  // errno is cleared first because strtod sets it on a range error but leaves it alone on success.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Refuses leftover characters (5s), range errors (1e999) and the words inf and nan, which strtod
  // itself accepts.
  if (text.empty() || *end || errno || !std::isfinite(v)) throw LineError{"bad number for " + std::string(what) + ": '" + text + "'"};
  return v;
}

// The range is checked while the value is still a double, because converting an out-of-range
// double to int is undefined. 3.0 and 1e3 are taken as whole numbers, 2.5 is not.
int integer(const std::string& text, const char* what) {
  const double v = number(text, what);
  if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
    throw LineError{"bad whole number for " + std::string(what) + ": '" + text + "'"};
  return static_cast<int>(v);
}

// Bounds that keep a script's numbers meaningful (and its frame counts and float conversions in range).
constexpr double kLongestTimeSeconds = 86400;  // one day of game frames
constexpr double kMostFrames = 10'000'000;     // about two days at 60 frames a second
constexpr int kHighestFinger = 31;             // the scenario's own clicks use finger 90
constexpr double kFarthestPixel = 1'000'000;
constexpr double kStrongestTiltG = 100;

// A time in seconds: 0 up to a day.
double seconds(const std::string& text, const char* what, const std::string& command) {
  const double s = number(text, what);
  if (s < 0) throw LineError{command + " needs a time of 0 or more"};
  if (s > kLongestTimeSeconds) throw LineError{"time " + text + " s is longer than the 1-day limit"};
  return s;
}

// Both limits are themselves allowed.
double within(const std::string& text, const char* what, double lowest, double highest, const char* unit) {
  const double v = number(text, what);
  if (v < lowest || v > highest) {
    std::ostringstream limits;  // the limits are whole numbers
    // Fixed notation prints 1000000 in full; the default format would give 1e+06.
    limits << std::fixed << std::setprecision(0) << lowest << " to " << highest;
    throw LineError{std::string(what) + " " + text + " is outside " + limits.str() + unit};
  }
  return v;
}

// The subtraction is unsigned, so from must not exceed t.size(); callers that pass 2 first check
// that a second word exists.
void expectArgs(const std::vector<std::string>& t, size_t from, size_t count, const std::string& usage) {
  if (t.size() - from != count) throw LineError{"expected: " + usage};
}

// Splits at the first dot, so A.b.c gives class A and member b.c; a dot at either end is refused.
std::pair<std::string, std::string> classMember(const std::string& text) {
  const auto dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
    throw LineError{"expected Class.member, got '" + text + "'"};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

const char* const kOperators[] = {"=", "<", ">", "<=", ">="};

constexpr double kDefaultUntilSeconds = 60;

ScenarioCommand parseLine(const Tokens& tokens, const ScenarioContext& ctx) {
  const std::vector<std::string>& t = tokens.words;
  ScenarioCommand c;
  c.verb = t[0];
  const std::string& v = c.verb;
  auto rest = [&](size_t from) { return std::vector<std::string>(t.begin() + static_cast<long>(from), t.end()); };

  if (v == "wait" && t.size() >= 2 && t[1] == "until" && !tokens.quoted[1]) {
    // wait until CONDITION [max SECONDS]: CONDITION is what follows `expect` in an expect command.
    c.form = "until";
    size_t end = t.size();
    double limit = kDefaultUntilSeconds;
    // `wait until scene menu max 5` has 6 words: max is at index 4, the limit becomes 5 and end
    // drops to 4, leaving `scene menu` as the condition. Where max is the second-last word but
    // belongs to the condition, it must be quoted, as in `wait until save "max" 5`.
    if (end >= 4 && t[end - 2] == "max" && !tokens.quoted[end - 2]) {
      limit = seconds(t[end - 1], "max seconds", "wait until max");
      end -= 2;
    }
    // end is 2 when no condition is left, either for a bare `wait until` or for `wait until max
    // 5`.
    if (end == 2) throw LineError{"expected: wait until CONDITION [max SECONDS]"};
    Tokens condition;
    condition.words.push_back("expect");
    condition.quoted.push_back(false);
    condition.words.insert(condition.words.end(), t.begin() + 2, t.begin() + static_cast<long>(end));
    condition.quoted.insert(condition.quoted.end(), tokens.quoted.begin() + 2,
                            tokens.quoted.begin() + static_cast<long>(end));
    c.numbers = {limit};
    // The condition is parsed as an expect line, so both commands share the same checks. The
    // nested call goes no deeper, as its first word is expect.
    c.condition = std::make_shared<ScenarioCommand>(parseLine(condition, ctx));
  } else if (v == "wait") {
    expectArgs(t, 1, 1, "wait SECONDS");
    c.numbers = {seconds(t[1], "seconds", "wait")};
  } else if (v == "frames") {
    expectArgs(t, 1, 1, "frames N");
    const int n = integer(t[1], "frames");
    if (n < 0) throw LineError{"frames needs a count of 0 or more"};
    // The limit is repeated in the message as text, so it must be changed along with kMostFrames.
    if (n > kMostFrames) throw LineError{"frame count " + t[1] + " is more than the limit of 10000000"};
    c.numbers = {static_cast<double>(n)};
  } else if (v == "click" || v == "press" || v == "release") {
    expectArgs(t, 1, 1, v + " NAME");
    c.args = rest(1);
  } else if (v == "hold") {
    expectArgs(t, 1, 2, "hold NAME SECONDS");
    c.args = {t[1]};
    c.numbers = {seconds(t[2], "seconds", "hold")};
  } else if (v == "key") {
    expectArgs(t, 1, 2, "key tap|down|up KEY");
    c.form = t[1];
    if (c.form != "tap" && c.form != "down" && c.form != "up") throw LineError{"key takes tap, down or up, got '" + c.form + "'"};
    if (!keyFromName(t[2])) throw LineError{"unknown key '" + t[2] + "'"};
    c.args = {t[2]};
  } else if (v == "axis") {
    expectArgs(t, 1, 2, "axis NAME VALUE");
    c.args = {t[1]};
    c.numbers = {within(t[2], "axis value", -1, 1, "")};
  } else if (v == "touch") {
    expectArgs(t, 1, 4, "touch begin|move|end ID X Y");
    c.form = t[1];
    if (c.form != "begin" && c.form != "move" && c.form != "end") throw LineError{"touch takes begin, move or end, got '" + c.form + "'"};
    const int finger = integer(t[2], "finger id");
    if (finger < 0 || finger > kHighestFinger) throw LineError{"finger id " + t[2] + " is outside 0 to 31"};
    c.numbers = {static_cast<double>(finger), within(t[3], "x", -kFarthestPixel, kFarthestPixel, " pixels"),
                 within(t[4], "y", -kFarthestPixel, kFarthestPixel, " pixels")};
  } else if (v == "tilt") {
    expectArgs(t, 1, 3, "tilt X Y Z");
    c.numbers = {within(t[1], "x", -kStrongestTiltG, kStrongestTiltG, " g"),
                 within(t[2], "y", -kStrongestTiltG, kStrongestTiltG, " g"),
                 within(t[3], "z", -kStrongestTiltG, kStrongestTiltG, " g")};
  } else if (v == "call") {
    expectArgs(t, 1, 1, "call Class.method");
    auto [cls, method] = classMember(t[1]);
    // The check is skipped when the context supplies no hasMember; the last argument is true for a
    // method and false for a field.
    if (ctx.hasMember && !ctx.hasMember(cls, method, true)) throw LineError{"unknown method '" + t[1] + "'"};
    c.args = {cls, method};
  } else if (v == "load") {
    expectArgs(t, 1, 1, "load SCENE");
    if (ctx.isScene && !ctx.isScene(t[1])) throw LineError{"unknown scene '" + t[1] + "'"};
    c.args = {t[1]};
  } else if (v == "save") {
    if (t.size() < 2) throw LineError{"expected: save set KEY TEXT | save set-int KEY N"};
    c.form = t[1];
    if (c.form == "set") {
      expectArgs(t, 2, 2, "save set KEY TEXT");
      c.args = rest(2);
    } else if (c.form == "set-int") {
      expectArgs(t, 2, 2, "save set-int KEY N");
      c.args = {t[2]};
      c.numbers = {static_cast<double>(integer(t[3], "N"))};
    } else {
      throw LineError{"save takes set or set-int, got '" + c.form + "'"};
    }
  } else if (v == "expect") {
    if (t.size() < 2) throw LineError{"expect needs what to check"};
    c.form = t[1];
    const std::string& f = c.form;
    if (f == "scene" || f == "active" || f == "inactive" || f == "absent") {
      expectArgs(t, 2, 1, "expect " + f + " NAME");
      c.args = rest(2);
    } else if (f == "text" || f == "save") {
      expectArgs(t, 2, 2, "expect " + f + (f == "text" ? " NAME \"TEXT\"" : " KEY VALUE"));
      c.args = rest(2);
    } else if (f == "log") {
      expectArgs(t, 2, 1, "expect log \"LINE\"");
      c.args = rest(2);
    } else if (f == "log-count") {
      expectArgs(t, 2, 2, "expect log-count \"LINE\" N");
      c.args = {t[2]};
      const int count = integer(t[3], "count");
      if (count < 0) throw LineError{"log-count needs a count of 0 or more"};
      c.numbers = {static_cast<double>(count)};
    } else if (f == "timescale") {
      expectArgs(t, 2, 1, "expect timescale V");
      c.numbers = {number(t[2], "time scale")};
    } else if (f == "field") {
      if (t.size() != 4 && t.size() != 5) throw LineError{"expected: expect field Class.field [OP] VALUE"};
      auto [cls, field] = classMember(t[2]);
      if (ctx.hasMember && !ctx.hasMember(cls, field, false)) throw LineError{"unknown field '" + t[2] + "'"};
      std::string op = "=";
      if (t.size() == 5) {
        op = t[3];
        bool known = false;
        for (const char* o : kOperators) known = known || op == o;
        if (!known) throw LineError{"unknown comparison '" + op + "' (use = < > <= >=)"};
      }
      // The value is the last word in both lengths: `field A.b 3` is stored as A, b, =, 3 and
      // `field A.b > 3` as A, b, >, 3, so evaluation finds four arguments either way.
      c.args = {cls, field, op, t.back()};
    } else {
      throw LineError{"unknown expectation '" + f + "'"};
    }
  } else if (v == "screenshot") {
    expectArgs(t, 1, 1, "screenshot FILE");
    c.args = rest(1);
  } else if (v == "quit") {
    expectArgs(t, 1, 0, "quit");
  } else {
    throw LineError{"unknown command '" + v + "'"};
  }
  return c;
}

}  // namespace

ScenarioParseResult parseScenario(const std::string& file, const std::string& text, const ScenarioContext& context) {
  ScenarioScript script;
  script.file = file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so that the numbers match the lines of
    // the file, starting at 1.
    ++number;
    try {
      const Tokens tokens = tokenize(line);
      if (tokens.words.empty()) continue;
      ScenarioCommand c = parseLine(tokens, context);
      c.line = number;
      // The nested condition needs the line set as well, since parseLine does not know it.
      if (c.condition) c.condition->line = number;
      script.commands.push_back(std::move(c));
    } catch (const LineError& e) {
      return {std::nullopt, file + ":" + std::to_string(number) + ": " + e.message};
    }
  }
  return {std::move(script), {}};
}

ScenarioParseResult loadScenario(const std::string& path, const ScenarioContext& context) {
  // Binary mode leaves line endings as they are; tokenize drops the carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, path + ": cannot read the script (" + std::strerror(errno) + ")"};
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives a script with no commands, not an error.
  return parseScenario(path, text.str(), context);
}

}  // namespace offroad
