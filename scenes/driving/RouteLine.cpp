#include "scenes/driving/RouteLine.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "game/gameplay/MapLine.h"

namespace scenes::driving {

namespace {
// Builds the navigation mesh on the first frame, once the scene's colliders are in place.
class RouteNavigationBuilder : public eng::Component {
protected:
    void onStart() override {
        if (!eng::NavigationSystem::of(world()).buildFromScene(world(), carNavigationSettings()))
            eng::Log::warning("No navigation mesh for the route line: the minimap shows no route");
    }
};
}  // namespace

eng::NavMeshBuildSettings carNavigationSettings() {
    eng::NavMeshBuildSettings s;
    s.cellSize = 0.6f;
    s.cellHeight = 0.3f;
    s.agentRadius = 1.2f;
    s.agentHeight = 1.8f;
    s.agentMaxClimb = 0.45f;
    s.edgeMaxLength = 24;
    s.regionMinSize = 12;
    return s;
}

MapLine* addRouteLine(eng::World& w, eng::GameObject* mapline, eng::Camera* minimap, float height) {
    if (!mapline) return nullptr;
    mapline->addComponent<RouteNavigationBuilder>();
    mapline->layer = kRouteLayer;
    mapline->transform().setPosition({0, height, 0});
    auto* line = mapline->addComponent<eng::LineRenderer>();
    line->useWorldSpace = false;  // the points sit at the object's height, above the roofs
    // About a road's width on the 140 m minimap: plain to see at a glance, arrows included.
    line->startWidth = line->endWidth = 9;
    line->textureMode = eng::LineTextureMode::Tile;
    auto m = std::make_shared<eng::Material>("RouteLine", eng::ShaderKind::Unlit);
    m->blend = eng::BlendMode::Transparent;
    m->setColor({1, 1, 1, 1});
    m->mainTexture = eng::Texture::arrows({0.1f, 0.85f, 1, 1}, {1, 0.95f, 0.3f, 1});
    m->mainTextureScale = {1.0f / 12, 1};
    line->setSharedMaterial(m);  // empty until the route line runs, so nothing shows before
    auto* route = mapline->addComponent<MapLine>();
    route->lineRenderer = line;
    route->position = {0, height, 0};
    route->setEnabled(false);
    // Only the minimap sees the line.
    for (auto* cam : w.findObjectsOfType<eng::Camera>(true))
        if (cam != minimap) cam->cullingMask &= ~(1u << kRouteLayer);
    return route;
}

}  // namespace scenes::driving
