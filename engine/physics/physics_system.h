#pragma once
// The physics world of a World (Bullet behind a private implementation). One fixed step
// of the engine (docs/update-order.md) runs `subSteps` simulation sub-steps, then delivers
// trigger and collision events. Same inputs on the same fixed step give the same results.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/core/vecmath.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {

class World;

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

class PhysicsSystem : public WorldSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The World's physics system, created on first use.
    static PhysicsSystem& of(World& world);

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    // Simulation sub-steps per engine fixed step (vehicles want at least 2 at 50 Hz).
    int subSteps() const { return subSteps_; }
    void setSubSteps(int n) { subSteps_ = n < 1 ? 1 : (n > 16 ? 16 : n); }
    // Whether ray casts hit trigger volumes when a query does not say.
    bool queriesHitTriggers = true;
    // Layers whose objects pass through each other.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // First hit along the ray within maxDistance (kUnlimited for no limit). `ignore`: an
    // object whose own colliders (those of its body) the ray passes through.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 LayerMask layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                 const GameObject* ignore = nullptr);
    // Rays from one origin along each direction against one reading of the scene's Transforms
    // (a fan of sight lines syncs once, not once per ray). hits[i].collider is null where ray i
    // hit nothing.
    void raycastFan(Vec3 origin, const std::vector<Vec3>& directions, std::vector<RaycastHit>& hits,
                    float maxDistance, LayerMask layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                    const GameObject* ignore = nullptr);

    // Hooks for engine modules built on the simulation (vehicles): run once per sub-step,
    // before it, with the sub-step's duration.
    int addSubStepHook(std::function<void(float)> hook);
    void removeSubStepHook(int id);

    // Runs the simulation for one fixed step and delivers the contacts.
    void fixedStep(World& world, float dt) override;
    void beforeSceneUnload(World& world) override;

    // Counters for tests and benchmarks.
    int bodyCount() const;
    int contactPairCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }  // for engine modules (vehicle) only

  private:
    friend class Collider;
    friend class Rigidbody;
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void addRigidbody(Rigidbody* rb);
    void removeRigidbody(Rigidbody* rb);

    std::unique_ptr<Impl> impl_;
    int subSteps_ = 2;
};

// Convenience entry points for game code.
namespace Physics {
bool raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
             LayerMask layerMask = kAllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
}

}  // namespace eng
