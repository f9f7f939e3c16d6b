/*
 * Keeps the list of registered scenes and owns the running one. A load asked for by name or build
 * index is only noted in pending_; applyPendingLoad() later carries it out through loadIndexNow(),
 * which drops the old scene before building the new one. loadNow() takes the same path without the
 * wait.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() { unloadActive(); }

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
  entries_.push_back({name, std::move(builder)});
}

int SceneManager::indexOf(const std::string& name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e.name);
  return names;
}

void SceneManager::loadScene(const std::string& name) {
  const int index = indexOf(name);
  if (index < 0) {
    engine_.log().error("scene: unknown scene '" + name + "', staying in '" + activeName() + "'");
    return;
  }
  // Overwrites a request not yet applied, so the last one wins.
  pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    engine_.log().error("scene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  pending_ = buildIndex;
}

bool SceneManager::loadNow(const std::string& name) {
  const int index = indexOf(name);
  if (index < 0) {
    engine_.log().error("scene: unknown scene '" + name + "'");
    return false;
  }
  // Drops a waiting request, which would otherwise replace this scene at the next
  // applyPendingLoad().
  pending_ = -1;
  loadIndexNow(index);
  return true;
}

const std::string& SceneManager::activeName() const {
  static const std::string none;
  return active_ ? active_->name() : none;
}

void SceneManager::applyPendingLoad() {
  if (pending_ < 0) return;
  const int index = pending_;
  // Cleared before loading, so that a loadScene() made during the load stays pending.
  pending_ = -1;
  loadIndexNow(index);
}

void SceneManager::loadIndexNow(int index) {
  unloadActive();
  const Entry& e = entries_[static_cast<size_t>(index)];
  active_ = std::make_unique<Scene>(engine_, e.name, index);
  {
    // The scope closes before the notifications below, so scripts held back during the build are
    // awake by then.
    Scene::BuildScope scope(*active_);
    e.builder(*active_);
  }
  engine_.notifySceneLoaded();
  active_->notifyLoaded();
}

void SceneManager::unloadActive() {
  if (!active_) return;
  active_->unload();
  active_.reset();
}

}  // namespace offroad
