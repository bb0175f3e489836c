#pragma once
// The minimap route: every physics step, the navigation-mesh path from the player to the
// mission's current target, thickened by interpolation and drawn as a scrolling line.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"
#include "engine/render/renderers.h"

class MapLine : public eng::Component {
public:
    static MapLine* Instance() { return instance_; }

    // Inserts `factor` evenly spaced points between every two corners.
    static std::vector<eng::Vec3> InterpolatePath(const std::vector<eng::Vec3>& corners, int factor);
    // Same, into a list the caller keeps (cleared first).
    static void InterpolatePath(const std::vector<eng::Vec3>& corners, int factor, std::vector<eng::Vec3>& out);

    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::GameObject> endPoint;
    eng::Ref<eng::GameObject> startPoint;
    eng::Vec3 position;
    float textureSpeed = 0.5f;
    int interpolationFactor = 5;
    float textureOffset = 0;

    // The points the line shows now.
    const std::vector<eng::Vec3>& points() const { return points_; }
    // One route update, as run every physics step.
    void updateRoute(float dt);

protected:
    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onDestroy() override;

private:
    void pickTarget();
    void showPoints();

    static MapLine* instance_;
    std::vector<eng::Vec3> routePath_;  // corners of the last query, reused
    std::vector<eng::Vec3> points_;
    bool routeReady_ = false;
};
