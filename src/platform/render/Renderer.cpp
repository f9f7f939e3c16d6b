/*
 * Runs a frame from window to screen: render draws the world, present lays the UI over it and
 * swaps. The world may be drawn smaller into an off-screen target and stretched to the window, at
 * a scale picked from the time the last frame took. Both steps take their destination framebuffer
 * as a parameter, so capture can repeat them into a texture. The size read in render is shared by
 * the later steps, so render comes before present and capture.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/PassClock.h"
#include "platform/scene/Picture.h"
#include "platform/scene/PictureLibrary.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiElement.h"

namespace offroad {
namespace {

double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const WindowSettings& settings, Log& log, std::string& error) {
  std::unique_ptr<Window> window = Window::open(settings, error);
  if (!window) return nullptr;
  std::unique_ptr<Renderer> r(new Renderer(std::move(window), log));
  if (!r->scene_.init(error) || !r->ui_.init(error)) return nullptr;
  r->painter_.fonts = r->ui_.fonts();
  // The raw pointer stays good because the renderer lives on the heap: moving the unique_ptr does
  // not move the object, and painter_ is one of its members.
  r->painter_.texture = [raw = r.get()](const std::string& name) { return raw->pictureTexture(name); };
  // Pushes the starting settings into the scene renderer and sets the first scale.
  r->setQuality(r->quality_);
  log.info("render: " + r->window_->glDescription());
  return r;
}

Renderer::Renderer(std::unique_ptr<Window> window, Log& log)
    : window_(std::move(window)), log_(log), scene_(log), ui_(log) {}

// GL objects go before the context that owns them; the window (and its context) is released last.
Renderer::~Renderer() = default;

// The current scale is pulled into the new limits at once: 0.9 under an upper limit of 0.8 becomes
// 0.8. Within the limits it is kept, so automatic scaling carries on from where it was.
void Renderer::setQuality(const RenderQuality& quality) {
  quality_ = quality.clamped();
  scene_.setQuality(quality_);
  if (!quality_.automaticResolution) scale_ = quality_.resolutionScale;
  else scale_ = std::clamp(scale_, quality_.minResolutionScale, quality_.resolutionScale);
}

void Renderer::setPassTiming(bool on) {
  passTiming_ = on;
  scene_.setPassTiming(on);
}

// Applies a pending request first and then reads the sizes back, so the screen reports what the
// window really has, not what was asked for.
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

// Both sides use one scale, so the shape is kept apart from rounding: 1280 x 720 at 0.7 gives 896
// x 504. At least one pixel remains on each side.
void Renderer::worldSize(int& w, int& h) const {
  w = std::max(1, static_cast<int>(std::lround(width_ * scale_)));
  h = std::max(1, static_cast<int>(std::lround(height_ * scale_)));
  // Within a pixel of the window is the window: no copy for a rounding difference.
  if (std::abs(w - width_) <= 1 && std::abs(h - height_) <= 1) {
    w = width_;
    h = height_;
  }
}

void Renderer::render(Engine& engine) {
  // Remembered so that capture can draw the frame again later.
  engine_ = &engine;
  syncScreen(engine.screen());
  window_->drawableSize(width_, height_);
  if (width_ <= 0 || height_ <= 0) return;  // minimised
  // The whole last frame, from this call to the next, decides the next frame's scale.
  const double now = secondsNow();
  // A negative start means there is no earlier frame to measure; automatic scaling then keeps its
  // current scale.
  if (lastFrameStart_ >= 0) scale_ = scaler_.update((now - lastFrameStart_) * 1000.0, quality_);
  else if (!quality_.automaticResolution) scale_ = quality_.resolutionScale;
  lastFrameStart_ = now;
  drawWorld(engine, 0);
  if (synchronous_) glFinish();
}

void Renderer::drawWorld(Engine& engine, unsigned destination) {
  int w = 0, h = 0;
  worldSize(w, h);
  const bool scaled = w != width_ || h != height_;
  // The target has the window's full size and the world fills only its w x h corner, so the scale
  // can change every frame without new textures.
  const unsigned target = scaled ? frame_.acquire("world", width_, height_).framebuffer : destination;
  if (Scene* scene = engine.scenes().active()) {
    scene_.draw(*scene, target, w, h, static_cast<float>(engine.time().unscaledTime()), &engine.debugDraw().lines());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box, so a leftover one would leave part of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  scene_.noteResolutionScale(scaled ? static_cast<float>(w) / static_cast<float>(width_) : 1.f);
  // The copy has to come before the clock, which adds to stats_; copying afterwards would wipe the
  // upscale time. The clock also starts after the scene is drawn, so it charges only the
  // stretching.
  stats_ = scene_.stats();
  PassClock clock(passTiming_, stats_);
  if (scaled) scaleWorldUp(target, w, h, destination);
  clock.lap(RenderPass::UpScale);
}

// Copies colour only and leaves the destination bound for what is drawn next. Blits obey the
// scissor box too, so it is switched off.
void Renderer::scaleWorldUp(unsigned source, int w, int h, unsigned destination) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, w, h, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

void Renderer::drawUi(Engine& engine, unsigned destination) {
  // Text is rasterized for the screen's size (beginFrame takes the scale), so it is as sharp on a 4K screen
  // as on a small window.
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
  PassClock clock(passTiming_, stats_);
  ImDrawList& list = ui_.beginFrame(width_, height_, engine.time().unscaledDeltaTime(), Gui::overlayScale(engine.screen()));
  // Read after beginFrame, so the painter uses the fonts that are current for this frame.
  painter_.fonts = ui_.fonts();
  if (Scene* scene = engine.scenes().active()) painter_.paintToolkit(list, *scene, engine.screen());
  // Painted into the same list after the toolkit, so the immediate GUI lies on top.
  painter_.paintGui(list, engine.gui().commands());
  ui_.endFrame(width_, height_);
  clock.lap(RenderPass::Ui);
}

void Renderer::present(Engine& engine) {
  if (width_ <= 0 || height_ <= 0) return;
  drawUi(engine, 0);
  if (synchronous_) glFinish();
  // From here on capture is allowed; a cleared frame alone does not set this.
  drewFrame_ = true;

  // Times the swap alone, which includes any wait for the display.
  const auto swapStart = std::chrono::steady_clock::now();
  window_->swap();
  swapMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - swapStart).count();
}

void Renderer::presentClearedFrame() {
  // Reads the size itself, so it works before the first call to render.
  window_->drawableSize(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.3f, 0.5f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  window_->swap();
  // Not a frame of the game: the next one's time starts afresh.
  lastFrameStart_ = -1;
}

void Renderer::endFrame(Engine& /*engine*/) { scene_.endFrame(); }

