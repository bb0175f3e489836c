// Contact bookkeeping: this step's touching object pairs against the last step's, and the
// delivery of enter, stay and exit events to the components of both objects.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace eng {

using namespace physics_detail;

namespace {

// Points closer than this start a contact (shapes carry a small collision margin); a
// contact already made lasts while its points stay within the looser distance, so a body
// pushed along or resting on another does not flicker in and out of touch.
constexpr float kTouching = 0.01f;
constexpr float kStillTouching = 0.05f;

GameObject* ownerOf(Collider* c) {
    auto* slot = PhysicsSystem::Impl::slot(c);
    return slot && slot->rec ? slot->rec->owner : nullptr;
}

Vec3 velocityOf(Collider* c) {
    auto* slot = PhysicsSystem::Impl::slot(c);
    if (!slot || !slot->rec || !slot->rec->rb) return {};
    return slot->rec->rb->velocity();
}

}  // namespace

Collider* PhysicsSystem::Impl::colliderAt(const btCollisionObject* obj, int childIndex) {
    auto* rec = static_cast<BodyRec*>(obj->getUserPointer());
    if (!rec || rec->colliders.empty() || rec->placeholder) return nullptr;
    if (rec->kind != BodyRec::Kind::Rigid) return rec->colliders[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(rec->colliders.size()))
        return rec->colliders[childIndex];
    return rec->colliders[0];
}

void PhysicsSystem::Impl::addContact(Collider* a, Collider* b, const ContactPoint* cp) {
    GameObject* oa = ownerOf(a);
    GameObject* ob = ownerOf(b);
    if (!oa || !ob || oa == ob) return;
    ContactPoint p = cp ? *cp : ContactPoint{};
    if (oa->instanceId() > ob->instanceId()) {
        std::swap(a, b);
        std::swap(oa, ob);
        p.normal = -p.normal;
    }
    PairKey key{oa->instanceId(), ob->instanceId(), a->isTrigger || b->isTrigger};
    PairState& st = gathering[key];
    st.ownerA = oa;
    st.ownerB = ob;
    auto shape = std::make_pair(a, b);
    if (std::find(st.shapes.begin(), st.shapes.end(), shape) == st.shapes.end()) st.shapes.push_back(shape);
    if (cp && !st.hasContact) {
        st.firstContact = p;
        st.hasContact = true;
    }
}

void PhysicsSystem::Impl::gatherManifolds() {
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        int best = 0;
        for (int k = 1; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& pt = m->getContactPoint(best);
        if (pt.getDistance() > kStillTouching) continue;
        Collider* a = colliderAt(m->getBody0(), pt.m_index0);
        Collider* b = colliderAt(m->getBody1(), pt.m_index1);
        if (!a || !b) continue;
        if (pt.getDistance() > kTouching) {
            GameObject* oa = ownerOf(a);
            GameObject* ob = ownerOf(b);
            if (!oa || !ob) continue;
            if (oa->instanceId() > ob->instanceId()) std::swap(oa, ob);
            if (!pairs.count(PairKey{oa->instanceId(), ob->instanceId(), a->isTrigger || b->isTrigger}))
                continue;
        }
        ContactPoint cp{toVec(pt.getPositionWorldOnB()), toVec(pt.m_normalWorldOnB), pt.getDistance()};
        addContact(a, b, &cp);
    }
}

namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const BodyRec* self = nullptr;
    const PhysicsSystem* system = nullptr;
    std::vector<const btCollisionObject*> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* rec = static_cast<BodyRec*>(obj->getUserPointer());
        return rec && rec->kind == BodyRec::Kind::Trigger && rec->owner != self->owner && !rec->placeholder &&
               system->layersCollide(rec->owner->layer, self->owner->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (std::find(hits.begin(), hits.end(), r.m_hitCollisionObject) == hits.end())
            hits.push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;  // keep looking: every volume crossed counts
    }
};

}  // namespace

