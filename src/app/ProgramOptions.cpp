#include "app/ProgramOptions.h"

#include <cerrno>
#include <cstdlib>

namespace offroad {

namespace {
bool parseLong(const std::string& text, long long lo, long long hi, long long& out) {
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

const char* usageText() {
  return "usage: offroad [--headless] [--scene NAME] [--save PATH] [--script FILE] [--seed N] [--fps N]\n"
         "               [--seconds N] [--log PATH|-] [--ads ready|none|delayed]\n"
         "               [--video finished|skipped|failed|unready] [--autodrive] [--window WxH] [--stats]\n"
         "       offroad [--save PATH] save dump | get KEY | set KEY TEXT | set-int KEY N\n"
         "       offroad cartest [--write] [--checks] [--file PATH] [CODE...]\n";
}

ParseOutcome parseCommandLine(const std::vector<std::string>& args) {
  ParseOutcome r;
  ProgramOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "save") {
      o.saveCommand.assign(args.begin() + static_cast<long>(i), args.end());
      return r;
    } else if (a == "cartest") {
      o.carTestCommand.assign(args.begin() + static_cast<long>(i), args.end());
      return r;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autodrive") {
      o.autodrive = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
    } else if (a == "--save") {
      if (!value(o.savePath)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--log") {
      if (!value(v)) return r;
      o.log = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      if (!parseLong(v, 0, 0x7fffffffffffffffLL, n)) return r.error = "bad seed '" + v + "'", r;
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--fps") {
      if (!value(v)) return r;
      if (!parseLong(v, 1, 1000, n)) return r.error = "bad frame rate '" + v + "' (1 to 1000)", r;
      o.fps = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !(s >= 0) || s > 1e7) return r.error = "bad number of seconds '" + v + "'", r;
      o.seconds = s;
      o.secondsGiven = true;
    } else if (a == "--ads") {
      if (!value(v)) return r;
      auto fill = adFillFromName(v);
      if (!fill) return r.error = "bad --ads '" + v + "' (ready, none or delayed)", r;
      o.ads.fill = *fill;
    } else if (a == "--video") {
      if (!value(v)) return r;
      auto outcome = videoOutcomeFromName(v);
      if (!outcome) return r.error = "bad --video '" + v + "' (finished, skipped, failed or unready)", r;
      o.ads.video = *outcome;
    } else if (a == "--window") {
      if (!value(v)) return r;
      const auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseLong(v.substr(0, x), 160, 16384, w) || !parseLong(v.substr(x + 1), 120, 16384, h))
        return r.error = "bad window size '" + v + "' (for example 1280x720)", r;
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace offroad
