/*
 * Owns the scene's objects and takes their scripts through waking, starting, per-frame calls and
 * removal. The script lists hold weak handles, so each entry is checked before use and dead ones
 * are swept out later. Scripts made during a build wake when the outermost BuildScope closes, and
 * start only in runPendingStarts(). Removal requests wait in a queue until endFrame(), while
 * unload() removes everything at once.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Script.h"

namespace offroad {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unload(); }

GameObject& Scene::createObject(const std::string& objectName, GameObject* parent) {
  // The list holds pointers, so the returned reference stays good when the list grows.
  objects_.push_back(std::make_unique<GameObject>(*this, objectName));
  GameObject& o = *objects_.back();
  if (parent) o.transform().setParent(&parent->transform(), false);
  return o;
}

GameObject& Scene::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation) {
  // The scope stays open until the root is placed, so awake() already sees the final position.
  // Inside an outer build, waking waits for that one.
  BuildScope scope(*this);
  GameObject& root = prefab.build(*this);
  root.transform().setPositionAndRotation(position, rotation);
  return root;
}

// Returns the earliest created match. Objects in the middle of removal are still listed while
// their handlers run, so they are skipped here.
GameObject* Scene::find(const std::string& objectName, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->isBeingRemoved() && o->name == objectName && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (!o->isBeingRemoved() && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->isBeingRemoved() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void Scene::removeObject(GameObject& object, float delay) {
  // A negative delay counts as 0. With the clock at 10 and a delay of 2.5, the object goes in the
  // first endFrame() that reaches 12.5.
  removals_.push_back({Handle<GameObject>(object), {}, engine_.time().time() + std::max(0.f, delay)});
}

void Scene::removeComponent(Component& component) {
  removals_.push_back({{}, Handle<Component>(component), engine_.time().time()});
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  // The depth is already 0 when the flush runs, so scripts that an awake() adds outside a new
  // scope wake at once instead of queueing.
  if (--scene_.buildDepth_ == 0) scene_.flushBuild();
}

void Scene::registerComponent(Component& c) {
  auto* s = dynamic_cast<Script*>(&c);
  if (!s) return;
  scripts_.emplace_back(s);
  // During a build every script is queued, active or not; flushBuild() tests activity later, when
  // the tree is complete.
  if (buildDepth_ > 0) {
    pendingAwake_.emplace_back(s);
  } else if (c.gameObject().activeInHierarchy()) {
    awakeNow(*s);
  }
}

void Scene::flushBuild() {
  // Scripts wake in creation order once the whole build has filled their fields.
  auto pending = std::move(pendingAwake_);
  // The queue is emptied before the loop because an awake() may open its own build, which fills
  // and flushes this same member.
  pendingAwake_.clear();
  for (auto& h : pending) {
    Script* s = h.get();
    if (s && !s->awoken_ && s->gameObject().activeInHierarchy()) awakeNow(*s);
  }
}

void Scene::awakeNow(Script& s) {
  // Set before the call so that nothing awake() sets off can wake the script a second time through
  // flushBuild().
  s.awoken_ = true;
  s.awake();
  if (s.isActiveAndEnabled()) {
    s.onEnable();
    // Tested again because onEnable() may have switched the script off.
    if (s.isActiveAndEnabled()) queueStart(s);
  }
}

void Scene::queueStart(Script& s) {
  if (s.started_ || s.startQueued_) return;
  s.startQueued_ = true;
  pendingStart_.emplace_back(&s);
}

void Scene::noteRoutines(Script& s) {
  if (std::find(withRoutines_.begin(), withRoutines_.end(), Handle<Script>(s)) == withRoutines_.end())
    withRoutines_.emplace_back(&s);
}

void Scene::runPendingStarts() {
  // Starts may create objects whose scripts queue their own start; those run in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Script* s = pendingStart_[i].get();
    if (!s) continue;
    // Cleared before the activity test, so a script that is inactive now leaves the queue but can
    // be queued again later.
    s->startQueued_ = false;
    if (s->started_ || !s->isActiveAndEnabled()) continue;
    s->started_ = true;
    s->start();
  }
  pendingStart_.clear();
}

namespace {
// Walks by index because a callback may add scripts and move the array. A script added during the
// pass is reached too, but is passed over unless it has started.
template <class Fn>
void eachRunning(const std::vector<Handle<Script>>& scripts, Fn fn) {
  for (size_t i = 0; i < scripts.size(); ++i) {
    Script* s = scripts[i].get();
    if (s && s->hasStarted() && s->isActiveAndEnabled()) fn(*s);
  }
}
}  // namespace

void Scene::fixedStep(float dt) {
  eachRunning(scripts_, [](Script& s) { s.fixedUpdate(); });
  // Systems step after the scripts, so they work with what fixedUpdate() has just set.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep(*this, dt);
}

void Scene::update() {
  eachRunning(scripts_, [](Script& s) { s.update(); });
}

void Scene::runRoutines(double now) {
  for (size_t i = 0; i < withRoutines_.size(); ++i)
    if (Script* s = withRoutines_[i].get()) s->resumeRoutines(now);
  // Swept only after the loop, since resumed routines may add scripts to the list while it is
  // being walked.
  std::erase_if(withRoutines_, [](const Handle<Script>& h) { return !h || !h->hasRoutines(); });
}

void Scene::lateUpdate() {
  eachRunning(scripts_, [](Script& s) { s.lateUpdate(); });
}

void Scene::gui() {
  eachRunning(scripts_, [](Script& s) { s.onGui(); });
}

// Unlike the frame calls, this also visits scripts that are inactive or not yet started.
void Scene::forEachScript(const std::function<void(Script&)>& fn) const {
  for (size_t i = 0; i < scripts_.size(); ++i)
    if (Script* s = scripts_[i].get()) fn(*s);
}

void Scene::endFrame(double now) {
  // Removals that fall due; a removal's destroy handlers may ask for more, which run in this pass if due.
  for (size_t i = 0; i < removals_.size();) {
    if (removals_[i].due > now + 1e-6) {
      ++i;
      continue;
    }
    // Copied and taken off the queue first, because the handlers below may add requests and move
    // the array. An entry whose target is already gone matches neither branch and is simply
    // dropped.
    PendingRemoval r = removals_[i];
    removals_.erase(removals_.begin() + static_cast<long>(i));
    if (GameObject* o = r.object.get()) {
      removeNow(*o);
    } else if (Component* c = r.component.get()) {
      // Systems hear of the component while it is still whole; its memory is freed last.
      for (auto* sys : systemOrder_) sys->componentRemoved(*c);
      c->onRemoved();
      c->markRemoved();
      GameObject& owner = c->gameObject();
      std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Starts over after each removal. With dues 5, 9 and 5 at time 5, the first goes, the second
    // is passed, the third goes, and the rescan finds only the 9.
    i = 0;
  }
  std::erase_if(scripts_, [](const Handle<Script>& h) { return !h; });
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->endFrame(*this);
}

// Gathers the whole subtree before any handler runs, parents ahead of their children. A root with
// children A and B is handled as root, B, A, because the stack hands back the last one pushed.
void Scene::removeNow(GameObject& root) {
  if (root.beingRemoved_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  for (GameObject* o : subtree) {
    o->beingRemoved_ = true;
    // Components go in reverse order of their place in the list, and those already removed do not
    // get their handlers twice.
    for (size_t i = o->components_.size(); i-- > 0;) {
      Component* c = o->components_[i].get();
      if (c->isRemoved()) continue;
      for (auto* sys : systemOrder_) sys->componentRemoved(*c);
      c->onRemoved();
      c->markRemoved();
    }
    o->expire();
  }
  // Only the root needs unlinking from its parent; the parents of the other objects go with them.
  if (Transform* p = root.transform().parent()) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
    root.transform().parent_ = nullptr;
  }
  // Frees the subtree in one sweep, after the loops above have finished with its pointers.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->beingRemoved_; });
}

void Scene::notifyLoaded() {
  loaded_ = true;
  // A system may make another as it goes: walk by index.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->sceneLoaded(*this);
}

void Scene::unload() {
  // Lets the destructor follow an explicit unload without repeating the work.
  if (unloading_) return;
  unloading_ = true;
  // Roots first; each takes its children with it.
  while (!objects_.empty()) {
    GameObject* root = nullptr;
    for (auto& o : objects_)
      if (!o->transform().parent()) {
        root = o.get();
        break;
      }
    // Falls back to the first object when every one left has a parent.
    if (!root) root = objects_.front().get();
    removeNow(*root);
  }
  // Cleared after the objects because removal handlers may still add entries. Systems go last,
  // since removeNow() reports each component to them.
  scripts_.clear();
  pendingAwake_.clear();
  pendingStart_.clear();
  withRoutines_.clear();
  removals_.clear();
  systemOrder_.clear();
  systems_.clear();
}

}  // namespace offroad
