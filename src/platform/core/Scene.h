#pragma once
// A running scene: the objects of one screen or level and its per-scene systems.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneSystem.h"

namespace offroad {

class Engine;
class Script;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  /// Makes a new, active object (optionally under a parent).
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  /// Builds a copy of a template at a placement.
  GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation = Quat::identity());

  /// First object with that name, in creation order; inactive ones only when asked for.
  GameObject* find(const std::string& name, bool includeInactive = false) const;
  /// One active object carrying the tag, or nullptr.
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (!o->isBeingRemoved() && (includeInactive || o->activeInHierarchy()))
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->isBeingRemoved() && (includeInactive || o->activeInHierarchy()))
        for (auto* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// Removes an object and its children `delay` seconds of game time from now, at the end of that frame.
  void removeObject(GameObject& object, float delay = 0);
  /// Removes one component at the end of this frame.
  void removeComponent(Component& component);

  /// The scene's system of type S, made on first use.
  template <class S>
  S& system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it == systems_.end()) {
      auto owned = std::make_unique<S>(*this);
      S& ref = *owned;
      systems_.emplace(std::type_index(typeid(S)), std::move(owned));
      systemOrder_.push_back(&ref);
      return ref;
    }
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  /// While a build scope is open, new scripts wait with their awake until it closes, so that builder code can
  /// fill their fields first, as a scene file would.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  bool isBuilding() const { return buildDepth_ > 0; }

  // Frame phases, called by the engine in its frame order.
  void runPendingStarts();
  void fixedStep(float dt);
  void update();
  void runRoutines(double now);
  void lateUpdate();
  void gui();
  void endFrame(double now);
  /// Removes every object now (scene unload).
  void unload();
  /// Tells the scene's systems it has loaded (SceneSystem::sceneLoaded); the scene manager calls it.
  void notifyLoaded();
  /// True once the scene has been built and notifyLoaded() has run.
  bool hasLoaded() const { return loaded_; }

  /// Scripts in creation order (may hold removed ones until the end of the frame).
  void forEachScript(const std::function<void(Script&)>& fn) const;

 private:
  friend class GameObject;
  friend class Script;
  void registerComponent(Component& c);
  void awakeNow(Script& s);
  void queueStart(Script& s);
  void noteRoutines(Script& s);
  void removeNow(GameObject& o);
  void flushBuild();

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Handle<Script>> scripts_;
  std::vector<Handle<Script>> pendingAwake_;
  std::vector<Handle<Script>> pendingStart_;
  std::vector<Handle<Script>> withRoutines_;
  struct PendingRemoval {
    Handle<GameObject> object;
    Handle<Component> component;
    double due;
  };
  std::vector<PendingRemoval> removals_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  int buildDepth_ = 0;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace offroad
