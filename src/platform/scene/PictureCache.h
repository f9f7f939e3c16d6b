#pragma once
// Painted pictures kept on disk between runs, so a run's first scene load reads them instead of painting
// them again. One file a picture: "<folder>/<name>-r<recipe>-<w>x<h>.rgba", a 16-byte header (magic "ORPC",
// then recipe, width, height as little-endian uint32) and the RGBA8 rows. A file that is short, has another
// header or another size is ignored and the picture painted again; files are written whole (temp file, then
// rename). A cache problem never stops the game: the first failed write logs one debug line, later ones say
// nothing. Without a folder (tests, or no home) every picture is simply painted.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Picture.h"

namespace offroad {

class PictureCache {
 public:
  using Debug = std::function<void(const std::string&)>;
  using Paint = std::function<Picture()>;

  static PictureCache& instance();

  /// Where the pictures are kept (created on the first write); empty turns the cache off. `debug` gets the
  /// one line a failed write is worth.
  void open(std::string folder, Debug debug = {});
  const std::string& folder() const { return folder_; }

  /// The kept picture `name` painted by recipe `recipe` at w x h, or nothing when no sound file holds it.
  std::optional<Picture> load(const std::string& name, uint32_t recipe, int w, int h) const;
  /// Keeps `picture` under `name` and `recipe`; failures are ignored (see above).
  void store(const std::string& name, uint32_t recipe, const Picture& picture);
  /// The kept picture, else `paint()`'s, stored for next time. `w` x `h` is the size `paint` gives.
  Picture paintOnce(const std::string& name, uint32_t recipe, int w, int h, const Paint& paint);

  /// The file that holds that picture, or empty without a folder.
  std::string fileFor(const std::string& name, uint32_t recipe, int w, int h) const;

 private:
  std::string folder_;
  Debug debug_;
  bool writeFailed_ = false;
};

}  // namespace offroad
