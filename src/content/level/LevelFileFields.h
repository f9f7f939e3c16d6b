#pragma once
// Typed access to the fields of one JSON object of a level file, for LevelFile. Every problem throws a
// LevelFileError whose text starts with the field's path ("items[3].settings.count: ..."); LevelFile turns
// it into the one error of the file. Fields that nobody asked for are reported by finish(), so a misspelt
// field never goes unnoticed.
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

struct LevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// "4200", "12.5": metres and seconds as the messages show them.
std::string levelNumberText(float v);

class LevelFileFields {
 public:
  /// `path` is how the object is named in messages ("terrain", "items[3]"); empty for the file's top level.
  LevelFileFields(const nlohmann::json& object, std::string path);

  bool has(const std::string& key) const;
  /// The field's path for messages: "terrain.seed".
  std::string pathOf(const std::string& key) const;
  [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

  /// A number within lo..hi; `fallback` when absent, or an error when `required`.
  float number(const std::string& key, float lo, float hi, float fallback, bool required = false);
  int integer(const std::string& key, int lo, int hi, int fallback, bool required = false);
  bool boolean(const std::string& key, bool fallback);
  std::string text(const std::string& key, const std::string& fallback, bool required = false);
  /// One of `choices`.
  std::string choice(const std::string& key, const std::vector<std::string>& choices, const std::string& fallback,
                     bool required = false);
  /// A list of exactly `count` numbers within lo..hi.
  std::vector<float> numbers(const std::string& key, size_t count, float lo, float hi,
                             const std::vector<float>& fallback, bool required = false);
  Color color(const std::string& key, const Color& fallback);
  /// A sub-object (empty when absent), marked as used.
  const nlohmann::json& object(const std::string& key);
  /// An array (empty when absent), marked as used.
  const nlohmann::json& array(const std::string& key, bool required = false);
  /// Reads the sub-object `key` (empty when absent) through `read`, which gets its fields named by their path
  /// ("terrain.hills.scale"), then fails on any field of it `read` left unread.
  template <class Read>
  void section(const std::string& key, Read&& read) {
    LevelFileFields fields(object(key), pathOf(key));
    read(fields);
    fields.finish();
  }
  /// Marks a field as read by someone else.
  void use(const std::string& key) { used_.insert(key); }
  /// Fails on the first field that was never read.
  void finish() const;

 private:
  const nlohmann::json* find(const std::string& key, const char* wanted, bool (*ok)(const nlohmann::json&),
                             bool required);
  const nlohmann::json& object_;
  std::string path_;
  std::set<std::string> used_;
};

}  // namespace offroad
