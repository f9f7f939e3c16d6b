#pragma once
// Turns a picture made by code into a repeating, mipmapped texture (terrain detail, clouds). Needs a
// current GL context; the caller owns the texture and deletes it.
namespace offroad {

class Picture;

/// The texture's name. Bilinear filtering without smaller versions (mipmaps), the cheapest lookup on a
/// software renderer: fade the detail out with distance where it would flicker.
unsigned uploadTiledPicture(const Picture& picture);

}  // namespace offroad
