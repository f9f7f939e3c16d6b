#pragma once
// How much the renderer draws: the player's graphics settings. The settings screen picks a preset or sets
// the fields, the window applies them with Renderer::setQuality. Plain data, no OpenGL: game code and the
// settings file may hold one without a window.
#include <string>

namespace offroad {

struct RenderQuality {
  enum class Preset { Low, Medium, High };

  /// Largest share of the window's width and height the world is drawn at, 0.5..1; the picture is scaled
  /// up to the window. The UI is always drawn at the window's full resolution, so it stays sharp.
  float resolutionScale = 1;
  /// Lowers the world's resolution (down to minResolutionScale) when frames take longer than
  /// targetFrameMilliseconds, and raises it again when they have time to spare.
  bool automaticResolution = true;
  /// 0.5..1, at most resolutionScale.
  float minResolutionScale = 0.5f;
  /// Milliseconds per frame the automatic resolution holds, 4..100 (16.7 is 60 frames a second).
  float targetFrameMilliseconds = 16.7f;

  /// The sun casts shadows.
  bool shadows = true;
  /// Texels along each side of the shadow map: 512, 1024, 2048 or 4096.
  int shadowMapSize = 1024;
  /// Metres from the camera up to which shadows are drawn, 10..300; they fade out before that.
  float shadowDistance = 60;
  /// Softer, wider shadow edges: four filtered samples instead of one (one already blends over a texel).
  bool softShadows = false;

  /// Fades far things into the sky with distance (when the scene has fog). Without it the far clip is the
  /// scene's fog end all the same, so switching it off never draws farther.
  bool fog = true;
  /// Clouds drift across the sky.
  bool clouds = true;
  /// Grass, dirt, sand and rock are drawn with their detail textures; off draws their plain colours.
  bool terrainDetail = true;
  /// Point and spot lights (head lamps, brake lamps) one object is lit by, 0..4; the nearest win.
  int lightsPerObject = 4;
  /// Multiplies the distances at which scenery and terrain switch to simpler shapes and stop being drawn,
  /// 0.25..4.
  float detailDistance = 1;

  /// The settings of a preset (Medium is the default of every field).
  static RenderQuality preset(Preset p);
  /// Empty when every field is in range; otherwise "field 'shadowMapSize': must be 512, 1024, 2048 or 4096".
  std::string validate() const;
  /// A copy with every field pulled into its range (what the renderer draws with).
  RenderQuality clamped() const;
  bool operator==(const RenderQuality&) const = default;
};

}  // namespace offroad
