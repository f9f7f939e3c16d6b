/*
 * Turns the words of the command line into ProgramOptions, or into one error message.
 * parseCommandLine lets CLI11 split the words into raw text, notes a named tool with its words,
 * and hands the text to checkAndStore, which copies only options that were given, so the defaults
 * stand for the rest. describe declares the options for both parsing and the help text, while
 * usageText and programTools hold their own lists and must be kept in step with it. Scene names
 * and paths are stored without a check that they exist.
 */
#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

#ifndef OFFROAD_VERSION
#define OFFROAD_VERSION "0.0.0"
#endif

namespace offroad {

namespace {

// Every option is read as text and checked by our own rules below, so that the messages are ours and no
// number is read in a form the player did not mean (hex, exponent, a trailing word).
struct RawOptions {
  std::string scene, save, script, seed, fps, seconds, log, ads, video, window, settings;
};

// Reads a whole decimal number from lo to hi, both included. from_chars takes no leading blanks
// and no plus sign, and stop must reach the end, so " 5", "+5", "0x10" and "60fps" all give
// nullopt.
std::optional<long long> parseWhole(const std::string& text, long long lo, long long hi) {
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || error != std::errc() || stop != end || v < lo || v > hi) return std::nullopt;
  return v;
}

// CLI11 keeps references to raw and the three flags and writes to them while parsing, so they must
// outlive the parse call on app.
void describe(CLI::App& app, RawOptions& raw, bool& headless, bool& autodrive, bool& stats) {
  app.add_flag("--headless", headless, "no window, GPU or sound device; the same game at a fixed frame time");
  app.add_option("--scene", raw.scene, "scene to start in (default mainMenu; the list is below)")->type_name("NAME");
  app.add_option("--save", raw.save, "saved record file (default ~/.local/share/offroad/record.db)")
      ->type_name("PATH");
  app.add_option("--script", raw.script, "scenario script to run; the run ends when it does")->type_name("FILE");
  app.add_option("--seed", raw.seed, "seed of the game's random numbers, 0 to 2^63-1 (default 1)")->type_name("N");
  app.add_option("--fps", raw.fps, "frames per second of game time, 1 to 1000 (default 60)")->type_name("N");
  app.add_option("--seconds", raw.seconds,
                 "run length, 0 to 86400 s; headless default 10 s without a script (0 runs no frame)")
      ->type_name("S");
  app.add_option("--settings", raw.settings, "settings file (default: the player's own in a window, none headless)")
      ->type_name("PATH");
  app.add_option("--log", raw.log, "also write the log to a file, or - for stdout")->type_name("PATH|-");
  app.add_option("--ads", raw.ads, "how the stand-in ad network fills: ready, none or delayed (default)")
      ->type_name("FILL");
  app.add_option("--video", raw.video, "second video service's answer: finished, skipped, failed, unready")
      ->type_name("RESULT");
  app.add_flag("--autodrive", autodrive, "the AI driver drives the player's vehicle along the level's course");
  app.add_option("--window", raw.window, "window size, 160x120 to 16384x16384 (default: as last time)")
      ->type_name("WxH");
  app.add_flag("--stats", stats, "print frame-time percentiles at exit");
  app.set_version_flag("--version", "", "print the version and exit");
  app.set_help_flag("-h,--help", "print this help and exit");
  // prefix_command makes a subcommand leave the words after its name unparsed in remaining(), so
  // that the tool can read its own options.
  app.add_subcommand("save", "inspect or edit a record: dump | get KEY | set KEY TEXT | set-int KEY N")
      ->prefix_command();
  app.add_subcommand("cartest", "the vehicle test bench: [--write] [--checks] [--file PATH] [CODE...]")
      ->prefix_command();
  app.add_subcommand("verify-levels", "the AI drives each level to its end: [--vehicle CODE] [--trace] [LEVEL...]")
      ->prefix_command();
  app.add_subcommand("paint-pictures", "paint the pictures shipped with the game into a folder: DIR")
      ->prefix_command();
}

// Returns at the first bad option, in the order of the tests here and not of the command line. By
// then o may already hold earlier values, so look at the error before using it.
std::string checkAndStore(const RawOptions& raw, const CLI::App& app, ProgramOptions& o) {
  // Asks for the count because an empty raw text could mean either an option left out or one given
  // as "".
  auto given = [&app](const char* name) { return app.count(name) > 0; };
  if (given("--scene")) o.scene = raw.scene;
  if (given("--save")) {
    if (raw.save.empty()) return "--save needs a file name (an empty one would mean the player's own record)";
    o.savePath = raw.save;
  }
  if (given("--script")) {
    if (raw.script.empty()) return "--script needs a file name";
    o.script = raw.script;
  }
  if (given("--settings")) {
    if (raw.settings.empty()) return "--settings needs a file name";
    o.settingsPath = raw.settings;
  }
  if (given("--log")) {
    if (raw.log.empty()) return "--log needs a file name, or - for stdout";
    o.log = raw.log;
  }
  if (given("--seed")) {
    // The upper bound is the largest signed 64-bit value, so parseWhole can hold it and the cast
    // to unsigned below loses nothing.
    const auto v = parseWhole(raw.seed, 0, 0x7fffffffffffffffLL);
    if (!v) return "bad seed '" + raw.seed + "' (a whole number from 0 to 9223372036854775807)";
    o.seed = static_cast<unsigned long long>(*v);
  }
  if (given("--fps")) {
    const auto v = parseWhole(raw.fps, 1, 1000);
    if (!v) return "bad frame rate '" + raw.fps + "' (1 to 1000)";
    o.fps = static_cast<int>(*v);
  }
  if (given("--seconds")) {
    const auto v = parseDecimal(raw.seconds);
    if (!v || *v < 0 || *v > ProgramOptions::kMaximumSeconds)
      return "bad number of seconds '" + raw.seconds + "' (a decimal number from 0 to 86400)";
    o.seconds = *v;
    o.secondsGiven = true;
  }
  if (given("--ads")) {
    const auto fill = adFillFromName(raw.ads);
    if (!fill) return "bad --ads '" + raw.ads + "' (ready, none or delayed)";
    o.ads.fill = *fill;
  }
  if (given("--video")) {
    const auto outcome = videoOutcomeFromName(raw.video);
    if (!outcome) return "bad --video '" + raw.video + "' (finished, skipped, failed or unready)";
    o.ads.video = *outcome;
  }
  if (given("--window")) {
    // Splits at the first 'x': 1280x720 gives 1280 and 720. Without an 'x' both sides stay unset,
    // and "1280x720x2" fails because "720x2" is not a whole number.
    const auto x = raw.window.find('x');
    const auto w = x == std::string::npos ? std::nullopt : parseWhole(raw.window.substr(0, x), 160, 16384);
    const auto h = x == std::string::npos ? std::nullopt : parseWhole(raw.window.substr(x + 1), 120, 16384);
    if (!w || !h) return "bad window size '" + raw.window + "' (for example 1280x720)";
    o.windowWidth = static_cast<int>(*w);
    o.windowHeight = static_cast<int>(*h);
  }
  return {};
}

}  // namespace

