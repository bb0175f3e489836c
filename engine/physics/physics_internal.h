#pragma once
// Private to the engine's physics-based modules: the Bullet side of PhysicsSystem.
// Never include this from game code or from a public header.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/physics/physics_system.h"

static_assert(sizeof(btScalar) == sizeof(float), "built against single-precision Bullet (pkg-config bullet)");

namespace eng::physics_detail {

inline btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform bt(Vec3 p, Quat r) {
    return btTransform(bt(r), bt(p));
}

// One Bullet collision object: a Rigidbody with the compound of its solid colliders, a
// static collider, or a trigger volume (which follows its Rigidbody, if it has one).
struct BodyRec {
    enum class Kind { Rigid, Static, Trigger };
    Kind kind = Kind::Static;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> rootShape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshData;
    std::vector<std::shared_ptr<const TriangleMesh>> meshes;  // kept alive for Bullet
    Rigidbody* rb = nullptr;                            // Rigid: the body; Trigger: the body it rides on
    std::vector<Collider*> colliders;                   // Rigid: compound child index -> collider
    GameObject* owner = nullptr;                        // the object contacts are keyed by
    btTransform relative = btTransform::getIdentity();  // Trigger on a body: pose in the body frame
    Vec3 lastPos{};                                     // Transform pose at the last sync
    Quat lastRot{};
    btTransform kinFrom, kinTo;  // kinematic motion over the current fixed step
    bool kinMoving = false;
    btVector3 force{0, 0, 0}, torque{0, 0, 0};  // accumulated for the current fixed step
    bool shapeDirty = true;
    bool inWorld = false;
    bool placeholder = false;  // Rigid with no collider yet
};

struct ColliderSlot {
    Collider* collider = nullptr;
    BodyRec* rec = nullptr;  // Static/Trigger: owned rec; Rigid: the body's rec
};

struct PairKey {
    uint64_t a = 0, b = 0;  // owner instance ids, a < b
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    GameObject* ownerA = nullptr;
    GameObject* ownerB = nullptr;
    // Contributing collider pairs this step (first one is reported to components).
    std::vector<std::pair<Collider*, Collider*>> shapes;
    std::pair<Collider*, Collider*> reported{};  // the shapes named to components, kept from enter to exit
    bool announced = false;                      // its enter has been delivered, so it owes an exit
    ContactPoint firstContact;                   // in A's favour: normal points from B to A
    bool hasContact = false;
};

// One contact event waiting for delivery. Shared pointers keep both colliders readable
// even if a handler destroys one of them before its turn comes.
struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Type type;
    PairKey key;
    std::shared_ptr<Object> a, b;            // Collider on each side
    std::shared_ptr<Object> ownerA, ownerB;  // the objects contacts are keyed by
    ContactPoint contact;                    // normal from B to A
    Vec3 velocityA, velocityB;
};

}  // namespace eng::physics_detail

namespace eng {

struct PhysicsSystem::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<physics_detail::BodyRec>> recs;
    std::vector<Collider*> colliders;     // enabled, in order of registration
    std::vector<Rigidbody*> rigidbodies;  // enabled, in order of registration
    uint32_t layerMatrix[32];
    bool topologyDirty = false;

    std::map<physics_detail::PairKey, physics_detail::PairState> pairs;  // touching now
    std::map<physics_detail::PairKey, physics_detail::PairState> gathering;
    std::vector<std::pair<int, std::function<void(float)>>> hooks;
    // Told before a Rigidbody's Bullet body is deleted (vehicles hold actions on it).
    std::vector<std::pair<int, std::function<void(const btRigidBody*)>>> bodyGone;
    int nextHook = 1;
    std::vector<physics_detail::ContactEvent> queue;
    bool dispatching = false;
    bool unloading = false;  // between a scene unload notice and the next step
    World* world_ = nullptr;
    PhysicsSystem* self = nullptr;

    // ---- topology (physics_system.cpp)
    void flush();
    void assign(Collider* c);
    void detach(Collider* c);
    void rebuildRigid(physics_detail::BodyRec& rec);
    void buildSingle(physics_detail::BodyRec& rec, Collider* c);
    void addToWorld(physics_detail::BodyRec& rec);
    void removeFromWorld(physics_detail::BodyRec& rec);
    void destroyRec(physics_detail::BodyRec* rec);
    physics_detail::BodyRec* recOf(Rigidbody* rb) const;
    void syncFromTransforms(bool kinematicAsTargets);
    void writeToTransforms();
    void placeTriggers(bool updateAabbs = true);

    // ---- contacts (contacts.cpp)
    void gatherManifolds();
    void gatherSweeps(const std::vector<std::pair<physics_detail::BodyRec*, btTransform>>& starts);
    void addContact(Collider* a, Collider* b, const ContactPoint* cp);
    void deliver();
    void dropCollider(Collider* c);  // exits for pairs that only this collider kept
    void dispatchQueue();
    physics_detail::ContactEvent makeEvent(physics_detail::ContactEvent::Type type,
                                           const physics_detail::PairKey& key, physics_detail::PairState& st);
    static Collider* colliderAt(const btCollisionObject* obj, int childIndex);
    static physics_detail::ColliderSlot* slot(const Collider* c) {
        return static_cast<physics_detail::ColliderSlot*>(c->physicsSlot_);
    }
};

namespace physics_detail {
// For engine modules built on the simulation.
inline btRigidBody* bodyOf(PhysicsSystem& ps, Rigidbody& rb) {
    auto& impl = ps.impl();
    impl.flush();
    auto* rec = impl.recOf(&rb);
    return rec ? rec->body.get() : nullptr;
}
}  // namespace physics_detail

}  // namespace eng
