/*
 * Turns settings into text and back, driven by one table, layout(), that pairs each setting's name
 * with a function to read it and one to write it. parse() looks up each line's section and name
 * there and lets the field check and store the value, while format() walks the same table in
 * order, so a setting added to it is both read and written. read() and write() add the disk access
 * around these two. Errors travel as texts: an empty one means success, and a field that returns
 * an error has left the settings untouched.
 */
#include "platform/settings/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

namespace offroad {

namespace {

// Strips the carriage return too, so a file with Windows line ends reads the same. Text of blanks
// alone gives an empty string.
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The shortest plain decimal that reads back as the same float, so saving never changes a setting.
std::string number(float v) {
  // Room for any finite float in fixed form: the largest has 39 digits, and the smallest need
  // fewer than 50 characters. to_chars ignores the locale, so the decimal point is a dot wherever
  // the game runs.
  char text[128];
  const auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Takes the text only when all of it is the number: "0.5x" and "1e3" stop early and fail, and so
// does a leading plus sign. from_chars accepts "inf" and "nan", hence the check for a finite
// value. `out` changes only on success.
bool parseFloat(const std::string& text, float& out) {
  float v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// As strict as parseFloat(): "2048.0" fails at the dot, and a number too large for an int comes
// back as an error instead of wrapping.
bool parseInt(const std::string& text, int& out) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, v);
  if (text.empty() || error != std::errc() || stop != end) return false;
  out = v;
  return true;
}

// One setting: how to read it into the settings (an error text when it cannot) and how to write it.
struct Field {
  std::function<std::string(const std::string& value, UserSettings& s)> read;
  std::function<std::string(const UserSettings& s)> write;
};

// Both limits are allowed values. `ref` finds the member in whichever settings it is given, so one
// accessor serves reading and writing; the lambdas copy it because they outlive this call. For a
// range of 0 to 1, "1.5" is answered with "1.5 is outside 0 to 1".
Field floatField(float lo, float hi, std::function<float&(UserSettings&)> ref) {
  return {[=](const std::string& v, UserSettings& s) -> std::string {
            float f = 0;
            if (!parseFloat(v, f)) return "'" + v + "' is not a number";
            if (f < lo || f > hi) return v + " is outside " + number(lo) + " to " + number(hi);
            ref(s) = f;
            return {};
          },
          [=](const UserSettings& s) { return number(ref(const_cast<UserSettings&>(s))); }};
}

// `allowed` decides and `range` is merely the wording of the message, so the two must be changed
// together. A predicate can leave gaps that a pair of limits cannot: a frame cap of 20 gives "20
// is not 0 or 30 to 500".
Field intField(std::function<bool(int)> allowed, std::string range, std::function<int&(UserSettings&)> ref) {
  return {[=](const std::string& v, UserSettings& s) -> std::string {
            int n = 0;
            if (!parseInt(v, n)) return "'" + v + "' is not a whole number";
            if (!allowed(n)) return v + " is not " + range;
            ref(s) = n;
            return {};
          },
          [=](const UserSettings& s) { return std::to_string(ref(const_cast<UserSettings&>(s))); }};
}

// Accepts three spellings of each value, in lower case only, and writes "on" or "off".
Field boolField(std::function<bool&(UserSettings&)> ref) {
  return {[=](const std::string& v, UserSettings& s) -> std::string {
            if (v == "on" || v == "true" || v == "yes") ref(s) = true;
            else if (v == "off" || v == "false" || v == "no") ref(s) = false;
            else return "'" + v + "' is not on or off";
            return {};
          },
          [=](const UserSettings& s) { return std::string(ref(const_cast<UserSettings&>(s)) ? "on" : "off"); }};
}

// "Left, A" gives "Left" and "A". An empty value gives no items at all, so a binding left blank
// ends up like "none"; two commas in a row give an empty name, which the caller looks up like any
// other.
std::vector<std::string> splitList(const std::string& v) {
  std::vector<std::string> out;
  std::stringstream in(v);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(trim(item));
  return out;
}

// Collects the keys in a local list and stores it only once each name has been accepted, so one
// bad name keeps the action's whole earlier binding rather than half of the new one.
Field keysField(DriveAction a) {
  return {[=](const std::string& v, UserSettings& s) -> std::string {
            std::vector<PhysicalKey> keys;
            if (v != "none") {
              for (const std::string& name : splitList(v)) {
                const auto k = physicalKeyFromName(name);
                if (!k) return "no key is named '" + name + "'";
                // Checked before adding, so a full list refuses the next key. The message spells
                // the limit out and has to follow kMaximumKeys.
                if (keys.size() >= InputBindings::kMaximumKeys) return "at most 2 keys per action";
                keys.push_back(*k);
              }
            }
            s.bindings[a].keys = keys;
            return {};
          },
          [=](const UserSettings& s) {
            std::string out;
            for (PhysicalKey k : s.bindings[a].keys) out += (out.empty() ? "" : ", ") + physicalKeyName(k);
            // An action without keys needs an explicit word, because leaving its line out would
            // bring the default keys back at the next start.
            return out.empty() ? std::string("none") : out;
          }};
}

// Follows the same all-or-nothing rule as keysField(), but fills the action's gamepad list, so
// keys and controls are bound independently of each other.
Field padField(DriveAction a) {
  return {[=](const std::string& v, UserSettings& s) -> std::string {
            std::vector<PadControl> pad;
            if (v != "none") {
              for (const std::string& name : splitList(v)) {
                const auto c = padControlFromName(name);
                if (!c) return "no gamepad control is named '" + name + "'";
                if (pad.size() >= InputBindings::kMaximumKeys) return "at most 2 controls per action";
                pad.push_back(*c);
              }
            }
            s.bindings[a].pad = pad;
            return {};
          },
          [=](const UserSettings& s) {
            std::string out;
            for (PadControl c : s.bindings[a].pad) out += (out.empty() ? "" : ", ") + std::string(padControlName(c));
            return out.empty() ? std::string("none") : out;
          }};
}

using Section = std::vector<std::pair<std::string, Field>>;

// Built on the first call and unchanged afterwards, which lets findField() hand out pointers into
// it. The order here is the order in the file. The names are the file format: after a rename,
// lines that players already have under the old name are reported as unknown.
const std::vector<std::pair<std::string, Section>>& layout() {
  static const std::vector<std::pair<std::string, Section>> sections = [] {
    std::vector<std::pair<std::string, Section>> l;
    l.push_back({"sound",
                 {{"master", floatField(0, 1, [](UserSettings& s) -> float& { return s.sound.master; })},
                  {"music", floatField(0, 1, [](UserSettings& s) -> float& { return s.sound.music; })},
                  {"effects", floatField(0, 1, [](UserSettings& s) -> float& { return s.sound.effects; })}}});
    l.push_back(
        {"driving",
         {{"steeringSensitivity",
           floatField(0.25f, 3, [](UserSettings& s) -> float& { return s.driving.steeringSensitivity; })},
          {"speedSteering", floatField(0, 1, [](UserSettings& s) -> float& { return s.driving.speedSteering; })},
          {"tiltSensitivity",
           floatField(0.5f, 5, [](UserSettings& s) -> float& { return s.driving.tiltSensitivity; })},
          {"tiltDeadZone", floatField(0, 0.5f, [](UserSettings& s) -> float& { return s.driving.tiltDeadZone; })}}});
    // The action names double as setting names in both sections. The loop casts 0 up to
    // kDriveActionCount - 1, so the actions must be numbered without gaps.
    Section keys, pad;
    for (int i = 0; i < kDriveActionCount; ++i) {
      keys.push_back({driveActionName(DriveAction(i)), keysField(DriveAction(i))});
      pad.push_back({driveActionName(DriveAction(i)), padField(DriveAction(i))});
    }
    l.push_back({"keys", keys});
    l.push_back({"gamepad", pad});
    // The shadow resolution and the frame cap take 0 as well as their normal values, which is why
    // they need a predicate: 700 is refused as a shadow resolution, and a cap of 0 passes though
    // 29 does not.
    l.push_back(
        {"graphics",
         {{"shadowResolution",
           intField([](int n) { return n == 0 || n == 512 || n == 1024 || n == 2048 || n == 4096; },
                    "0, 512, 1024, 2048 or 4096", [](UserSettings& s) -> int& { return s.graphics.shadowResolution; })},
          {"softShadows", boolField([](UserSettings& s) -> bool& { return s.graphics.softShadows; })},
          {"shadowDistance",
           floatField(10, 300, [](UserSettings& s) -> float& { return s.graphics.shadowDistance; })},
          {"sceneryDistance",
           floatField(0.25f, 4, [](UserSettings& s) -> float& { return s.graphics.sceneryDistance; })},
          {"fog", boolField([](UserSettings& s) -> bool& { return s.graphics.fog; })},
          {"clouds", boolField([](UserSettings& s) -> bool& { return s.graphics.clouds; })},
          {"groundDetail", boolField([](UserSettings& s) -> bool& { return s.graphics.groundDetail; })},
          {"lampsPerObject", intField([](int n) { return n >= 0 && n <= 4; }, "0 to 4",
                                      [](UserSettings& s) -> int& { return s.graphics.lampsPerObject; })},
          {"resolutionScale",
           floatField(0.5f, 1, [](UserSettings& s) -> float& { return s.graphics.resolutionScale; })},
          {"automaticResolution", boolField([](UserSettings& s) -> bool& { return s.graphics.automaticResolution; })},
          {"lowestResolutionScale",
           floatField(0.5f, 1, [](UserSettings& s) -> float& { return s.graphics.lowestResolutionScale; })},
          {"targetFrameRate", intField([](int n) { return n >= 20 && n <= 240; }, "20 to 240",
                                       [](UserSettings& s) -> int& { return s.graphics.targetFrameRate; })},
          {"vsync", boolField([](UserSettings& s) -> bool& { return s.graphics.vsync; })},
          {"frameCap", intField([](int n) { return n == 0 || (n >= 30 && n <= 500); }, "0 or 30 to 500",
                                [](UserSettings& s) -> int& { return s.graphics.frameCap; })}}});
    l.push_back({"window",
                 {{"width", intField([](int n) { return n >= 160 && n <= 16384; }, "160 to 16384",
                                     [](UserSettings& s) -> int& { return s.window.width; })},
                  {"height", intField([](int n) { return n >= 120 && n <= 16384; }, "120 to 16384",
                                      [](UserSettings& s) -> int& { return s.window.height; })},
                  {"fullscreen", boolField([](UserSettings& s) -> bool& { return s.window.fullscreen; })}}});
    return l;
  }();
  return sections;
}

// Null when either the section or the name is unknown; otherwise the pointer stays valid, as the
// table is static.
const Field* findField(const std::string& section, const std::string& name) {
  for (const auto& [s, fields] : layout()) {
    if (s != section) continue;
    for (const auto& [n, f] : fields)
      if (n == name) return &f;
  }
  return nullptr;
}

// The empty string is no section, which is how parse() notices lines that come before the first
// heading.
bool knownSection(const std::string& section) {
  for (const auto& entry : layout())
    if (entry.first == section) return true;
  return false;
}

}  // namespace

// Starts from default settings and overwrites them line by line, so a setting that is absent or
// refused keeps its default, and of two good lines for the same setting the later one wins.
SettingsReadResult SettingsFile::parse(const std::string& text, const std::string& fileName) {
  SettingsReadResult r;
  r.fileExists = true;
  std::istringstream in(text);
  std::string raw, section;
  int lineNumber = 0;
  // Holds lineNumber by reference, so each message names the line being read at that moment,
  // counted from 1.
  auto problem = [&](const std::string& what) {
    r.problems.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + what);
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    const std::string line = trim(raw);
    // Comments are recognised only at the start of a line. In "fog = on # thick" the value is "on
    // # thick", which is refused.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        problem("a section heading must end with ']'");
        // Forgets the previous section, or the lines under a broken "[keys" would be looked up in
        // the section before it.
        section.clear();
        continue;
      }
      // A lone "[" was turned away above, so the line has at least two characters and size() - 2
      // cannot wrap around.
      section = trim(line.substr(1, line.size() - 2));
      if (!knownSection(section)) problem("unknown section [" + section + "]");
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      problem("expected 'name = value'");
      continue;
    }
    // Splits at the first '=', so a value may contain further ones but a name may not.
    const std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (!knownSection(section)) {
      if (section.empty()) problem("'" + name + "' is outside any section");
      continue;  // an unknown section was reported at its heading
    }
    const Field* field = findField(section, name);
    if (!field) {
      problem("unknown setting '" + name + "' in [" + section + "]");
      continue;
    }
    if (const std::string error = field->read(value, r.settings); !error.empty()) problem(name + ": " + error);
  }
  return r;
}

