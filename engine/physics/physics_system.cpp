// World set-up, the fixed step, and keeping Bullet's objects in step with the components.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace eng {

using namespace physics_detail;

namespace {

// Decides which pairs of objects Bullet examines at all.
struct PairFilter : btOverlapFilterCallback {
    // Not owned. The PhysicsSystem constructor sets it, and Impl keeps the filter, so the pointer
    // lives as long as the filter does.
    PhysicsSystem* system = nullptr;
    // Once this callback is installed, Bullet asks it instead of comparing collision groups and
    // masks. Returning false means that no pair is created, so the two objects produce neither
    // contacts nor trigger overlaps.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* r0 = static_cast<BodyRec*>(o0->getUserPointer());
        auto* r1 = static_cast<BodyRec*>(o1->getUserPointer());
        if (!r0 || !r1) return true;
        // A trigger riding on a body has the body's object as owner, so this also stops a car's
        // sensor from detecting the car itself. Placeholder records carry a dummy shape that must
        // touch nothing.
        if (r0->owner == r1->owner || r0->placeholder || r1->placeholder) return false;
        // A trigger without a Rigidbody above it has a null rb too, so two free-standing volumes
        // do not pair with each other.
        if (!r0->rb && !r1->rb) return false;  // scenery never meets scenery
        bool t0 = r0->kind == BodyRec::Kind::Trigger, t1 = r1->kind == BodyRec::Kind::Trigger;
        // Volumes report bodies and other volumes, not the ground and walls they sit in:
        // a car's sensor against the city mesh would cost a deep test every step for nothing.
        if ((t0 && r1->kind == BodyRec::Kind::Static) || (t1 && r0->kind == BodyRec::Kind::Static))
            return false;
        if (!t0 && !t1) {
            // Between solid objects at least one must be dynamic: kinematic against kinematic or
            // static is dropped here. Kinematic against a trigger skips this test and goes on to
            // the layers.
            bool d0 = r0->kind == BodyRec::Kind::Rigid && !r0->rb->isKinematic();
            bool d1 = r1->kind == BodyRec::Kind::Rigid && !r1->rb->isKinematic();
            if (!d0 && !d1) return false;
        }
        return system->layersCollide(r0->owner->layer, r1->owner->layer);
    }
};

