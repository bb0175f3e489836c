/*
 * Rebuilds the cone mesh from a fan of raycasts every update and derives from the same hits
 * whether the player is seen. `PlayerInSight` collects the hits of one frame and is cleared in the
 * late update, while `CanSeePlayer` keeps the result until the next fan, so other components can
 * read it in between. onStart() has to come first, since it creates the mesh and converts the
 * angle.
 */
#include "game/companions/EnemyVision.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"

void EnemyVision::onStart() {
    auto* r = getComponent<eng::MeshRenderer>();
    if (!r) r = gameObject().addComponent<eng::MeshRenderer>();
    if (!VisionConeMaterial) {
        VisionConeMaterial = std::make_shared<eng::Material>("VisionCone", eng::ShaderKind::Unlit);
        VisionConeMaterial->blend = eng::BlendMode::Transparent;
    }
    r->sharedMaterials = {VisionConeMaterial};
    r->castShadows = false;
    mesh_ = std::make_shared<eng::Mesh>();
    mesh_->name = "VisionCone";
    mesh_->doubleSided = true;
    r->mesh = mesh_;
    // Converted in place, 70 degrees to about 1.22, so this must run once only and later writes to
    // `VisionAngle` must be in radians.
    VisionAngle = VisionAngle * 0.017453292f;
}

void EnemyVision::onUpdate() {
    DrawVisionCone();
}

void EnemyVision::DrawVisionCone() {
    const int R = VisionConeResolution;
    if (R < 1) {
        // The fan needs at least one ray; a scene that asks for none draws nothing.
        if (!reported_) eng::Log::error("Vision cone of " + gameObject().name + " needs at least one ray");
        reported_ = true;
        if (mesh_ && !mesh_->vertices.empty()) mesh_->clear();
        return;
    }
    const float A = VisionAngle;
    std::vector<eng::Vertex> vertices(static_cast<size_t>(R) + 1);
    // One vertex for the apex and one per ray, with a triangle between neighbouring rays: 120 rays
    // give 121 vertices and 119 triangles, a single ray gives none.
    std::vector<uint32_t> triangles(static_cast<size_t>(3 * R - 3));
    vertices[0].position = {};
    eng::Transform& t = transform();
    const eng::Vec3 origin = t.position(), forward = t.forward(), right = t.right();
    // Every ray's direction first, then the whole fan against one reading of the scene.
    std::vector<eng::Vec3> worldDirs(static_cast<size_t>(R)), localDirs(static_cast<size_t>(R));
    float angle = -A / 2;
    // Dividing by the gaps between rays, not the rays, puts the first and last on the cone's
    // edges: 70 degrees over 119 gaps is about 0.59 each. One ray has no gap, hence the check.
    const float step = R > 1 ? A / static_cast<float>(R - 1) : 0;
    for (int k = 0; k < R; ++k, angle += step) {
        const float s = std::sin(angle), c = std::cos(angle);
        worldDirs[static_cast<size_t>(k)] = forward * c + right * s;
        // The same ray in the object's own axes, because the mesh is drawn relative to the object
        // while the cast needs world directions.
        localDirs[static_cast<size_t>(k)] = {s, 0, c};
    }
    std::vector<eng::RaycastHit> hits;
    eng::PhysicsSystem::of(world()).raycastFan(origin, worldDirs, hits, VisionRange, VisionObstructingLayer,
                                               eng::QueryTriggerInteraction::Ignore, &gameObject());
    for (int k = 1; k <= R; ++k) {
        const eng::RaycastHit& hit = hits[static_cast<size_t>(k - 1)];
        const eng::Vec3 localDir = localDirs[static_cast<size_t>(k - 1)];
        if (hit.collider) {
            vertices[static_cast<size_t>(k)].position = localDir * hit.distance;
            // The player counts only as the first thing a ray strikes, so the player's layer must
            // be in `VisionObstructingLayer` and the tag on the object that owns the collider.
            if (hit.collider->gameObject().tag == "Player") PlayerInSight = true;
        } else {
            vertices[static_cast<size_t>(k)].position = localDir * VisionRange;
        }
        if (VisionConeMaterial) VisionConeMaterial->setColor(PlayerInSight ? PlayerInSightColor : BaseColor);
        CanSeePlayer = PlayerInSight;
    }
    for (int j = 0; j + 2 <= R; ++j) {
        triangles[static_cast<size_t>(3 * j)] = 0;
        triangles[static_cast<size_t>(3 * j + 1)] = static_cast<uint32_t>(j + 1);
        triangles[static_cast<size_t>(3 * j + 2)] = static_cast<uint32_t>(j + 2);
    }
    if (!mesh_) return;
    mesh_->clear();
    mesh_->vertices = std::move(vertices);
    mesh_->indices = std::move(triangles);
    // Comes last, once vertices and indices belong together again.
    mesh_->markChanged();
}