SettingsReadResult SettingsFile::read(const std::string& path) {
  auto unreadable = [&path](const std::string& why) {
    SettingsReadResult r;
    r.fileExists = true;
    r.problems.push_back(path + ": " + why);
    return r;
  };
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  if (!std::filesystem::exists(status)) return {};
  // Checked before opening, because on Linux a folder can be opened for reading and fails only
  // once it is read.
  if (!std::filesystem::is_regular_file(status)) return unreadable("is not a file (a folder?)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable(std::string("cannot be opened (") + std::strerror(errno) + ")");
  std::string text;
  // The iterators read straight from the stream's buffer, where a failing read can surface as an
  // exception; it becomes a problem text like the other failures.
  try {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception& e) {
    return unreadable(std::string("cannot be read (") + e.what() + ")");
  }
  return parse(text, path);
}

// Does no range checks: a value outside its field's limits is written as it is and then refused by
// the next parse(), so whoever changes the settings must keep them within the limits in layout().
std::string SettingsFile::format(const UserSettings& s) {
  std::ostringstream out;
  out << "# Offroad settings, written by the game (its settings screen changes them).\n"
         "# A line the game cannot read is reported, the file is kept aside and that setting's default is used.\n";
  for (const auto& [section, fields] : layout()) {
    out << "\n[" << section << "]\n";
    for (const auto& [name, field] : fields) out << name << " = " << field.write(s) << "\n";
  }
  return out.str();
}

bool SettingsFile::write(const std::string& path, const UserSettings& s, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + std::strerror(errno) + ")";
    return false;
  };
  std::error_code code;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The result code is not looked at here: if the folder could not be made, opening the file in it
  // fails below and is reported there. A bare file name has no folder to create.
  if (!folder.empty()) std::filesystem::create_directories(folder, code);
  // In the same folder, since rename() cannot move a file across file systems. O_TRUNC empties one
  // left over from an interrupted save.
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + temporary);
  const std::string text = format(s);
  size_t done = 0;
  while (done < text.size()) {
    // write() may take fewer bytes than offered, so `done` moves on by what was taken and the rest
    // is offered again. An interrupted call is simply repeated, while a result of 0 counts as
    // failure so that the loop cannot spin forever.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
      return fail("cannot write " + temporary);
    }
    done += static_cast<size_t>(n);
  }
  // Must come before the rename: otherwise a power cut could leave the settings' name on a file
  // whose contents never reached the disk.
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail("cannot write " + temporary);
  }
  ::close(fd);
  // Until this succeeds the old file is whole under its own name, so each failure on the way costs
  // only the temporary file.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return fail("cannot replace " + path);
  }
  return true;
}

}  // namespace offroad