// A fast body can cross a thin trigger volume between two sub-steps; sweeping its bounds
// from where it started the step to where it ended catches every volume it passed.
void PhysicsSystem::Impl::gatherSweeps(const std::vector<std::pair<BodyRec*, btTransform>>& starts) {
    for (auto& [rec, start] : starts) {
        if (!rec->body || rec->colliders.empty()) continue;
        const btTransform& end = rec->body->getWorldTransform();
        if ((end.getOrigin() - start.getOrigin()).length2() < 0.05f * 0.05f) continue;
        btVector3 mn, mx;
        rec->rootShape->getAabb(btTransform::getIdentity(), mn, mx);
        btBoxShape box((mx - mn) * 0.5f);
        btTransform offset(btQuaternion::getIdentity(), (mx + mn) * 0.5f);
        btTransform from = start * offset;
        btTransform to(start.getRotation(), (end * offset).getOrigin());
        SweepCallback sweep;
        sweep.self = rec;
        sweep.system = self;
        world->convexSweepTest(&box, from, to, sweep);
        for (const btCollisionObject* obj : sweep.hits)
            if (Collider* other = colliderAt(obj, 0)) addContact(rec->colliders[0], other, nullptr);
    }
}

ContactEvent PhysicsSystem::Impl::makeEvent(ContactEvent::Type type, const PairKey& key, PairState& st) {
    ContactEvent e;
    e.type = type;
    e.key = key;
    // Report the shapes that sit on the objects themselves when there is a choice, so the
    // other side reads the object's own name and tag rather than a child's.
    auto score = [&](const std::pair<Collider*, Collider*>& s) {
        return int(&s.first->gameObject() == st.ownerA) + int(&s.second->gameObject() == st.ownerB);
    };
    if (!st.reported.first) {
        st.reported = st.shapes.front();
        for (auto& s : st.shapes)
            if (score(s) > score(st.reported)) st.reported = s;
    }
    auto best = st.reported;
    // A shape on a child (a sensor, a wheel arch) is named by the body's own collider when
    // it has one: handlers read the other object's name and tag, which live on the body.
    auto presentable = [](Collider* c, GameObject* owner) {
        if (&c->gameObject() == owner) return c;
        for (Collider* own : owner->getComponents<Collider>())
            if (own->physicsSlot_) return own;
        return c;
    };
    Collider* a = presentable(best.first, st.ownerA);
    Collider* b = presentable(best.second, st.ownerB);
    e.a = a->shared_from_this();
    e.b = b->shared_from_this();
    e.ownerA = st.ownerA->shared_from_this();
    e.ownerB = st.ownerB->shared_from_this();
    e.contact = st.firstContact;
    e.velocityA = velocityOf(a);
    e.velocityB = velocityOf(b);
    return e;
}

void PhysicsSystem::Impl::deliver() {
    using T = ContactEvent::Type;
    for (auto& [key, st] : pairs)
        if (!gathering.count(key) && st.announced)
            queue.push_back(makeEvent(key.trigger ? T::TriggerExit : T::CollisionExit, key, st));
    for (auto& [key, st] : gathering) {
        auto old = pairs.find(key);
        bool was = old != pairs.end();
        if (was) {
            st.reported = old->second.reported;
            st.announced = old->second.announced;
        }
        if (!was)
            queue.push_back(makeEvent(key.trigger ? T::TriggerEnter : T::CollisionEnter, key, st));
        else if (key.trigger)
            queue.push_back(makeEvent(T::TriggerStay, key, st));
    }
    pairs.swap(gathering);
    gathering.clear();
    dispatchQueue();
}

