/*
 * Translates between keyboard scancodes and stored key names, and picks the text shown for a key.
 * One name table, built on first use and kept, serves the lookups in both directions and the list
 * of named keys. Display labels come from a replaceable callback, with the stored name as the
 * fallback.
 */
#include "platform/input/PhysicalKey.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace offroad {

namespace {

std::vector<std::pair<int, std::string>> makeNames() {
  std::vector<std::pair<int, std::string>> n;
  // Letters run in a row from code 4, so i = 2 gives code 6, "C".
  for (int i = 0; i < 26; ++i) n.emplace_back(4 + i, std::string(1, static_cast<char>('A' + i)));
  for (int i = 0; i < 9; ++i) n.emplace_back(30 + i, std::string(1, static_cast<char>('1' + i)));
  // Zero follows 9 in the scancodes, so it falls outside the loop for 1 to 9; the keypad's zero
  // below is the same.
  n.emplace_back(39, "0");
  const std::pair<int, const char*> named[] = {
      {40, "Return"},      {41, "Escape"},     {42, "Backspace"},   {43, "Tab"},         {44, "Space"},
      {45, "Minus"},       {46, "Equals"},     {47, "LeftBracket"}, {48, "RightBracket"}, {49, "Backslash"},
      {51, "Semicolon"},   {52, "Apostrophe"}, {53, "Grave"},       {54, "Comma"},       {55, "Period"},
      {56, "Slash"},       {57, "CapsLock"},   {73, "Insert"},      {74, "Home"},        {75, "PageUp"},
      {76, "Delete"},      {77, "End"},        {78, "PageDown"},    {79, "Right"},       {80, "Left"},
      {81, "Down"},        {82, "Up"},         {84, "KeypadDivide"}, {85, "KeypadMultiply"},
      {86, "KeypadMinus"}, {87, "KeypadPlus"}, {88, "KeypadEnter"}, {99, "KeypadPeriod"}, {100, "NonUsBackslash"},
      {224, "LeftCtrl"},   {225, "LeftShift"}, {226, "LeftAlt"},    {228, "RightCtrl"},  {229, "RightShift"},
      {230, "RightAlt"},
  };
  for (const auto& [code, name] : named) n.emplace_back(code, name);
  for (int i = 0; i < 12; ++i) n.emplace_back(58 + i, "F" + std::to_string(i + 1));
  for (int i = 0; i < 9; ++i) n.emplace_back(89 + i, "Keypad" + std::to_string(i + 1));
  n.emplace_back(98, "Keypad0");
  // The blocks above are added out of code order; namedPhysicalKeys() passes this order on to its
  // callers.
  std::sort(n.begin(), n.end());
  return n;
}

const std::vector<std::pair<int, std::string>>& names() {
  static const auto table = makeNames();
  return table;
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Holds an empty function until setKeyLabelProvider() fills it, which keyLabel() tests before
// calling.
std::function<std::string(PhysicalKey)>& provider() {
  static std::function<std::string(PhysicalKey)> p;
  return p;
}

}  // namespace

std::optional<PhysicalKey> physicalKeyFromName(const std::string& name) {
  const std::string wanted = lower(name);
  for (const auto& [code, n] : names())
    if (lower(n) == wanted) return PhysicalKey{code};
  return std::nullopt;
}

std::string physicalKeyName(PhysicalKey key) {
  for (const auto& [code, n] : names())
    if (code == key.scancode) return n;
  return {};
}

const std::vector<PhysicalKey>& namedPhysicalKeys() {
  static const std::vector<PhysicalKey> all = [] {
    std::vector<PhysicalKey> v;
    for (const auto& entry : names()) v.push_back({entry.first});
    return v;
  }();
  return all;
}

std::string keyLabel(PhysicalKey key) {
  if (provider()) {
    std::string label = provider()(key);
    // An empty label means the callback has no name for this key, so the stored one is used.
    if (!label.empty()) return label;
  }
  return physicalKeyName(key);
}

// Passing an empty function brings back the stored names.
void setKeyLabelProvider(std::function<std::string(PhysicalKey)> p) { provider() = std::move(p); }

}  // namespace offroad
