// The component side of colliders and bodies: registration with the physics system and
// reading or writing a live Bullet body (values set before it exists wait for it).
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace eng {

using namespace physics_detail;

// ---------------------------------------------------------------- colliders

Collider::~Collider() = default;

void Collider::onEnable() {
    PhysicsSystem::of(world()).addCollider(this);
}
void Collider::onDisable() {
    // The system is looked up and tested here because a collider may be disabled when the world
    // has no physics system to leave.
    if (auto* ps = world().system<PhysicsSystem>()) ps->removeCollider(this);
}

// A registered collider answers from its record, which may say there is no body. An unregistered
// one, such as a disabled collider, searches upward from its own object, so the nearest Rigidbody
// wins.
Rigidbody* Collider::attachedRigidbody() const {
    if (auto* slot = static_cast<ColliderSlot*>(physicsSlot_)) return slot->rec ? slot->rec->rb : nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::refreshShape() {
    auto* ps = world().system<PhysicsSystem>();
    // Without a slot the collider is not registered, so there is nothing to replace.
    if (!ps || !physicsSlot_) return;
    ps->removeCollider(this);
    ps->addCollider(this);
}

// The shape carries only the raw dimensions. Neither `center` nor the object's scale has a field
// in it, so whoever turns it into a Bullet shape has to read those separately.
Collider::Shape BoxCollider::shape() const {
    Shape s;
    s.kind = Kind::Box;
    s.size = size;
    return s;
}

Collider::Shape SphereCollider::shape() const {
    Shape s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    return s;
}

Collider::Shape CapsuleCollider::shape() const {
    Shape s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

Collider::Shape MeshCollider::shape() const {
    Shape s;
    s.kind = Kind::Mesh;
    // Ownership of the triangles is shared, so a shape already handed out stays valid when `mesh`
    // is reassigned. The pointer is passed on even when it is null.
    s.mesh = mesh;
    return s;
}

// ---------------------------------------------------------------- rigid bodies

namespace {

// Null both when the component has no record and when the record has no body built yet. Callers
// use that to choose between the Bullet body and the stored or pending values.
btRigidBody* live(const Rigidbody* rb, void* slot) {
    (void)rb;
    auto* rec = static_cast<BodyRec*>(slot);
    return rec ? rec->body.get() : nullptr;
}

// Only raises flags: the record's own and the system-wide one. Without a record the setter's
// stored field is all that is needed. Nothing is rebuilt here, so several setters in a row stay
// cheap.
void markDirty(void* slot, World& world) {
    auto* rec = static_cast<BodyRec*>(slot);
    if (!rec) return;
    rec->shapeDirty = true;
    if (auto* ps = world.system<PhysicsSystem>()) ps->impl().topologyDirty = true;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    PhysicsSystem::of(world()).addRigidbody(this);
}
void Rigidbody::onDisable() {
    if (auto* ps = world().system<PhysicsSystem>()) ps->removeRigidbody(this);
}

void Rigidbody::setMass(float mass) {
    // Zero, negative and NaN masses all fail the test and become 0.001, which keeps the division
    // by mass in addForce away from zero.
    mass_ = mass > 0 ? mass : 0.001f;
    markDirty(physicsSlot_, world());
}

void Rigidbody::setDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    // Bullet's damping is the fraction of velocity lost per second, so the exponential turns a
    // drag rate into that range. Drag 0 gives 0; drag 1 gives about 0.632, leaving 0.368 of the
    // speed after one second. The call takes both values, so the angular one is passed again.
    if (auto* b = live(this, physicsSlot_))
        b->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    // Pushes both damping values to the body; `drag_` is already clamped and comes out unchanged.
    setDrag(drag_);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    markDirty(physicsSlot_, world());
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    // Entering kinematic mode discards motion in both places, pending and live, so no earlier
    // speed is left behind.
    if (kinematic) {
        pendingVelocity_ = {};
        pendingAngular_ = {};
        if (auto* b = live(this, physicsSlot_)) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    kinematic_ = kinematic;
    markDirty(physicsSlot_, world());
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (auto* b = live(this, physicsSlot_)) {
        b->setAngularFactor(freeze ? 0.0f : 1.0f);
        // The zero factor only stops later torques from turning the body; spin it already has must
        // be cleared separately.
        if (freeze) b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::setContinuousDetection(bool on) {
    if (ccd_ == on) return;
    ccd_ = on;
    markDirty(physicsSlot_, world());
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    markDirty(physicsSlot_, world());
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = live(this, physicsSlot_)) return toVec(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    if (auto* b = live(this, physicsSlot_)) {
        if (kinematic_) return;
        b->setLinearVelocity(bt(v));
        // Bullet does not integrate a sleeping body, so without waking it the new velocity would
        // have no effect.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = live(this, physicsSlot_)) return toVec(b->getAngularVelocity());
    return pendingAngular_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    pendingAngular_ = w;
    if (auto* b = live(this, physicsSlot_)) {
        if (kinematic_) return;
        b->setAngularVelocity(bt(w));
        b->activate(true);
    }
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    auto* rec = static_cast<BodyRec*>(physicsSlot_);
    if (!rec || kinematic_) return;
    // Continuous modes add up in the record, which works even before the body exists. With mass 2,
    // an Acceleration of 10 is stored as a force of 20.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rec->force += bt(mode == ForceMode::Acceleration ? f * mass_ : f);
        return;
    }
    if (auto* b = rec->body.get()) {
        b->applyCentralImpulse(bt(mode == ForceMode::VelocityChange ? f * mass_ : f));
        b->activate(true);
    } else {
        // With no body to take the impulse, its effect is stored as velocity: an Impulse of 10 on
        // mass 2 adds 5, while a VelocityChange of 10 adds 10.
        pendingVelocity_ += mode == ForceMode::VelocityChange ? f : f / mass_;
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
    auto* rec = static_cast<BodyRec*>(physicsSlot_);
    if (!rec || kinematic_) return;
    Vec3 com = transform().transformPoint(centerOfMass_);
    // The lever arm runs from the centre of mass in world space. A force of 10 along y applied 1 m
    // along x from it gives a torque of 10 about z.
    Vec3 torque = cross(worldPoint - com, f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        float k = mode == ForceMode::Acceleration ? mass_ : 1.0f;
        rec->force += bt(f * k);
        rec->torque += bt(torque * k);
        return;
    }
    if (auto* b = rec->body.get()) {
        float k = mode == ForceMode::VelocityChange ? mass_ : 1.0f;
        b->applyImpulse(bt(f * k), bt(worldPoint - com));
        b->activate(true);
    }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    auto* rec = static_cast<BodyRec*>(physicsSlot_);
    if (!rec || kinematic_) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rec->torque += bt(t);
        return;
    }
    if (auto* b = rec->body.get()) {
        b->applyTorqueImpulse(bt(t));
        b->activate(true);
    }
}

void Rigidbody::movePosition(Vec3 p) {
    transform().setPosition(p);
}
void Rigidbody::moveRotation(Quat r) {
    transform().setRotation(r);
}

void Rigidbody::sleep() {
    if (kinematic_) return;
    if (auto* b = live(this, physicsSlot_)) {
        // Velocities are cleared first so that the body does not resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    } else {
        pendingSleep_ = true;  // applied when the body is built
    }
}

void Rigidbody::wakeUp() {
    // Cancels a sleep requested before the body was built, which would otherwise still be applied.
    pendingSleep_ = false;
    if (auto* b = live(this, physicsSlot_)) b->activate(true);
}

bool Rigidbody::isSleeping() const {
    auto* b = live(this, physicsSlot_);
    // A body not built yet counts as awake, even with a sleep pending.
    return b && !kinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

// ---------------------------------------------------------------- ray casts

namespace {

// Keeps the nearest accepted hit. Returning the current closest fraction rejects a candidate
// without shortening the ray, so colliders behind it can still be found.
struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;
    const GameObject* ignore = nullptr;
    Collider* collider = nullptr;
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For compound shapes Bullet reports the child index in the triangle field. colliderAt
        // uses it only for rigid records, so a triangle number from other kinds does no harm.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsSystem::Impl::colliderAt(r.m_collisionObject, child);
        if (!c || !(mask & layerBit(c->gameObject().layer)) || (c->isTrigger && !hitTriggers))
            return m_closestHitFraction;
        if (ignore) {
            auto* rec = static_cast<const BodyRec*>(r.m_collisionObject->getUserPointer());
            // Comparing the record's owner as well means that ignoring a body's object also skips
            // colliders on its children.
            if (rec->owner == ignore || &c->gameObject() == ignore) return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

namespace {
// One ray against the Bullet world as it stands (the caller has synced it).
bool castOne(btCollisionWorld& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             LayerMask layerMask, bool hitTriggers, const GameObject* ignore) {
    // Unit length makes distances come out in world units; raycastFan passes its directions in
    // unnormalised.
    Vec3 d = direction.normalized();
    if (d.sqrLength() == 0 || !(maxDistance > 0)) return false;
    // An infinite length would give Bullet a non-finite end point, so it is capped.
    float length = std::isinf(maxDistance) ? 100000.0f : maxDistance;
    RayCallback cb;
    cb.mask = layerMask;
    cb.ignore = ignore;
    cb.hitTriggers = hitTriggers;
    btVector3 from = bt(origin), to = bt(origin + d * length);
    world.rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // The fraction is relative to the cast length: 0.25 of a 40 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + d * hit.distance;
    hit.normal = toVec(cb.normal.normalized());
    return true;
}
}  // namespace

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                            LayerMask layerMask, QueryTriggerInteraction triggers, const GameObject* ignore) {
    Vec3 d = direction.normalized();
    // Rejected before the sync below to spare its cost. The negated comparison also catches a NaN
    // distance.
    if (d.sqrLength() == 0 || !(maxDistance > 0)) return false;
    auto& m = *impl_;
    // Pending changes and moved transforms must reach the Bullet world before the cast, which
    // tests it as it stands.
    m.flush();
    m.syncFromTransforms(false);
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return castOne(*m.world, origin, d, hit, maxDistance, layerMask, hitTriggers, ignore);
}

void PhysicsSystem::raycastFan(Vec3 origin, const std::vector<Vec3>& directions,
                               std::vector<RaycastHit>& hits, float maxDistance, LayerMask layerMask,
                               QueryTriggerInteraction triggers, const GameObject* ignore) {
    // Sized before the early return, so `hits[i]` always belongs to `directions[i]` and old
    // results never survive.
    hits.assign(directions.size(), RaycastHit{});
    if (directions.empty()) return;
    auto& m = *impl_;
    // One sync serves the whole fan, unlike repeated raycast calls, which would each pay for it.
    m.flush();
    m.syncFromTransforms(false);
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    // A miss keeps its place as a default RaycastHit, so callers must check each entry.
    for (size_t i = 0; i < directions.size(); ++i)
        if (!castOne(*m.world, origin, directions[i], hits[i], maxDistance, layerMask, hitTriggers, ignore))
            hits[i] = RaycastHit{};
}

}  // namespace eng