void PhysicsSystem::Impl::dropCollider(Collider* c) {
    using T = ContactEvent::Type;
    for (auto it = pairs.begin(); it != pairs.end();) {
        auto& shapes = it->second.shapes;
        bool involved = false;
        for (auto& s : shapes) involved |= (s.first == c || s.second == c);
        if (!involved) {
            ++it;
            continue;
        }
        if (shapes.size() == 1 || std::all_of(shapes.begin(), shapes.end(),
                                              [c](auto& s) { return s.first == c || s.second == c; })) {
            if (!unloading && it->second.announced)
                queue.push_back(
                    makeEvent(it->first.trigger ? T::TriggerExit : T::CollisionExit, it->first, it->second));
            it = pairs.erase(it);
        } else {
            shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                        [c](auto& s) { return s.first == c || s.second == c; }),
                         shapes.end());
            auto& r = it->second.reported;
            if (r.first == c || r.second == c) r = {};
            ++it;
        }
    }
    for (auto& [key, st] : gathering) {
        auto& shapes = st.shapes;
        shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                    [c](auto& s) { return s.first == c || s.second == c; }),
                     shapes.end());
    }
    for (auto it = gathering.begin(); it != gathering.end();)
        it = it->second.shapes.empty() ? gathering.erase(it) : std::next(it);
    dispatchQueue();
}

namespace {

// Every live component of the receiving side: the collider's object and, when different,
// the object of its body. Components added by a handler wait for the next contact.
void sendTo(GameObject& owner, Collider& own, const std::function<void(Component&)>& call) {
    GameObject* targets[2] = {&own.gameObject(), &owner};
    int n = targets[0] == targets[1] ? 1 : 2;
    for (int i = 0; i < n; ++i) {
        GameObject* o = targets[i];
        if (o->isDestroyed()) continue;
        auto comps = o->components();
        for (auto& c : comps)
            if (!c->isDestroyed()) call(*c);
    }
}

}  // namespace

void PhysicsSystem::Impl::dispatchQueue() {
    if (dispatching) return;
    dispatching = true;
    using T = ContactEvent::Type;
    for (size_t i = 0; i < queue.size(); ++i) {
        ContactEvent e = queue[i];
        auto* a = static_cast<Collider*>(e.a.get());
        auto* b = static_cast<Collider*>(e.b.get());
        auto* oa = static_cast<GameObject*>(e.ownerA.get());
        auto* ob = static_cast<GameObject*>(e.ownerB.get());
        bool exit = e.type == T::TriggerExit || e.type == T::CollisionExit;
        // Enters and stays only while the pair still touches (a handler may have ended it).
        auto live = [&] { return exit || (pairs.count(e.key) && !a->isDestroyed() && !b->isDestroyed()); };
        if (!live()) continue;
        if (e.type == T::TriggerEnter || e.type == T::CollisionEnter) pairs[e.key].announced = true;
        if (e.type == T::CollisionEnter || e.type == T::CollisionExit) {
            auto collisionFor = [&](Collider* other, Vec3 relVel, ContactPoint cp) {
                Collision col;
                col.collider = other;
                col.gameObject = &other->gameObject();
                col.rigidbody = other->attachedRigidbody();
                col.transform = &other->transform();
                col.relativeVelocity = relVel;
                col.contacts.push_back(cp);
                return col;
            };
            ContactPoint forB = e.contact;
            forB.normal = -forB.normal;
            Collision ca = collisionFor(b, e.velocityB - e.velocityA, e.contact);
            Collision cb = collisionFor(a, e.velocityA - e.velocityB, forB);
            bool enter = e.type == T::CollisionEnter;
            // Once an event started, both sides hear it, so every enter has its exit.
            sendTo(*oa, *a, [&](Component& c) { enter ? c.onCollisionEnter(ca) : c.onCollisionExit(ca); });
            sendTo(*ob, *b, [&](Component& c) { enter ? c.onCollisionEnter(cb) : c.onCollisionExit(cb); });
            continue;
        }
        auto call = [&](Component& c, Collider& other) {
            if (e.type == T::TriggerEnter)
                c.onTriggerEnter(other);
            else if (e.type == T::TriggerStay)
                c.onTriggerStay(other);
            else
                c.onTriggerExit(other);
        };
        sendTo(*oa, *a, [&](Component& c) { call(c, *b); });
        sendTo(*ob, *b, [&](Component& c) { call(c, *a); });
    }
    queue.clear();
    dispatching = false;
}

}  // namespace eng
