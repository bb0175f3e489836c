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
    void reset() { *this = {}; }
};

}  // namespace eng
