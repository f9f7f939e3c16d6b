// Contact and trigger events after a step: which collider pairs touch or overlap now, compared with the
// step before, delivered to the scripts on both colliders' objects and on their bodies' objects.
//
// A body made of several colliders (a vehicle's hull and cab, a trigger under it) meets another collider
// once: the scripts on the body's object hear "enter" when the first of its colliders touches that collider,
// "stay" once a step while any does and "exit" when the last one lets go. Scripts on a collider's own object
// (a zone, a child's trigger) hear every collider pair on its own.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Script.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

namespace {

/// Manifold points farther apart than this (metres) are not reported as touching.
constexpr float kTouchDistance = 0.01f;

enum class Phase { Enter, Stay, Exit };

// Velocity of a collider's material at a point, as it was at the start of the step.
btVector3 velocityBefore(const Collider& c, const btVector3& p) {
  const Rigidbody* rb = c.attachedRigidbody();
  if (!rb || !PhysicsWorldImpl::stateOf(*rb).inWorld) return {0, 0, 0};
  const BodyState& bs = PhysicsWorldImpl::stateOf(*rb);
  const btRigidBody& b = *bs.body;
  const btVector3 r = p - b.getCenterOfMassPosition();
  if (rb->isKinematic()) return b.getLinearVelocity() + b.getAngularVelocity().cross(r);
  return bs.preVelocity + bs.preAngularVelocity.cross(r);
}

struct PendingEvent {
  bool isTrigger;
  Phase phase;
  Handle<Collider> self, other;
  Collision collision;  // collisions only, from self's side
};

void call(Script& s, bool isTrigger, Phase phase, Collider& other, const Collision& collision) {
  if (isTrigger) {
    switch (phase) {
      case Phase::Enter:
        s.onTriggerEnter(other);
        break;
      case Phase::Stay:
        s.onTriggerStay(other);
        break;
      case Phase::Exit:
        s.onTriggerExit(other);
        break;
    }
  } else {
    switch (phase) {
      case Phase::Enter:
        s.onCollisionEnter(collision);
        break;
      case Phase::Stay:
        s.onCollisionStay(collision);
        break;
      case Phase::Exit:
        s.onCollisionExit(collision);
        break;
    }
  }
}

/// Calls every running script on `object` while both sides of the event still exist.
void callScripts(const GameObject& object, const Handle<Collider>& self, const Handle<Collider>& other,
                 bool isTrigger, Phase phase, const Collision& collision) {
  for (Script* s : object.getComponents<Script>()) {
    if (!self || !other) return;
    if (!s || s->isRemoved() || !s->hasStarted() || !s->isActiveAndEnabled()) continue;
    call(*s, isTrigger, phase, *other.get(), collision);
  }
}

/// One body meeting one other collider in this step, summed over the body's colliders.
struct BodyMeeting {
  Handle<Rigidbody> body;
  Handle<Collider> other;
  Handle<Collider> self;  // the first of the body's colliders reported
  bool isTrigger = false;
  bool touchedBefore = false, touchesNow = false;
  bool delivered = false;
  Collision collision;
};

void deliver(std::vector<PendingEvent>& events) {
  // Which of the events belong to which body meeting.
  std::vector<BodyMeeting> meetings;
  std::vector<int> meetingOf(events.size(), -1);
  for (size_t i = 0; i < events.size(); ++i) {
    const PendingEvent& e = events[i];
    Collider* self = e.self.get();
    Rigidbody* body = self ? self->attachedRigidbody() : nullptr;
    if (!body || !e.other) continue;
    int m = 0;
    while (m < static_cast<int>(meetings.size()) &&
           !(meetings[m].body.get() == body && meetings[m].other == e.other && meetings[m].isTrigger == e.isTrigger))
      ++m;
    if (m == static_cast<int>(meetings.size())) {
      meetings.push_back({body, e.other, e.self, e.isTrigger, false, false, false, {}});
      meetings.back().collision = e.collision;
      meetings.back().collision.contacts.clear();
      meetings.back().collision.impulse = {};
    }
    BodyMeeting& meeting = meetings[m];
    meetingOf[i] = m;
    meeting.touchedBefore |= e.phase != Phase::Enter;
    if (e.phase != Phase::Exit) {
      if (!meeting.touchesNow) meeting.collision.relativeVelocity = e.collision.relativeVelocity;
      meeting.touchesNow = true;
      meeting.collision.impulse += e.collision.impulse;
      meeting.collision.contacts.insert(meeting.collision.contacts.end(), e.collision.contacts.begin(),
                                        e.collision.contacts.end());
    }
  }

  for (size_t i = 0; i < events.size(); ++i) {
    PendingEvent& e = events[i];
    Collider* self = e.self.get();
    if (!self || !e.other) continue;
    Rigidbody* body = self->attachedRigidbody();
    // The collider's own object, unless that is the body's object (which hears the body's meeting).
    if (!body || &body->gameObject() != &self->gameObject())
      callScripts(self->gameObject(), e.self, e.other, e.isTrigger, e.phase, e.collision);
    if (meetingOf[i] < 0) continue;
    BodyMeeting& meeting = meetings[meetingOf[i]];
    if (meeting.delivered) continue;
    meeting.delivered = true;
    Rigidbody* meetingBody = meeting.body.get();
    if (!meetingBody) continue;
    const Phase phase = meeting.touchesNow ? (meeting.touchedBefore ? Phase::Stay : Phase::Enter) : Phase::Exit;
    callScripts(meetingBody->gameObject(), meeting.self, meeting.other, meeting.isTrigger, phase, meeting.collision);
  }
}

Collision sideOf(const PhysicsWorldImpl::TouchRecord& rec, bool fromA) {
  Collision c;
  Collider* self = fromA ? rec.a.get() : rec.b.get();
  Collider* other = fromA ? rec.b.get() : rec.a.get();
  c.collider = other;
  c.gameObject = &other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->transform();
  c.relativeVelocity = fromA ? rec.relativeVelocity : -rec.relativeVelocity;
  c.impulse = fromA ? rec.impulse : -rec.impulse;
  c.contacts = rec.points;
  for (ContactPoint& p : c.contacts) {
    p.thisCollider = self;
    p.otherCollider = other;
    if (!fromA) p.normal = -p.normal;
  }
  return c;
}

struct TriggerOverlap final : btCollisionWorld::ContactResultCallback {
  TriggerOverlap(const PhysicsWorldImpl& w, const btCollisionObject* self, bool selfIsStatic)
      : world(w), self(self), selfIsStatic(selfIsStatic) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || (o->getUserIndex() != kBodyObject && o->getUserIndex() != kColliderObject)) return false;
    // A trigger that no body carries meets only what moves: static ground and walls never enter it (and
    // testing a large level's ground triangle by triangle every step would cost more than the whole drive).
    return !(selfIsStatic && o->isStaticObject());
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    if (Collider* c = world.colliderOf(other, selfFirst ? index1 : index0))
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const PhysicsWorldImpl& world;
  const btCollisionObject* self;
  bool selfIsStatic;
  std::vector<Collider*> found;
};

}  // namespace

