/*
 * Animates materials by writing texture offsets and a rotation matrix to them. Two scrollers
 * compute the offset from the total time, so it depends on the clock alone, while the third adds
 * up its own steps and can change speed without a jump.
 */
#include "game/effects/TextureEffects.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

void Offset::onUpdate() {
    eng::Renderer* r = renderer_.get();
    if (!r) return;
    // A negative slot counts as 0, since the cast to size_t would turn it into a huge index.
    if (eng::Material* m = r->material(static_cast<size_t>(std::max(Material, 0))))
        m->mainTextureOffset = {-static_cast<float>(world().time().time()) * scrollSpeed, 0};
}

void SideScroller::onUpdate() {
    if (reflectiveMaterials)
        reflectiveMaterials->setTextureOffset("_MainTex",
                                              {static_cast<float>(world().time().time()) * carSpeed, 0});
}

void Animationtexture::onLateUpdate() {
    uvOffset = uvOffset + Animationspeed * world().time().deltaTime();
    auto* r = getComponent<eng::Renderer>();
    if (r && r->enabled())
        if (eng::Material* m = r->material(0)) m->setTextureOffset("_MainTex", uvOffset);
}

eng::Mat4 CubemapRotation::matrixFor(float degrees) {
    return eng::Mat4::trs({}, eng::Quat::euler(degrees, 0, 0), {1, 1, 1});
}

void CubemapRotation::onFixedUpdate() {
    eng::Material* m = nullptr;
    if (auto* r = getComponent<eng::Renderer>())
        m = r->material(0);
    else if (auto* sky = getComponent<eng::Sky>())
        m = sky->material.get();
    // The matrix is rebuilt on each step, so a changed rotation shows at the next one.
    if (m) m->setMatrix("_Rotation", matrixFor(rotation));
}
