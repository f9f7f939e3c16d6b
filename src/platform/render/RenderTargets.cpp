/*
 * Keeps named framebuffers, each with a colour texture and a depth buffer, and rebuilds one only
 * when its requested size changes. Deleting them needs the GL context, so this object has to be
 * destroyed or cleared while that still exists.
 */
#include "platform/render/RenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace offroad {

RenderTargets::~RenderTargets() { clear(); }

void RenderTargets::release(RenderTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.colorTexture) glDeleteTextures(1, &t.colorTexture);
  if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
  // Zeroed ids make a second release harmless and let acquire fill the entry anew.
  t = {};
}

void RenderTargets::clear() {
  for (auto& [name, t] : targets_) release(t);
  targets_.clear();
}

// The reference survives later calls for other names, since a std::map does not move its entries,
// but clear ends it. A new target is left bound as the framebuffer while a reused one is not, so
// callers bind it themselves.
const RenderTarget& RenderTargets::acquire(const std::string& name, int w, int h) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  RenderTarget& t = targets_[name];
  if (t.framebuffer && t.width == w && t.height == h) return t;
  release(t);
  t.width = w;
  t.height = h;
  glGenTextures(1, &t.colorTexture);
  glBindTexture(GL_TEXTURE_2D, t.colorTexture);
  // The null pointer only reserves storage; the contents are undefined until something is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colorTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

// Looks up without creating an entry, unlike acquire.
unsigned RenderTargets::texture(const std::string& name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? 0 : it->second.colorTexture;
}

}  // namespace offroad
