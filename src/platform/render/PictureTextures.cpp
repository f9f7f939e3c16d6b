/*
 * Keeps one GL texture per picture name and refreshes it on request, when the picture object, its
 * version or the library's generation differs from what was last uploaded. A name the library no
 * longer knows loses its texture at the next request.
 */
#include "platform/render/PictureTextures.h"

#include <epoxy/gl.h>

#include "platform/scene/PictureLibrary.h"

namespace offroad {

PictureTextures::~PictureTextures() {
  for (auto& [name, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

unsigned PictureTextures::texture(const PictureLibrary& library, const std::string& name) {
  const Picture* p = library.find(name);
  auto it = entries_.find(name);
  if (!p) {
    if (it != entries_.end()) {
      glDeleteTextures(1, &it->second.texture);
      entries_.erase(it);
    }
    return 0;
  }
  Entry& e = entries_[name];
  const bool fresh = e.texture == 0 || e.picture != p || e.generation != library.generation() || e.version != p->version();
  if (!fresh) return e.texture;
  // A changed picture is uploaded into the same texture name, so the id stays valid across
  // updates.
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are tightly packed: at width 3 a row is 12 bytes, and a leftover alignment of 8 would
  // make GL step 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width(), p->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, p->bytes().data());
  glBindTexture(GL_TEXTURE_2D, 0);
  e.picture = p;
  e.version = p->version();
  e.generation = library.generation();
  return e.texture;
}

}  // namespace offroad