// Bullet shapes need positive dimensions, so a mirrored object (scale -1) gets the same collider
// size as an unmirrored one.
Vec3 absScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Bullet damping is a fraction lost per second; drag here is the usual game-engine
// coefficient where velocity falls by about drag x dt each step.
float dampingOf(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, so damping = 1 - e^-drag makes it fall by
    // e^(-drag x dt). Drag 1 gives damping 0.632, and a 0.01 s step then keeps about 99% of the
    // velocity. Negative drag counts as 0.
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// Each Bullet object keeps raw pointers to the ones created before it, so they are built in
// dependency order and the world comes last.
PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {
    auto& m = *impl_;
    m.self = this;
    m.config = std::make_unique<btDefaultCollisionConfiguration>();
    m.dispatcher = std::make_unique<btCollisionDispatcher>(m.config.get());
    m.broadphase = std::make_unique<btDbvtBroadphase>();
    m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m.world = std::make_unique<btDiscreteDynamicsWorld>(m.dispatcher.get(), m.broadphase.get(),
                                                        m.solver.get(), m.config.get());
    m.world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet now refreshes bounds only for active objects. Code that moves a sleeping or static
    // one must call updateSingleAabb itself, as syncFromTransforms does, or the broadphase keeps
    // testing the old place.
    m.world->setForceUpdateAllAabbs(false);
    auto filter = std::make_unique<PairFilter>();
    filter->system = this;
    // The pair cache stores only the raw pointer. Moving the unique_ptr into Impl leaves the
    // filter at the same address, so the pointer stays valid.
    m.world->getPairCache()->setOverlapFilterCallback(filter.get());
    m.filter = std::move(filter);
    // One 32-bit row per layer, all bits set: every layer collides with every other until
    // ignoreLayerCollision clears a bit.
    for (auto& row : m.layerMatrix) row = 0xffffffffu;
}

// Bodies leave the Bullet world before their records are freed, because the world holds raw
// pointers to them. The components' slots are nulled so that a component outliving the system
// holds no dangling pointer.
PhysicsSystem::~PhysicsSystem() {
    auto& m = *impl_;
    for (auto& rec : m.recs) m.removeFromWorld(*rec);
    for (auto* c : m.colliders) {
        delete static_cast<ColliderSlot*>(c->physicsSlot_);
        c->physicsSlot_ = nullptr;
    }
    // A Rigidbody's slot points at a BodyRec owned by recs, so it is only cleared here, whereas a
    // collider's slot is a separate allocation and is deleted above.
    for (auto* rb : m.rigidbodies) rb->physicsSlot_ = nullptr;
    m.recs.clear();
}

PhysicsSystem& PhysicsSystem::of(World& world) {
    if (auto* ps = world.system<PhysicsSystem>()) return *ps;
    return world.addSystem<PhysicsSystem>();
}

Vec3 PhysicsSystem::gravity() const {
    return toVec(impl_->world->getGravity());
}
// Bullet does not pass the new value to bodies flagged BT_DISABLE_WORLD_GRAVITY, so bodies with
// useGravity off keep the zero gravity given in rebuildRigid.
void PhysicsSystem::setGravity(Vec3 g) {
    impl_->world->setGravity(bt(g));
}

// Both rows are written to keep the matrix symmetric, so layersCollide can read a single cell in
// either order. Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. Layers outside 0
// to 31 change nothing.
void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = impl_->layerMatrix;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool PhysicsSystem::layersCollide(int a, int b) const {
    // A layer outside the matrix has no row to consult and collides with everything.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (impl_->layerMatrix[a] >> b) & 1u;
}

// Hooks run in the order they were added. The returned id is what removeSubStepHook needs; ids
// come from a counter and are not handed out again after removal.
int PhysicsSystem::addSubStepHook(std::function<void(float)> hook) {
    int id = impl_->nextHook++;
    impl_->hooks.emplace_back(id, std::move(hook));
    return id;
}

void PhysicsSystem::removeSubStepHook(int id) {
    auto& h = impl_->hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](auto& e) { return e.first == id; }), h.end());
}

int PhysicsSystem::bodyCount() const {
    // Counts records, not just Rigidbodies: each static collider and trigger has its own, and a
    // Rigidbody counts even before flush has built its Bullet body.
    return static_cast<int>(impl_->recs.size());
}
int PhysicsSystem::contactPairCount() const {
    return static_cast<int>(impl_->pairs.size());
}