Collider* PhysicsWorldImpl::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  switch (object->getUserIndex()) {
    case kBodyObject: {
      const auto* bs = static_cast<const BodyState*>(object->getUserPointer());
      if (bs->parts.empty()) return nullptr;
      if (childIndex >= 0 && childIndex < static_cast<int>(bs->parts.size()))
        return &bs->parts[childIndex]->owner;
      return &bs->parts.front()->owner;
    }
    case kColliderObject:
      return &static_cast<const ColliderState*>(object->getUserPointer())->owner;
    default:
      return nullptr;
  }
}

void PhysicsWorldImpl::sendEvents() {
  std::vector<PendingEvent> events;
  auto keyOf = [](Collider& x, Collider& y) {
    const uint64_t a = x.state_->serial, b = y.state_->serial;
    return PairKey{std::min(a, b), std::max(a, b)};
  };

  // Touching collider pairs, from the contact manifolds of the step.
  for (auto& [key, rec] : contacts) {
    rec.seen = false;
    rec.points.clear();
    rec.impulse = {};
  }
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = colliderOf(m->getBody0(), p.m_index0);
      Collider* c1 = colliderOf(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1 || c0->isTrigger() || c1->isTrigger()) continue;
      const PairKey key = keyOf(*c0, *c1);
      const bool zeroIsA = c0->state_->serial == key.a;
      auto [it, isNew] = contacts.try_emplace(key);
      TouchRecord& rec = it->second;
      if (isNew) {
        rec.a = zeroIsA ? c0 : c1;
        rec.b = zeroIsA ? c1 : c0;
      }
      // Bullet's normal lies on body 1 pointing at body 0.
      const btVector3 normalForA = zeroIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
      const btVector3 at = (p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f;
      if (rec.points.empty()) {
        rec.relativeVelocity = bt::vec(velocityBefore(*rec.b, at) - velocityBefore(*rec.a, at));
      }
      rec.points.push_back({bt::vec(at), bt::vec(normalForA), p.getDistance(), nullptr, nullptr});
      rec.impulse += bt::vec(normalForA * p.getAppliedImpulse());
      rec.seen = true;
    }
  }
  // Which pairs began, went on or ended.
  for (auto it = contacts.begin(); it != contacts.end();) {
    TouchRecord& rec = it->second;
    const bool known = rec.seenBefore;
    if (!rec.a || !rec.b) {
      it = contacts.erase(it);
      continue;
    }
    if (rec.seen) {
      const Phase phase = known ? Phase::Stay : Phase::Enter;
      events.push_back({false, phase, rec.a, rec.b, sideOf(rec, true)});
      events.push_back({false, phase, rec.b, rec.a, sideOf(rec, false)});
      rec.seenBefore = true;
      ++it;
    } else {
      if (known) {
        events.push_back({false, Phase::Exit, rec.a, rec.b, sideOf(rec, true)});
        events.push_back({false, Phase::Exit, rec.b, rec.a, sideOf(rec, false)});
      }
      it = contacts.erase(it);
    }
  }

  // Trigger overlaps, tested trigger by trigger.
  for (auto& [key, rec] : triggers) rec.seen = false;
  for (ColliderState* cs : colliders) {
    if (!cs || cs->role != ColliderState::Role::Trigger || !cs->object) continue;
    TriggerOverlap overlap(*this, cs->object.get(), cs->attached == nullptr);
    world.contactTest(cs->object.get(), overlap);
    for (Collider* other : overlap.found) {
      if (other == &cs->owner) continue;
      const Rigidbody* mine = cs->attached;
      if (mine && other->attachedRigidbody() == mine) continue;
      auto [it, isNew] = triggers.try_emplace(keyOf(cs->owner, *other));
      if (isNew) {
        const bool selfIsA = cs->serial == it->first.a;
        it->second.a = selfIsA ? &cs->owner : other;
        it->second.b = selfIsA ? other : &cs->owner;
      }
      it->second.seen = true;
    }
  }
  for (auto it = triggers.begin(); it != triggers.end();) {
    TouchRecord& rec = it->second;
    if (!rec.a || !rec.b) {
      it = triggers.erase(it);
      continue;
    }
    if (rec.seen) {
      const Phase phase = rec.seenBefore ? Phase::Stay : Phase::Enter;
      events.push_back({true, phase, rec.a, rec.b, {}});
      events.push_back({true, phase, rec.b, rec.a, {}});
      rec.seenBefore = true;
      ++it;
    } else {
      if (rec.seenBefore) {
        events.push_back({true, Phase::Exit, rec.a, rec.b, {}});
        events.push_back({true, Phase::Exit, rec.b, rec.a, {}});
      }
      it = triggers.erase(it);
    }
  }

  deliver(events);
}

}  // namespace offroad