const std::vector<std::string>& programTools() {
  static const std::vector<std::string> tools{"save", "cartest", "verify-levels", "paint-pictures"};
  return tools;
}

// Checks the form by hand before from_chars reads the value: "2.5", ".5" and "5." pass, while "-",
// "." and "+1" are refused. The loop is also what keeps out "inf" and "nan", which from_chars
// would accept.
std::optional<double> parseDecimal(const std::string& text) {
  // Digits with at most one point, an optional leading minus; nothing else.
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') digits = true;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  double v = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string usageText() {
  return "usage: offroad [--headless] [--scene NAME] [--save PATH] [--script FILE] [--seed N] [--fps N]\n"
         "               [--seconds S] [--settings PATH] [--log PATH|-] [--ads ready|none|delayed]\n"
         "               [--video finished|skipped|failed|unready] [--autodrive] [--window WxH] [--stats]\n"
         "       offroad [--save PATH] save dump | get KEY | set KEY TEXT | set-int KEY N\n"
         "       offroad cartest [--write] [--checks] [--file PATH] [CODE...]\n"
         "       offroad verify-levels [--vehicle CODE] [--trace] [LEVEL...]\n"
         "       offroad paint-pictures DIR\n"
         "       offroad --help | --version\n";
}

std::string versionText() { return std::string("offroad ") + OFFROAD_VERSION; }

std::string helpText(const std::vector<std::string>& scenes) {
  CLI::App app{"Offroad: a level-based off-road driving game.", "offroad"};
  RawOptions raw;
  bool a = false, b = false, c = false;
  describe(app, raw, a, b, c);
  std::ostringstream footer;
  footer << "\nScenes:";
  size_t column = 8;
  for (const std::string& s : scenes) {
    // Each name counts with the blank before it: at column 90 a ten-letter name makes 101 and
    // wraps, a nine-letter one makes 100 and stays.
    if (column + s.size() + 1 > 100) {
      footer << "\n ";
      column = 1;
    }
    footer << ' ' << s;
    column += s.size() + 1;
  }
  footer << "\n\nFiles: settings in ~/.config/offroad/settings.ini, log in ~/.local/state/offroad/offroad.log"
            " (both follow the XDG folders).\n";
  app.footer(footer.str());
  return app.help();
}

// CLI11's parse exceptions end here and become results. Help and version return early, so a bad
// value on the same line, as in --help --fps 0, is not reported.
ParseOutcome parseCommandLine(const std::vector<std::string>& args) {
  ParseOutcome r;
  CLI::App app{"Offroad", "offroad"};
  RawOptions raw;
  ProgramOptions& o = r.options;
  describe(app, raw, o.headless, o.autodrive, o.stats);
  // Lets unknown words through to remaining(), so that the messages for them are written below and
  // not by CLI11.
  app.allow_extras();
  // CLI11 takes its arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    o.help = true;
    return r;
  } catch (const CLI::CallForVersion&) {
    o.version = true;
    return r;
  } catch (const CLI::ArgumentMismatch& e) {
    // Takes the text before the first colon as the option's name, so a message that starts
    // "--fps:" gives "option --fps needs a value". This handler must stand before the one for
    // ParseError, its base class, which would otherwise catch the exception first.
    const std::string what = e.what();
    r.error = "option " + what.substr(0, what.find(':')) + " needs a value";
    return r;
  } catch (const CLI::ParseError& e) {
    r.error = e.what();
    return r;
  }
  // remaining() leaves out the words that belong to a subcommand, so the "dump" in "save dump" is
  // not reported as extra.
  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    const std::string& first = extra.front();
    r.error = (first.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + first + "'";
    return r;
  }
  // get_subcommand throws for a name that was not added, so each name in programTools needs its
  // add_subcommand in describe.
  for (const std::string& tool : programTools()) {
    CLI::App* sub = app.get_subcommand(tool);
    if (!sub->parsed()) continue;
    o.tool = tool;
    o.toolArgs = sub->remaining();
  }
  // Runs for a tool too, so a bad option before the tool's name is an error even if the tool has
  // no use for it.
  r.error = checkAndStore(raw, app, o);
  return r;
}

}  // namespace offroad