// The outgoing scene's objects go all at once: their contacts end without events, so no
// handler runs against a half-destroyed scene (its singletons may already be gone).
void PhysicsSystem::beforeSceneUnload(World&) {
    // Stays set until the next fixedStep clears it.
    impl_->unloading = true;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::addCollider(Collider* c) {
    auto& m = *impl_;
    // The slot doubles as the registration mark, so adding twice is harmless. It has to be in
    // place before assign, which does nothing for a collider without one.
    if (c->physicsSlot_) return;
    auto* slot = new ColliderSlot{c, nullptr};
    c->physicsSlot_ = slot;
    m.colliders.push_back(c);
    m.assign(c);
}

void PhysicsSystem::removeCollider(Collider* c) {
    auto& m = *impl_;
    if (!c->physicsSlot_) return;
    m.dropCollider(c);
    // detach finds the record through the slot, so it has to run before the slot is deleted.
    m.detach(c);
    delete static_cast<ColliderSlot*>(c->physicsSlot_);
    c->physicsSlot_ = nullptr;
    m.colliders.erase(std::remove(m.colliders.begin(), m.colliders.end(), c), m.colliders.end());
}

// Only the record is created here; the Bullet body is built by the next flush. Setting
// topologyDirty makes that happen even for a Rigidbody without colliders.
void PhysicsSystem::addRigidbody(Rigidbody* rb) {
    auto& m = *impl_;
    if (rb->physicsSlot_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->kind = BodyRec::Kind::Rigid;
    rec->rb = rb;
    rec->owner = &rb->gameObject();
    rb->physicsSlot_ = rec.get();
    m.recs.push_back(std::move(rec));
    m.rigidbodies.push_back(rb);
    m.topologyDirty = true;
    // Colliders on this object or its children may so far have been static scenery or part of a
    // body higher up. assign moves those over and returns early for the ones already in the right
    // place.
    for (auto* c : std::vector(m.colliders)) m.assign(c);
}

void PhysicsSystem::removeRigidbody(Rigidbody* rb) {
    auto& m = *impl_;
    auto* rec = static_cast<BodyRec*>(rb->physicsSlot_);
    if (!rec) return;
    // A body switched off and on again starts at rest where its Transform puts it.
    rb->pendingVelocity_ = {};
    rb->pendingAngular_ = {};
    m.rigidbodies.erase(std::remove(m.rigidbodies.begin(), m.rigidbodies.end(), rb), m.rigidbodies.end());
    // Its colliders fall back to static scenery (or a parent body) until they are disabled too.
    std::vector<Collider*> orphans = rec->colliders;
    // The record is about to be destroyed, so it and its colliders forget each other first;
    // otherwise assign would follow a slot to freed memory.
    rec->colliders.clear();
    for (auto* c : orphans)
        if (auto* slot = static_cast<ColliderSlot*>(c->physicsSlot_)) slot->rec = nullptr;
    // Triggers that rode on this body must be rebuilt. Clearing rb alone is not enough: with no
    // other body above, assign would see null equal to null and keep the old record. The null
    // owner makes that check fail.
    for (auto& r : m.recs)
        if (r->kind == BodyRec::Kind::Trigger && r->rb == rb) r->rb = nullptr, r->owner = nullptr;
    // assign skips a Rigidbody without a slot while climbing the parents, so this must be cleared
    // before the colliders are reassigned below.
    rb->physicsSlot_ = nullptr;
    m.destroyRec(rec);
    for (auto* c : std::vector(m.colliders)) m.assign(c);
}

// ---------------------------------------------------------------- topology

BodyRec* PhysicsSystem::Impl::recOf(Rigidbody* rb) const {
    return rb ? static_cast<BodyRec*>(rb->physicsSlot_) : nullptr;
}

// Finds where a collider belongs and moves it there if needed. The nearest registered Rigidbody,
// from the collider's own object up through its parents, wins; without one, a solid collider
// becomes static scenery.
void PhysicsSystem::Impl::assign(Collider* c) {
    auto* slot = static_cast<ColliderSlot*>(c->physicsSlot_);
    if (!slot) return;
    Rigidbody* target = nullptr;
    for (GameObject* o = &c->gameObject(); o && !target; o = o->parent())
        for (auto* rb : o->getComponents<Rigidbody>())
            if (rb->physicsSlot_) {
                target = rb;
                break;
            }
    BodyRec* cur = slot->rec;
    if (c->isTrigger) {
        if (cur && cur->kind == BodyRec::Kind::Trigger && cur->rb == target && cur->owner) return;
    } else if (target) {
        if (cur && cur == recOf(target)) return;
    } else if (cur && cur->kind == BodyRec::Kind::Static) {
        return;
    }
    if (cur) detach(c);
    slot = static_cast<ColliderSlot*>(c->physicsSlot_);
    if (!c->isTrigger && target) {
        // Bullet's triangle mesh shape works only for objects that do not move. The collider stays
        // registered without a record, so a later assign tries again, for example once the
        // Rigidbody is gone.
        if (c->shape().kind == Collider::Kind::Mesh) {
            Log::warning("MeshCollider on a moving body is ignored: " + c->gameObject().name);
            return;
        }
        BodyRec* rec = recOf(target);
        rec->colliders.push_back(c);
        // The compound shape is only marked stale. Ten colliders added between two steps therefore
        // cost one rebuild in flush instead of ten.
        rec->shapeDirty = true;
        topologyDirty = true;
        slot->rec = rec;
        return;
    }
    // Triggers and static colliders get a record and a Bullet body of their own, built at once
    // rather than waiting for flush.
    auto rec = std::make_unique<BodyRec>();
    rec->kind = c->isTrigger ? BodyRec::Kind::Trigger : BodyRec::Kind::Static;
    rec->rb = c->isTrigger ? target : nullptr;
    // For a trigger on a body this is the body's object, not the trigger's, which is what
    // PairFilter compares to keep the two apart.
    rec->owner = target ? &target->gameObject() : &c->gameObject();
    rec->colliders = {c};
    slot->rec = rec.get();
    BodyRec* raw = rec.get();
    recs.push_back(std::move(rec));
    buildSingle(*raw, c);
}

void PhysicsSystem::Impl::detach(Collider* c) {
    auto* slot = static_cast<ColliderSlot*>(c->physicsSlot_);
    if (!slot || !slot->rec) return;
    BodyRec* rec = slot->rec;
    slot->rec = nullptr;
    // A rigid record outlives its colliders and just needs a new shape. Static and trigger records
    // hold exactly one collider, so they go with it.
    if (rec->kind == BodyRec::Kind::Rigid) {
        auto& v = rec->colliders;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
        rec->shapeDirty = true;
        topologyDirty = true;
    } else {
        destroyRec(rec);
    }
}

// The bodyGone hooks run first, while the btRigidBody still exists, so that code holding pointers
// to it can let go. The erase frees the record, and rec must not be used afterwards.
void PhysicsSystem::Impl::destroyRec(BodyRec* rec) {
    if (rec->kind == BodyRec::Kind::Rigid && rec->body)
        for (auto& [id, hook] : std::vector(bodyGone)) hook(rec->body.get());
    removeFromWorld(*rec);
    auto it = std::find_if(recs.begin(), recs.end(), [rec](auto& r) { return r.get() == rec; });
    if (it != recs.end()) recs.erase(it);
}

void PhysicsSystem::Impl::addToWorld(BodyRec& rec) {
    if (rec.inWorld || !rec.body) return;
    // Group 1 with mask -1 excludes nothing, as PairFilter makes the decision. Bullet also assigns
    // the world gravity here, unless the body is static or opted out by flag.
    world->addRigidBody(rec.body.get(), 1, -1);
    rec.inWorld = true;
}

void PhysicsSystem::Impl::removeFromWorld(BodyRec& rec) {
    if (!rec.inWorld || !rec.body) return;
    world->removeRigidBody(rec.body.get());
    rec.inWorld = false;
}

namespace {

// Builds a shape with the scale baked in. Dimensions are held at 0.001 or more so a flattened
// object does not produce a degenerate shape. Returns null for a missing or empty mesh, and the
// callers then substitute a tiny sphere.
std::unique_ptr<btCollisionShape> makeShape(const Collider::Shape& s, Vec3 scale, BodyRec& rec) {
    switch (s.kind) {
        case Collider::Kind::Box: {
            // Bullet boxes take half extents: size 2 at scale 3 gives 2 x 1.5 = 3, a box 6 units
            // wide.
            Vec3 h = physics_detail::toVec(physics_detail::bt(scale)) * 0.5f;
            h = {std::max(0.001f, s.size.x * h.x), std::max(0.001f, s.size.y * h.y),
                 std::max(0.001f, s.size.z * h.z)};
            return std::make_unique<btBoxShape>(physics_detail::bt(h));
        }
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(0.001f, s.radius * std::max({scale.x, scale.y, scale.z})));
        case Collider::Kind::Capsule: {
            float r = std::max(0.001f, s.radius * std::max(scale.x, scale.z));
            // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 gives a
            // middle section of 2 - 1 = 1; a capsule no taller than its two caps gets 0 and is in
            // effect a sphere.
            float h = std::max(0.0f, s.height * scale.y - 2 * r);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case Collider::Kind::Mesh: {
            if (!s.mesh || s.mesh->empty()) return nullptr;
            auto scaled = std::make_shared<TriangleMesh>(*s.mesh);
            for (auto& v : scaled->vertices) v = eng::scale(v, scale);
            auto data = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(scaled->triangleCount()),
                reinterpret_cast<int*>(const_cast<uint32_t*>(scaled->indices.data())), 3 * sizeof(uint32_t),
                static_cast<int>(scaled->vertices.size()), const_cast<float*>(&scaled->vertices[0].x),
                sizeof(Vec3));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
            // Bullet reads the vertex and index arrays in place instead of copying them, so the
            // record must keep both the scaled mesh and its descriptor alive for as long as the
            // shape is used.
            rec.meshes.push_back(scaled);
            rec.meshData.push_back(std::move(data));
            return shape;
        }
    }
    return nullptr;
}

}  // namespace

void PhysicsSystem::Impl::buildSingle(BodyRec& rec, Collider* c) {
    Transform& t = c->transform();
    Vec3 scale = absScale(t);
    rec.rootShape = makeShape(c->shape(), scale, rec);
    if (!rec.rootShape) {
        Log::warning("Collider without a usable shape: " + c->gameObject().name);
        rec.rootShape = std::make_unique<btSphereShape>(0.001f);
        // The tiny sphere keeps the record complete with a valid body, while this flag makes
        // PairFilter reject its pairs.
        rec.placeholder = true;
    }
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, rec.rootShape.get());
    rec.body = std::make_unique<btRigidBody>(ci);
    // PairFilter gets from a Bullet object back to its record through this pointer. Records are
    // heap-allocated, so the address holds when recs grows.
    rec.body->setUserPointer(&rec);
    rec.body->setFriction(c->friction);
    rec.body->setRestitution(c->bounciness);
    Vec3 center = eng::scale(c->center, scale);
    if (rec.kind == BodyRec::Kind::Trigger) {
        // A volume detects overlaps without pushing anything, and as a kinematic object it is
        // moved by code, not by the solver. Deactivation is disabled because Bullet refreshes
        // bounds only for active objects.
        rec.body->setCollisionFlags(rec.body->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        rec.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        rec.body->setCollisionFlags(rec.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    rec.lastPos = pos;
    rec.lastRot = rot;
    if (rec.rb) {
        Transform& bt0 = rec.rb->transform();
        Quat inv = bt0.rotation().inverse();
        Quat relRot = inv * rot;
        // Pose in the body's frame, measured from the centre of mass, because that is where Bullet
        // puts a body's origin. With the centre of mass at (0, -0.5, 0), a trigger 2 units ahead
        // is stored as (0, 0.5, 2).
        Vec3 relPos = inv * (pos - bt0.position()) + relRot * center;
        rec.relative = physics_detail::bt(relPos - rec.rb->centerOfMass(), relRot);
    }
    rec.body->setWorldTransform(physics_detail::bt(pos + rot * center, rot));
    addToWorld(rec);
    // The body may already have moved away from its Transform, so the trigger is set against the
    // body's current pose. If the body is not built yet, flush does this later.
    if (rec.rb) placeTriggers();
}

void PhysicsSystem::Impl::rebuildRigid(BodyRec& rec) {
    Rigidbody* rb = rec.rb;
    Transform& t = rb->transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = rot.inverse();
    Vec3 com = rb->centerOfMass();

    // Pending values matter only for the first build. On a rebuild, the body's current velocity is
    // carried over so that changing a collider or the mass does not stop it.
    Vec3 lin = rb->pendingVelocity_, ang = rb->pendingAngular_;
    if (rec.body) {
        lin = toVec(rec.body->getLinearVelocity());
        ang = toVec(rec.body->getAngularVelocity());
    }
    // The world's bounds and cached contacts belong to the old shape, so the body leaves before
    // the swap and is added again at the end.
    removeFromWorld(rec);
    // The btRigidBody itself lives as long as the Rigidbody: modules built on it (vehicles)
    // keep pointers to it, so only its shape and mass properties are replaced.
    std::unique_ptr<btCollisionShape> oldRoot = std::move(rec.rootShape);
    // The body points at the old compound until setCollisionShape below. These locals keep the old
    // shapes and mesh data alive past that point, until the function returns.
    std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(rec.childShapes);
    std::vector<std::unique_ptr<btStridingMeshInterface>> oldData = std::move(rec.meshData);
    rec.childShapes.clear();
    rec.meshData.clear();
    rec.meshes.clear();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rec.colliders.size()));
    float friction = 0.6f, restitution = 0;
    for (size_t i = 0; i < rec.colliders.size(); ++i) {
        Collider* c = rec.colliders[i];
        Transform& ct = c->transform();
        Vec3 scale = absScale(ct);
        auto shape = makeShape(c->shape(), scale, rec);
        // A child is added even for an unusable shape, so child i of the compound always matches
        // colliders[i].
        if (!shape) shape = std::make_unique<btSphereShape>(0.001f);
        Quat relRot = inv * ct.rotation();
        Vec3 relPos = inv * (ct.position() - pos) + relRot * eng::scale(c->center, scale);
        compound->addChildShape(physics_detail::bt(relPos - com, relRot), shape.get());
        rec.childShapes.push_back(std::move(shape));
        // A Bullet body has one friction and one restitution, so the first collider decides for
        // the whole compound.
        if (i == 0) friction = c->friction, restitution = c->bounciness;
    }
    // A body without colliders still needs a shape to get an inertia. The small sphere lets it
    // fall and respond to forces while PairFilter keeps it from touching anything.
    rec.placeholder = rec.colliders.empty();
    if (rec.placeholder) {
        auto shape = std::make_unique<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), shape.get());
        rec.childShapes.push_back(std::move(shape));
    }
    bool kinematic = rb->isKinematic();
    // Bullet expects mass 0 for kinematic bodies. For dynamic ones 0 would mean immovable, hence
    // the lower limit.
    float mass = kinematic ? 0.0f : std::max(0.001f, rb->mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) compound->calculateLocalInertia(mass, inertia);
    if (!rec.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, compound.get(), inertia);
        rec.body = std::make_unique<btRigidBody>(ci);
    }
    btRigidBody& body = *rec.body;
    body.setCollisionShape(compound.get());
    body.setMassProps(mass, inertia);
    body.setFriction(friction);
    body.setRestitution(restitution);
    body.setDamping(dampingOf(rb->drag()), dampingOf(rb->angularDrag()));
    body.setFlags(rb->useGravity() ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                   : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    // Read after setMassProps, which itself sets or clears Bullet's static flag depending on
    // whether the mass is 0.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    // The plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body switched from
    // kinematic to dynamic would never sleep without the forced version.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    body.setAngularFactor(rb->freezeRotation() ? 0.0f : 1.0f);
    // Reset first so that a body whose continuous detection was turned off does not keep its
    // earlier values.
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
    body.updateInertiaTensor();
    rec.rootShape = std::move(compound);
    rec.body->setUserPointer(&rec);
    rec.body->setLinearVelocity(physics_detail::bt(kinematic ? Vec3{} : lin));
    rec.body->setAngularVelocity(physics_detail::bt(kinematic ? Vec3{} : ang));
    if (rb->continuousDetection() && !kinematic) {
        btVector3 mn, mx;
        rec.rootShape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
        // Half the thinnest side of the bounds sets the scale. Bounds of 2 x 1 x 4 give r = 0.5:
        // the sweep starts once a sub-step moves the body more than 0.25, using a sphere of radius
        // 0.4 that fits inside it.
        float r = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
        rec.body->setCcdMotionThreshold(r * 0.5f);
        rec.body->setCcdSweptSphereRadius(r * 0.8f);
    }
    btTransform xf =
        physics_detail::bt(pos, rot) * btTransform(btQuaternion::getIdentity(), physics_detail::bt(com));
    rec.body->setWorldTransform(xf);
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // current one. Setting both avoids a large false velocity after a jump.
    rec.body->setInterpolationWorldTransform(xf);
    rec.lastPos = pos;
    rec.lastRot = rot;
    rec.kinMoving = false;
    rec.shapeDirty = false;
    addToWorld(rec);
    // The flag only stops Bullet from assigning gravity; it does not remove what the body received
    // while useGravity was on.
    if (!rb->useGravity()) rec.body->setGravity(btVector3(0, 0, 0));
    rec.body->clearForces();
    if (rb->pendingSleep_ && !kinematic) {
        // Asked to sleep before the body existed: start asleep, until a contact wakes it.
        rb->pendingSleep_ = false;
        rec.body->setLinearVelocity(btVector3(0, 0, 0));
        rec.body->setAngularVelocity(btVector3(0, 0, 0));
        rec.body->setActivationState(ISLAND_SLEEPING);
    } else {
        rec.body->activate(true);
    }
}

