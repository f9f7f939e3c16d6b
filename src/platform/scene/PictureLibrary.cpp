/*
 * Keeps one heap-allocated picture per name; replacing one destroys the old object, and the raised
 * generation_ tells holders of pointers to call find again.
 */
#include "platform/scene/PictureLibrary.h"

namespace offroad {

PictureLibrary& PictureLibrary::instance() {
  static PictureLibrary library;
  return library;
}

void PictureLibrary::add(const std::string& name, Picture picture) {
  pictures_[name] = std::make_unique<Picture>(std::move(picture));
  ++generation_;
}

const Picture* PictureLibrary::find(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : it->second.get();
}

}  // namespace offroad
