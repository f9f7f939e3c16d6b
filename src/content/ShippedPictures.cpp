/*
 * Paints the code-drawn pictures through three ensure calls, and can point the shared PictureCache
 * at another folder for one such run before giving it its own folders back.
 */
#include "content/ShippedPictures.h"

#include "content/DashboardPictures.h"
#include "content/HudPictures.h"
#include "content/MenuArt.h"
#include "platform/core/ProgramBuild.h"
#include "platform/scene/PictureCache.h"
#include "platform/scene/PictureLibrary.h"

namespace offroad::shipped_pictures {

void ensureAll() {
  dashboard_pictures::ensure();
  hud_pictures::ensure();
  menu_art::ensureMenuArt();
}

std::string paintInto(const std::string& folder) {
  if (folder.empty()) return "no folder to paint the pictures into";
  if (ProgramBuild::id().empty())
    return "this program has no build ID, so pictures it paints could not be told from another build's";
  PictureCache& cache = PictureCache::instance();
  const std::string cacheFolder = cache.folder(), shipped = cache.shippedFolder();
  std::string why;
  cache.open(folder, [&why](const std::string& line) { why = line; });
  // Without this and the emptied library, pictures already held could be reused instead of painted
  // into the new folder.
  cache.openShipped({});
  PictureLibrary::instance().clear();
  ensureAll();
  // Asked before the cache is reopened, while the answer still concerns `folder`.
  const bool failed = cache.writeFailed();
  cache.open(cacheFolder);
  cache.openShipped(shipped);
  return failed ? why : std::string();
}

}  // namespace offroad::shipped_pictures
