#pragma once
// Where the player's graphics settings meet the renderer: the one mapping from GraphicsSettings to the
// RenderQuality the renderer draws with, and the renderer's presets as settings the graphics page can pick.
// A field the renderer gains is mapped here, nowhere else.
#include <optional>

#include "platform/render/RenderQuality.h"
#include "platform/settings/UserSettings.h"

namespace offroad {

class GraphicsQuality {
 public:
  /// What the renderer draws with for `settings`. `refreshRate` is the display's refresh in frames per second
  /// (0 when unknown): the automatic resolution never aims at more frames than the frame cap or, with vsync,
  /// the display let through, or it would find every frame late and draw at its lowest.
  static RenderQuality renderQuality(const GraphicsSettings& settings, int refreshRate = 0);
  /// `settings` with the picture settings of a renderer preset; vsync, frame cap and the frame-rate target stay.
  static GraphicsSettings withPreset(const GraphicsSettings& settings, RenderQuality::Preset preset);
  /// The preset whose picture settings `settings` has, or none (the player chose them one by one).
  static std::optional<RenderQuality::Preset> presetOf(const GraphicsSettings& settings);
};

}  // namespace offroad
