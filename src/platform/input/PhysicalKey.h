#pragma once
// Keys by their place on the keyboard (scancodes: the USB HID usage numbers, which SDL's scancodes are), so
// that a binding means the same place on QWERTY, AZERTY or Dvorak. Names are those of a US keyboard and are
// what the settings file stores; what the player reads is the key's name on his own layout (keyLabel).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace offroad {

struct PhysicalKey {
  /// USB HID usage id on the keyboard page, 4 ("A") .. 231 (right GUI); 0 is no key.
  int scancode = 0;
  bool operator==(const PhysicalKey&) const = default;
  bool operator<(const PhysicalKey& o) const { return scancode < o.scancode; }
};

/// Well-known keys (the ones the defaults and the fixed menu keys use).
namespace keys {
constexpr PhysicalKey A{4}, D{7}, E{8}, I{12}, L{15}, Q{20}, S{22}, W{26};
constexpr PhysicalKey Return{40}, Escape{41}, Backspace{42}, Tab{43}, Space{44};
constexpr PhysicalKey F1{58}, F2{59}, F3{60}, F4{61}, F5{62}, F6{63}, F12{69};
constexpr PhysicalKey Right{79}, Left{80}, Down{81}, Up{82}, KeypadEnter{88};
constexpr PhysicalKey LeftShift{225}, RightShift{229};
}  // namespace keys

/// The key's stored name ("A", "Space", "LeftShift", "Keypad8"); nullopt for an unknown name (any case).
std::optional<PhysicalKey> physicalKeyFromName(const std::string& name);
/// Stored name of a key, or empty when the key has none.
std::string physicalKeyName(PhysicalKey key);
/// Every key with a name, in scancode order.
const std::vector<PhysicalKey>& namedPhysicalKeys();

/// What the player's keyboard layout calls the key ("Z" for the US "W" on AZERTY). The window installs the
/// layout's names; without one (headless) it is the stored name.
std::string keyLabel(PhysicalKey key);
void setKeyLabelProvider(std::function<std::string(PhysicalKey)> provider);

}  // namespace offroad
