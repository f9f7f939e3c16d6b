#pragma once
// Painted pictures kept on disk, so a scene load reads them instead of painting them again. Two folders are
// looked in, in order:
//
//   shipped   painted when the game was built, installed with its data (read only; openShipped)
//   cache     the player's cache, filled with what this program had to paint itself (open)
//
// then the picture is painted and kept in the cache. One file a picture: "<name>-r<recipe>-<w>x<h>.rgba",
// an 80-byte header (magic "ORP2", then recipe, width, height as little-endian uint32, then the build ID
// of the program that painted it as hex text, zero-padded to 64 bytes) and the RGBA8 rows. A file is used
// only when all of that matches this program: short, long, other-header, other-size files and files of
// another build (whose drawings may differ) are ignored and the picture painted again. A program without a
// build ID keeps and reads no files at all. Files are written whole (temp file, then rename). A cache
// problem never stops the game: the first failed write logs one debug line, later ones say nothing.
// Without folders (tests, or no home) every picture is simply painted.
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

  /// The player's cache folder (created on the first write); empty turns it off. `debug` gets the one line
  /// a failed write is worth.
  void open(std::string folder, Debug debug = {});
  const std::string& folder() const { return folder_; }
  /// The folder of pictures shipped with the game, read before the cache and never written; empty: none.
  void openShipped(std::string folder) { shipped_ = std::move(folder); }
  const std::string& shippedFolder() const { return shipped_; }
  /// Whether a write into the cache failed since it was opened.
  bool writeFailed() const { return writeFailed_; }

  /// The kept picture `name` painted by recipe `recipe` at w x h (shipped, else cached), or nothing when no
  /// whole, unspoilt file of this build holds it.
  std::optional<Picture> load(const std::string& name, uint32_t recipe, int w, int h) const;
  /// Keeps `picture` under `name` and `recipe` in the cache; failures are ignored (see above).
  void store(const std::string& name, uint32_t recipe, const Picture& picture);
  /// The kept picture, else `paint()`'s, stored for next time. `w` x `h` is the size `paint` gives.
  Picture paintOnce(const std::string& name, uint32_t recipe, int w, int h, const Paint& paint);

  /// The cache's file for that picture, or empty without a cache folder.
  std::string fileFor(const std::string& name, uint32_t recipe, int w, int h) const;
  /// The file's name in either folder.
  static std::string fileName(const std::string& name, uint32_t recipe, int w, int h);

 private:
  std::optional<Picture> loadFrom(const std::string& folder, const std::string& name, uint32_t recipe, int w,
                                  int h) const;

  std::string folder_, shipped_;
  Debug debug_;
  bool writeFailed_ = false;
};

}  // namespace offroad
