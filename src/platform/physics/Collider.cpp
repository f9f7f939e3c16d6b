/*
 * Passes changes of a collider on to the physics world and answers queries from the state kept for
 * it. onAttached reaches the world through the scene; the other callbacks and the setters go
 * through state_->world and notify nobody while it is null.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

Collider::Collider() : state_(std::make_unique<ColliderState>(*this)) {}

Collider::~Collider() {
  // The object is going: its transform may be gone already.
  state_->watched = nullptr;
  if (state_->world) state_->world->componentRemoved(*this);
}

void Collider::setIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  if (state_->world) state_->world->changed(*this);
}

void Collider::setSharedMaterial(std::shared_ptr<const PhysicMaterial> material) {
  material_ = std::move(material);
  // There is no equality check as in setIsTrigger: setting the same material again still notifies
  // the world.
  if (state_->world) state_->world->changed(*this);
}

std::string Collider::materialName() const {
  return material_ ? material_->instanceName() : std::string();
}

Rigidbody* Collider::attachedRigidbody() const {
  // While the role is None, the body is looked up through the parents instead of read from the
  // state.
  if (state_->role != ColliderState::Role::None) return state_->attached;
  return hasGameObject() ? gameObject().getComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
  if (state_->role == ColliderState::Role::None && hasGameObject()) return {transform().position(), {}};
  // The box is refreshed on demand, when it is marked stale.
  if (state_->boundsStale) PhysicsWorldImpl::updateBounds(*state_);
  return state_->worldBounds;
}

void Collider::onAttached() {
  scene().system<PhysicsWorld>().changed(*this);
}

void Collider::onRemoved() {
  if (state_->world) state_->world->componentRemoved(*this);
}

void Collider::onHierarchyActiveChanged(bool) {
  if (state_->world) state_->world->changed(*this);
}

void Collider::onEnabledChanged(bool) {
  if (state_->world) state_->world->changed(*this);
}

void Collider::shapeChanged() {
  // Set even without a world, so a size changed before attaching is still marked.
  state_->shapeDirty = true;
  if (state_->world) state_->world->changed(*this);
}

}  // namespace offroad
