#include "game/gameplay/MapLine.h"

MapLine* MapLine::instance_ = nullptr;

std::vector<eng::Vec3> MapLine::InterpolatePath(const std::vector<eng::Vec3>& corners, int factor) {
    std::vector<eng::Vec3> out;
    InterpolatePath(corners, factor, out);
    return out;
}

void MapLine::InterpolatePath(const std::vector<eng::Vec3>& corners, int factor, std::vector<eng::Vec3>& out) {
    out.clear();
    if (corners.size() < 2) {
        out = corners;
        return;
    }
    int f = factor < 0 ? 0 : factor;
    out.reserve((corners.size() - 1) * static_cast<size_t>(f + 1) + 1);
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        eng::Vec3 a = corners[i], d = corners[i + 1] - corners[i];
        out.push_back(a);
        for (int j = 1; j <= f; ++j) {
            float t = eng::clamp01(static_cast<float>(j) / static_cast<float>(f + 1));
            out.push_back(a + d * t);
        }
    }
    out.push_back(corners.back());
}
