#pragma once
// GPU copies of the pictures in PictureLibrary, uploaded when first shown and again after they change.
#include <cstdint>
#include <map>
#include <string>

namespace offroad {

class PictureLibrary;

class PictureTextures {
 public:
  PictureTextures() = default;
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  /// The GL texture of the named picture, or 0 when the library has none of that name. Needs a GL context.
  unsigned texture(const PictureLibrary& library, const std::string& name);

 private:
  struct Entry {
    unsigned texture = 0;
    const void* picture = nullptr;
    uint64_t version = 0, generation = 0;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace offroad
