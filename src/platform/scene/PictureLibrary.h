#pragma once
// Pictures by name, for UI images, the immediate GUI's textures and the steering wheel. A name that is also a
// camera's targetTexture shows what that camera drew instead (the minimap; in the window only, headless
// there are no pixels). Lives for the whole run of the program.
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Picture.h"

namespace offroad {

class PictureLibrary {
 public:
  static PictureLibrary& instance();

  /// Adds or replaces a picture.
  void add(const std::string& name, Picture picture);
  /// The picture of that name, or nullptr. The pointer stays valid until the name is replaced or removed.
  const Picture* find(const std::string& name) const;
  void remove(const std::string& name) {
    pictures_.erase(name);
    ++generation_;
  }
  /// Forgets every picture, as a new run of the program starts (the benchmarks' first loads).
  void clear() {
    pictures_.clear();
    ++generation_;
  }
  /// Bumped whenever a picture is added, replaced or removed.
  uint64_t generation() const { return generation_; }

 private:
  std::map<std::string, std::unique_ptr<Picture>> pictures_;
  uint64_t generation_ = 0;
};

}  // namespace offroad
