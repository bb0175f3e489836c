/*
 * Casts one downward ray at start and moves the object to the hit.
 */
#include "game/phone/ProductSettle.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

void ProductSettle::onStart() {
    eng::RaycastHit hit;
    // Raised start, so a surface level with the origin is still hit.
    eng::Vec3 from = transform().position() + eng::Vec3{0, 0.5f, 0};
    if (eng::PhysicsSystem::of(world()).raycast(from, {0, -1, 0}, hit, 50.0f, eng::kAllLayers,
                                                eng::QueryTriggerInteraction::Ignore, &gameObject()))
        transform().setPosition(hit.point + eng::Vec3{0, lift, 0});
}
