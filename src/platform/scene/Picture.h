#pragma once
// A 2D picture made by code (the on-screen steering wheel, button faces, icons): RGBA pixels, rows from the
// top. Pictures are found by name through PictureLibrary; the renderer uploads them when first shown and
// again after a change.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Picture {
 public:
  Picture() = default;
  /// A picture of w x h pixels (each at least 1) filled with `fill`.
  Picture(int w, int h, const Color& fill = Color::clear());
  /// A picture of w x h pixels from RGBA8 bytes, rows from the top; bytes of the wrong length give a clear
  /// picture of that size.
  static Picture fromBytes(int w, int h, std::vector<uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Pixel (x right, y down from the top left); out-of-range reads give clear, writes are ignored.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  /// RGBA8 bytes, width x height x 4, rows from the top.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  uint64_t version() const { return version_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bytes_;
  uint64_t version_ = 0;
};

}  // namespace offroad