void PhysicsSystem::Impl::flush() {
    if (!topologyDirty) return;
    topologyDirty = false;
    for (auto& rec : recs)
        if (rec->kind == BodyRec::Kind::Rigid && (rec->shapeDirty || !rec->body)) rebuildRigid(*rec);
    // A rebuild can create the body a trigger rides on or shift its centre of mass, so the
    // triggers are placed afterwards.
    placeTriggers();
}

// ---------------------------------------------------------------- transforms

void PhysicsSystem::Impl::placeTriggers(bool updateAabbs) {
    for (auto& rec : recs) {
        if (rec->kind != BodyRec::Kind::Trigger || !rec->rb || !rec->body) continue;
        BodyRec* host = recOf(rec->rb);
        if (!host || !host->body) continue;
        // Both factors are relative to the centre of mass, so no further offset is needed here.
        rec->body->setWorldTransform(host->body->getWorldTransform() * rec->relative);
        if (rec->inWorld && updateAabbs) world->updateSingleAabb(rec->body.get());
    }
}

// Pushes poses changed outside the simulation into Bullet. A change is an exact difference from
// lastPos and lastRot, which writeToTransforms also updates, so the simulation's own results are
// not mistaken for a teleport.
void PhysicsSystem::Impl::syncFromTransforms(bool kinematicAsTargets) {
    for (auto& recPtr : recs) {
        BodyRec& rec = *recPtr;
        if (!rec.body) continue;
        if (rec.kind == BodyRec::Kind::Trigger && rec.rb) continue;  // rides on its body
        GameObject* src =
            rec.kind == BodyRec::Kind::Rigid ? &rec.rb->gameObject() : &rec.colliders[0]->gameObject();
        Transform& t = src->transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        bool kinematic = rec.kind == BodyRec::Kind::Rigid && rec.rb->isKinematic();
        // Cleared even if the Transform did not change; otherwise a body that has stopped would
        // replay the previous step's motion.
        if (kinematic) rec.kinMoving = false;
        if (pos == rec.lastPos && rot == rec.lastRot) continue;
        rec.lastPos = pos;
        rec.lastRot = rot;
        btTransform xf;
        if (rec.kind == BodyRec::Kind::Rigid) {
            xf = physics_detail::bt(pos, rot) *
                 btTransform(btQuaternion::getIdentity(), physics_detail::bt(rec.rb->centerOfMass()));
        } else {
            Vec3 center = eng::scale(rec.colliders[0]->center, absScale(t));
            xf = physics_detail::bt(pos + rot * center, rot);
        }
        // The body stays where it is for now, and fixedStep carries it to the target over the
        // sub-steps. That gives it a real velocity with which to push others, which a jump would
        // not.
        if (kinematic && kinematicAsTargets) {
            rec.kinFrom = rec.body->getWorldTransform();
            rec.kinTo = xf;
            rec.kinMoving = true;
            continue;
        }
        rec.body->setWorldTransform(xf);
        rec.body->setInterpolationWorldTransform(xf);
        // A sleeping body moved into mid-air would otherwise hang there. Its velocity is left
        // alone.
        if (rec.kind == BodyRec::Kind::Rigid) rec.body->activate(true);
        if (rec.inWorld) world->updateSingleAabb(rec.body.get());
    }
}

