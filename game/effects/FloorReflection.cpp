/*
 * Keeps its object at the viewing camera's mirror image across the floor plane, placed again right
 * before its own camera renders so it matches the viewer's pose at that moment.
 */
#include "game/effects/FloorReflection.h"

#include <cmath>

#include "engine/core/world.h"

eng::Camera* FloorReflection::currentViewer() const {
    if (eng::Camera* v = viewer.get(); v && v->isActiveAndEnabled()) return v;
    eng::Camera* best = nullptr;
    world().findObjectsOfType(cameras_);
    for (auto* c : cameras_) {
        if (!c->isActiveAndEnabled() || c->targetTexture || c->orthographic || c->rect.width < 0.99f ||
            c->rect.height < 0.99f)
            continue;
        const bool tagged = c->gameObject().tag == "MainCamera";
        // The highest depth wins; on a tie, a camera tagged MainCamera takes over.
        if (!best || c->depth > best->depth || (c->depth == best->depth && tagged)) best = c;
    }
    return best;
}

void FloorReflection::onStart() {
    if (auto* cam = getComponent<eng::Camera>()) {
        eng::Ref<FloorReflection> self = this;
        cam->onPreRender.addListener([self] {
            if (self) self->placeNow();
        });
    }
}

void FloorReflection::placeNow() {
    eng::Camera* v = currentViewer();
    // Mirroring its own camera would feed its position back into itself.
    if (!v || &v->gameObject() == &gameObject()) return;
    const eng::Vec3 eye = v->transform().position();
    const eng::Vec3 f = v->transform().forward();
    const eng::Vec3 mirrored{f.x, -f.y, f.z};
    // A floor at 1 and an eye at 3 give a height of -1, equally far below.
    transform().setPosition({eye.x, 2 * floorHeight - eye.y, eye.z});
    // Looking almost straight up or down, world up would be nearly parallel to the view and leave
    // the roll undefined.
    const eng::Vec3 up = std::fabs(mirrored.y) > 0.99f ? eng::Vec3{0, 0, 1} : eng::Vec3::up();
    transform().setRotation(eng::Quat::lookRotation(mirrored, up));
}
