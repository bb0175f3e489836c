/*
 * Switches one walking camera between two sets of movers by enabling one and disabling the other.
 * next() goes through show(), which places the camera for the street view before its agent, mover
 * and look components are enabled. onUpdate() runs in both views and refreshes the look point that
 * SmoothFollow turns to.
 */
#include "game/camera/WalkingViews.h"

#include <algorithm>
#include <string>

#include "engine/character/third_person_character.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/TargetChanger.h"

const char* WalkingViews::nameOf(View v) {
    switch (v) {
        case View::Behind:
            return "behind";
        case View::Street:
            return "street";
        default:
            return "?";
    }
}

void WalkingViews::next() {
    // The wrap relies on `Count` staying last in the enum: Street is 1, and (1 + 1) % 2 leads back
    // to Behind.
    show(static_cast<View>((static_cast<int>(view_) + 1) % static_cast<int>(View::Count)));
}

void WalkingViews::show(View v) {
    view_ = v;
    const bool street = v == View::Street;
    eng::NavMeshAgent* a = agent.get();
    if (street && a) {
        // Starts a few steps behind the walker, on the walkable ground, not wherever the
        // behind view left the camera (which may be up against a wall).
        eng::GameObject* walker = mover ? mover->target.get() : nullptr;
        eng::NavMesh* mesh = eng::NavigationSystem::of(world()).navMesh();
        eng::Vec3 start = transform().position();
        if (walker) {
            const eng::Transform& w = walker->transform();
            eng::Vec3 back = w.forward();
            // Flattened so that a tilted walker still gets the full distance; a walker facing
            // straight up or down falls back to the world's forward. At (10, 0, 5) facing +z, the
            // start is (10, 0, 1).
            back.y = 0;
            back = back.sqrLength() > 1e-6f ? back.normalized() : eng::Vec3::forward();
            start = w.position() - back * startBack;
            eng::Vec3 onMesh;
            if (mesh && mesh->samplePosition(start, onMesh, startBack)) start = onMesh;
            // A mesh point below the walker is raised to the walker's height.
            start.y = std::max(start.y, w.position().y);
        }
        a->resetPath();
        transform().setPosition(start + eng::Vec3::up() * a->baseOffset);
        // Faces the walker at once, where SmoothFollow alone would swing round from the old view.
        if (walker) transform().lookAt(walker->transform().position() + eng::Vec3::up() * lookHeight);
    }
    if (auto* b = behind.get()) {
        b->setEnabled(!street);
        if (!street) b->snap();
    }
    if (a) a->setEnabled(street);
    if (auto* m = mover.get()) m->setEnabled(street);
    if (auto* l = look.get()) l->setEnabled(street);
    eng::Log::info("WalkingViews: " + std::string(nameOf(v)));
}

void WalkingViews::onUpdate() {
    TargetValues* point = lookPoint.get();
    if (point) point->tempPos = point->transform().position() + eng::Vec3::up() * lookHeight;
}
