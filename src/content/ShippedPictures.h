#pragma once
// Every picture the game paints by code (the dashboard's, the HUD's and the menus'), as one set: the set the
// build paints into the folder shipped with the game (`offroad paint-pictures DIR`), so that no player's first
// run has to paint them (PictureCache reads that folder first).
#include <string>

namespace offroad::shipped_pictures {

/// Puts every painted picture into the PictureLibrary: read from the kept files where they hold it, else
/// painted (and kept in the player's cache).
void ensureAll();

/// Paints every picture into `folder` (created when missing) as the files PictureCache reads, with the
/// picture library emptied first and the cache's folders as they were afterwards. Returns an error (naming
/// the folder) when a file could not be written, else empty.
std::string paintInto(const std::string& folder);

}  // namespace offroad::shipped_pictures
