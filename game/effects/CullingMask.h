#pragma once
// A layer and the distance past which a camera stops drawing it (the scene hands these to
// Camera::layerCullDistances).
struct CullingMask {
    int LayerToCull = 0;
    float CullDistance = 100;
};