void PhysicsSystem::Impl::writeToTransforms() {
    for (auto& recPtr : recs) {
        BodyRec& rec = *recPtr;
        if (rec.kind != BodyRec::Kind::Rigid || !rec.body || rec.rb->isKinematic()) continue;
        // A sleeping body has not moved, so its Transform is left untouched.
        if (!rec.body->isActive()) continue;
        // Undoes the centre-of-mass offset applied in syncFromTransforms, since the Transform
        // describes the object's origin.
        btTransform xf =
            rec.body->getWorldTransform() *
            btTransform(btQuaternion::getIdentity(), physics_detail::bt(-rec.rb->centerOfMass()));
        Transform& t = rec.rb->transform();
        t.setPositionAndRotation(toVec(xf.getOrigin()), toQuat(xf.getRotation()));
        // Read back instead of reusing the computed values: passing through a parent's transform
        // can round them, and the exact comparison in syncFromTransforms would then see a move.
        rec.lastPos = t.position();
        rec.lastRot = t.rotation();
    }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::fixedStep(World& world, float dt) {
    auto& m = *impl_;
    m.world_ = &world;
    m.unloading = false;
    // The order matters: bodies must be built before they can take poses, and triggers follow the
    // poses of their bodies.
    m.flush();
    m.syncFromTransforms(true);
    m.placeTriggers();

    // Poses of the continuous-detection bodies before the sub-steps, for gatherSweeps. They are
    // taken after the sync, so a teleport does not count as distance swept.
    std::vector<std::pair<BodyRec*, btTransform>> starts;
    for (auto& rec : m.recs)
        if (rec->kind == BodyRec::Kind::Rigid && rec->body && !rec->placeholder &&
            rec->rb->continuousDetection() && !rec->rb->isKinematic())
            starts.emplace_back(rec.get(), rec->body->getWorldTransform());

    m.gathering.clear();
    // With dt = 0.02 and 2 sub-steps, h is 0.01.
    float h = dt / static_cast<float>(subSteps_);
    for (int k = 0; k < subSteps_; ++k) {
        // Iterates over a copy, so a hook may add or remove hooks while running; the change takes
        // effect from the next sub-step.
        for (auto& hook : std::vector(m.hooks)) hook.second(h);
        for (auto& rec : m.recs) {
            if (rec->kind != BodyRec::Kind::Rigid || !rec->body) continue;
            if (rec->kinMoving) {
                btTransform xf;
                // With 2 sub-steps f is 0.5 and then 1, so the last one ends on the target pose.
                float f = static_cast<float>(k + 1) / static_cast<float>(subSteps_);
                xf.setOrigin(rec->kinFrom.getOrigin().lerp(rec->kinTo.getOrigin(), f));
                xf.setRotation(rec->kinFrom.getRotation().slerp(rec->kinTo.getRotation(), f));
                rec->body->setWorldTransform(xf);
            }
            // Bullet clears forces after every sub-step; a force lasts the whole fixed step.
            if (!rec->rb->isKinematic() && (!rec->force.isZero() || !rec->torque.isZero())) {
                // Bullet does not integrate forces on a sleeping body, so it is woken first.
                rec->body->activate();
                rec->body->applyCentralForce(rec->force);
                rec->body->applyTorque(rec->torque);
            }
        }
        // Volumes never sleep, so the step itself refreshes their bounds.
        if (k > 0) m.placeTriggers(false);
        // With a maximum of 0 sub-steps Bullet runs exactly one step of length h, without its own
        // accumulator or interpolation.
        m.world->stepSimulation(h, 0, h);
        // Contacts are collected after each sub-step, because the next one updates Bullet's
        // manifolds and a brief touch could be gone by the end.
        m.gatherManifolds();
    }
    for (auto& rec : m.recs) rec->force.setZero(), rec->torque.setZero();
    m.gatherSweeps(starts);
    m.writeToTransforms();
    m.placeTriggers();
    // Comes last, so event handlers see Transforms and triggers already at their final poses for
    // this step.
    m.deliver();
}

bool Physics::raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Creates the physics system if the World has none yet. No object to ignore can be given
    // through this entry point.
    return PhysicsSystem::of(world).raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace eng
