#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/scene/PictureLibrary.h"
#include "platform/ui/Gui.h"

namespace offroad {

std::unique_ptr<Renderer> Renderer::create(const WindowSettings& settings, Log& log, std::string& error) {
  std::unique_ptr<Window> window = Window::open(settings, error);
  if (!window) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer(std::move(window), log));
  if (!r->scene_.init(error) || !r->ui_.init(error)) return nullptr;
  r->painter_.fonts = r->ui_.fonts();
  r->painter_.texture = [raw = r.get()](const std::string& name) { return raw->pictureTexture(name); };
  log.info("render: " + r->window_->glDescription());
  return r;
}

Renderer::Renderer(std::unique_ptr<Window> window, Log& log)
    : window_(std::move(window)), log_(log), scene_(log), ui_(log) {}

// GL objects go before the context that owns them; the window (and its context) is released last.
Renderer::~Renderer() = default;

void Renderer::syncScreen(Screen& screen) {
  int w = 0, h = 0;
  bool full = false;
  if (screen.takeResolutionRequest(w, h, full)) window_->setResolution(w, h, full);
  window_->drawableSize(w, h);
  screen.setSize(w, h);
  screen.setFullScreenState(window_->isFullscreen());
  int dw = 0, dh = 0;
  window_->displaySize(dw, dh);
  screen.setDisplaySize(dw, dh);
}

void Renderer::render(Engine& engine) {
  syncScreen(engine.screen());
  window_->drawableSize(width_, height_);
  if (width_ <= 0 || height_ <= 0) return;  // minimised
  const RenderTarget& frame = frame_.acquire("frame", width_, height_);
  if (Scene* scene = engine.scenes().active()) {
    scene_.draw(*scene, frame.framebuffer, width_, height_, &engine.debugDraw().lines());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (synchronous_) glFinish();
}

void Renderer::present(Engine& engine) {
  if (width_ <= 0 || height_ <= 0) return;
  const RenderTarget& frame = frame_.acquire("frame", width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
  ImDrawList& list = ui_.beginFrame(width_, height_, engine.time().unscaledDeltaTime());
  if (Scene* scene = engine.scenes().active()) painter_.paintToolkit(list, *scene, engine.screen());
  painter_.paintGui(list, engine.gui().commands());
  ui_.endFrame(width_, height_);
  if (synchronous_) glFinish();
  drewFrame_ = true;

  const auto t = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  window_->swap();
  swapMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void Renderer::endFrame(Engine& /*engine*/) { scene_.endFrame(); }

void Renderer::sceneLoaded(Engine& /*engine*/) { scene_.sceneChanged(); }

UiTexture Renderer::pictureTexture(const std::string& name) {
  if (const unsigned t = scene_.targets().texture(name))
    return {reinterpret_cast<void*>(static_cast<intptr_t>(t)), true};
  if (const unsigned t = pictures_.texture(PictureLibrary::instance(), name))
    return {reinterpret_cast<void*>(static_cast<intptr_t>(t)), false};
  return {};
}

bool Renderer::screenshot(const std::string& path, std::string* error) const {
  const unsigned texture = frame_.texture("frame");
  if (!drewFrame_ || !texture) {
    if (error) *error = "screenshot: no frame has been drawn yet";
    return false;
  }
  int w = 0, h = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // The picture is stored bottom row first; PNG wants the top row first. The frame is opaque.
  std::vector<uint8_t> rows(pixels.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * stride], stride, &rows[static_cast<size_t>(y) * stride]);
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, rows.data(), static_cast<int>(stride))) {
    if (error) *error = "screenshot: cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace offroad
