/*
 * Turns an F12 press into a picture file: the check made after each frame hands over to the save
 * step, which settles the folder, then the file name, then asks the renderer to write. Each way a
 * save can end is told in the log.
 */
#include "app/ScreenshotKey.h"

#include <filesystem>

#include "app/PlayerFolders.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace offroad {

std::string ScreenshotKey::afterFrame(Engine& engine, Renderer& renderer) {
  if (!engine.input().getKeyDown(KeyCode::F12)) return {};
  return save(engine, renderer);
}

std::string ScreenshotKey::save(Engine& engine, Renderer& renderer) {
  Log& log = engine.log();
  const std::string folder = PlayerFolders::screenshotFolder();
  if (folder.empty()) {
    log.notice("Screenshot not saved: there is no home folder to keep it in.");
    return {};
  }
  // Passing an error code keeps a folder that cannot be made from throwing a filesystem error;
  // success is judged by the screenshot call alone.
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  const std::string path = PlayerFolders::screenshotFile(folder);
  std::string error;
  if (!renderer.screenshot(path, &error)) {
    log.notice("Screenshot not saved: " + error);
    return {};
  }
  log.notice("Screenshot saved to " + path);
  return path;
}

}  // namespace offroad
