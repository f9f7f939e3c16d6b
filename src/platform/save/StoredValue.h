#pragma once
// One value of the saved game record as the file holds it. The game writes only integers and text; a file
// edited by hand may hold other SQLite types, which are kept as they are and read as absent.
#include <string>

namespace offroad {

struct StoredValue {
  enum class Kind { Int, Text, Other };
  Kind kind = Kind::Int;
  long long intValue = 0;
  std::string textValue;
  /// For Kind::Other: what the file holds, in words ("a real number", "binary data", "no value").
  std::string otherDescription;

  static StoredValue ofInt(long long value) { return {Kind::Int, value, {}, {}}; }
  static StoredValue ofText(std::string value) { return {Kind::Text, 0, std::move(value), {}}; }
};

}  // namespace offroad
