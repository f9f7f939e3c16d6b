#pragma once
// Scenes registered by name and build index. Loading replaces the running scene at the next frame;
// class-wide values survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace offroad {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Adds a scene to the build's list; its build index is its position in registration order. Registering a
  /// second name for a builder gives it a new index of its own.
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return indexOf(name) >= 0; }
  /// Build index of a scene name, or -1.
  int indexOf(const std::string& name) const;
  std::vector<std::string> sceneNames() const;

  /// Asks for a scene by name; it replaces the running one at the start of the next frame. An unknown
  /// name writes an error line and the running scene stays.
  void loadScene(const std::string& name);
  /// Asks for a scene by build index (a level restart reloads the running scene this way).
  void loadScene(int buildIndex);
  /// Loads at once, replacing the running scene (start-up and tests). False for an unknown name.
  bool loadNow(const std::string& name);

  Scene* active() const { return active_.get(); }
  /// Name of the running scene, or empty.
  const std::string& activeName() const;
  bool hasPendingLoad() const { return pending_ >= 0; }

  /// Applies a pending load (the engine calls this in its frame order).
  void applyPendingLoad();
  /// Unloads the running scene (at shutdown).
  void unloadActive();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void loadIndexNow(int index);
  Engine& engine_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  int pending_ = -1;
};

}  // namespace offroad
