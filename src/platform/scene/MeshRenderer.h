#pragma once
// Draws the object's MeshFilter mesh with its vertex colours, lit by the sun, the ambient light and the
// scene's point and spot lights. Turning it off (setEnabled(false)) hides the mesh; the object stays.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshRenderer final : public Behaviour {
 public:
  /// Special shading beyond the vertex colours.
  enum class Effect {
    None,
    /// A moving water surface: small waves and ripples, brighter where it faces away from the camera,
    /// see-through by the renderer's alpha (set transparent and an alpha below 1).
    Water,
    /// A shine sweeping over the surface every few seconds (coins, reflectors).
    Glint,
  };

  /// Multiplies every vertex colour (alpha included).
  Color color = Color::white();
  /// Shine of a painted or polished surface, 0 (matt) to 1: a highlight of the sun and a sheen of the sky on
  /// the faces turned to them (vehicle paint, chrome, glass).
  float gloss = 0;
  /// Light the surface gives off by itself, added after lighting (lamps, glowing signs). Black for none.
  Color emission = Color::black();
  /// Lit by the sun and lights; false draws the colours as they are (sky decorations, markers).
  bool lit = true;
  /// Blended by its alpha and drawn after the opaque meshes, farthest first (skid marks, glass, water).
  bool transparent = false;
  /// Hides triangles seen from behind; turn off for thin single-sided parts seen from both sides.
  bool cullBackFaces = true;
  /// Fog fades it into the horizon colour with distance.
  bool receivesFog = true;
  /// Casts a shadow in the sunlight (when the player's settings draw shadows).
  bool castsShadows = true;
  /// A transparent mesh casts one only with this set too (tinted glass); skid marks and water cast none.
  bool transparentShadow = false;
  /// A simpler shape drawn into the sun's shadow map instead of the mesh (a vehicle's body as a few boxes):
  /// a shadow shows no detail, and the map is drawn every frame. Empty casts the far look (farMesh) if there
  /// is one, else the mesh itself.
  std::shared_ptr<Mesh> shadowMesh;
  /// A simpler look drawn instead of the mesh from `farDistance` metres from the camera on (scaled by the
  /// player's detail distance, as cullDistance is): details too small to see there cost as much to draw as
  /// large ones. Empty, or a distance of 0: the mesh at every distance. Without a shadowMesh, the far look
  /// is also what the object casts at any distance, so it may leave out only details thinner than a shadow
  /// map texel (several centimetres) and keep the outline.
  std::shared_ptr<Mesh> farMesh;
  float farDistance = 0;
  /// Draws `plain` (the same look in fewer triangles: a vehicle's body before its faces were cut up for
  /// dents) instead of the object's mesh for as long as that mesh is `of` and unchanged since this call.
  /// A null `plain` draws the object's mesh again.
  void setPlainMesh(std::shared_ptr<Mesh> plain, const std::shared_ptr<Mesh>& of);
  /// What to draw for the filter's mesh `shown`: the plain mesh while it stands for it, else `shown`.
  const std::shared_ptr<Mesh>& meshToDraw(const std::shared_ptr<Mesh>& shown) const;
  /// Darkened where something stands between it and the sun.
  bool receivesShadows = true;
  /// Metres from the camera beyond which it is not drawn; 0 draws it as far as the camera sees. The player's
  /// detail distance setting scales it.
  float cullDistance = 0;
  Effect effect = Effect::None;

 private:
  std::shared_ptr<Mesh> plainMesh_;
  std::weak_ptr<Mesh> plainOf_;
  uint64_t plainOfVersion_ = 0;
};

}  // namespace offroad
