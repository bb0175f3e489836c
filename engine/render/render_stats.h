#pragma once
// What the last frame cost to draw; the renderer fills it, benchmarks and the readout show it.
namespace eng {

struct RenderStats {
    int drawCalls = 0;  // scene and interface together
    int triangles = 0;
    int cameras = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int uiDrawCalls = 0;
    int shadowDrawCalls = 0;  // the sun's depth map (counted in drawCalls too)
    int shadowCasters = 0;
    int particles = 0;  // particle and mark quads drawn
    void reset() { *this = {}; }
};

}  // namespace eng
