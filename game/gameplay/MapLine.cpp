/*
 * onFixedUpdate drives updateRoute, which refreshes both ends, fills routePath_ with corners,
 * expands them into points_ and passes those to the line renderer. Nothing happens until onStart
 * has set routeReady_. Both lists are members so their storage is reused from step to step.
 */
#include "game/gameplay/MapLine.h"

#include "engine/core/world.h"
#include "game/core/ModeTypes.h"
#include "game/vehicle/GameLink.h"

MapLine* MapLine::instance_ = nullptr;

std::vector<eng::Vec3> MapLine::InterpolatePath(const std::vector<eng::Vec3>& corners, int factor) {
    std::vector<eng::Vec3> out;
    InterpolatePath(corners, factor, out);
    return out;
}

// The output must not be the same vector as the corners, because it is cleared before they are
// read.
void MapLine::InterpolatePath(const std::vector<eng::Vec3>& corners, int factor, std::vector<eng::Vec3>& out) {
    out.clear();
    if (corners.size() < 2) {
        out = corners;
        return;
    }
    int f = factor < 0 ? 0 : factor;
    // Exact size: 3 corners with factor 5 give 2 * 6 + 1 = 13 points.
    out.reserve((corners.size() - 1) * static_cast<size_t>(f + 1) + 1);
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        eng::Vec3 a = corners[i], d = corners[i + 1] - corners[i];
        out.push_back(a);
        for (int j = 1; j <= f; ++j) {
            // With factor 5, t runs from 1/6 to 5/6. The segment's end is left out because the
            // next segment, or the final push, adds it.
            float t = eng::clamp01(static_cast<float>(j) / static_cast<float>(f + 1));
            out.push_back(a + d * t);
        }
    }
    out.push_back(corners.back());
}

void MapLine::onCreate() {
    if (instance_ && instance_ != this) {
        // The duplicate's onDestroy leaves instance_ alone, since it points to the first one.
        world().destroyNow(&gameObject());
        return;
    }
    instance_ = this;
}

void MapLine::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MapLine::onStart() {
    startPoint = gamelink::currentPlayer(world());
    if (!lineRenderer) lineRenderer = getComponent<eng::LineRenderer>();
    routePath_.reserve(64);
    routeReady_ = true;
}

void MapLine::pickTarget() {
    int mode = gamelink::currentMode(world());
    std::vector<eng::GameObject*> targets;
    if (mode == static_cast<int>(ModeTypes::CheckPoint))
        targets = gamelink::levelCheckpoints(world());
    else if (mode == static_cast<int>(ModeTypes::PickDrop))
        targets = gamelink::levelDestinations(world());
    else
        return;
    // List order decides: the first active target wins, even if another is nearer.
    for (auto* t : targets) {
        if (t && t->activeInHierarchy()) {
            endPoint = t;
            return;
        }
    }
    // Nothing active (the last checkpoint is behind us): keep pointing where we pointed.
}

void MapLine::updateRoute(float dt) {
    if (!routeReady_) return;
    startPoint = gamelink::currentPlayer(world());
    pickTarget();
    auto* from = startPoint.get();
    auto* to = endPoint.get();
    if (from && to) {
        // A failed query keeps the last line on screen and stops its scrolling.
        if (!gamelink::calculatePath(world(), from->transform().position(), to->transform().position(), routePath_))
            return;
        InterpolatePath(routePath_, interpolationFactor, points_);
        textureOffset += textureSpeed * dt;
        showPoints();
    }
    // Only the height is pinned; x and z stay. This also runs when either end is missing, but not
    // after a failed path query.
    eng::Vec3 p = transform().position();
    transform().setPosition({p.x, position.y, p.z});
}

void MapLine::showPoints() {
    auto* line = lineRenderer.get();
    if (!line) return;
    // The count is set first so that every index written below exists.
    line->setPositionCount(static_cast<int>(points_.size()));
    for (size_t i = 0; i < points_.size(); ++i) line->setPosition(static_cast<int>(i), points_[i]);
    if (auto* m = line->material()) m->mainTextureOffset = {textureOffset, 0};
}

void MapLine::onFixedUpdate() { updateRoute(world().time().deltaTime()); }