void Renderer::sceneLoaded(Engine& /*engine*/) {
  scene_.sceneChanged();
  // A new scene's cost is unknown: start from the top again.
  scaler_.reset();
  scale_ = quality_.resolutionScale;
}

// Camera targets are looked up first, so one hides a library picture of the same name. The flag is
// true for camera targets, whose first row is the bottom one, and false for library pictures,
// whose first row is the top. The second lookup may upload, so a GL context must be current.
UiTexture Renderer::pictureTexture(const std::string& name) {
  if (const unsigned t = scene_.targets().texture(name))
    return {reinterpret_cast<void*>(static_cast<intptr_t>(t)), true};
  if (const unsigned t = pictures_.texture(PictureLibrary::instance(), name))
    return {reinterpret_cast<void*>(static_cast<intptr_t>(t)), false};
  return {};
}

// Draws the last frame's world and UI again off-screen, because the window's back buffer is
// undefined after a swap. This also replaces stats_ with the figures of the repeated drawing.
bool Renderer::capture(Picture& out, std::string* error) {
  if (!drewFrame_ || !engine_ || width_ <= 0 || height_ <= 0) {
    if (error) *error = "screenshot: no frame has been drawn yet";
    return false;
  }
  // Still valid after drawWorld acquires "world", as the two names have separate entries.
  const RenderTarget& capture = frame_.acquire("capture", width_, height_);
  drawWorld(*engine_, capture.framebuffer);
  drawUi(*engine_, capture.framebuffer);
  const int w = width_, h = height_;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, capture.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads the bottom row first; pictures start at the top. The frame is opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> rows(pixels.size());
  // Row y is taken from row h - 1 - y: with three rows, the top one comes from row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(&pixels[static_cast<size_t>(h - 1 - y) * stride], stride, &rows[static_cast<size_t>(y) * stride]);
  out = Picture::fromBytes(w, h, std::move(rows));
  return true;
}

bool Renderer::screenshot(const std::string& path, std::string* error) {
  Picture shot;
  if (!capture(shot, error)) return false;
  // The last argument is the bytes per row, four for each pixel; a zero result means the file
  // could not be written.
  if (!stbi_write_png(path.c_str(), shot.width(), shot.height(), 4, shot.bytes().data(), shot.width() * 4)) {
    if (error) *error = "screenshot: cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace offroad
