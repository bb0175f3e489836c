#pragma once
// Draws the 3D scene for every enabled camera: sky, opaque renderers batched by shader,
// texture and shape (one instanced draw per group; equal meshes are one shape), line
// renderers, then see-through renderers back to front.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gpu_cache.h"
#include "engine/render/render_stats.h"
#include "engine/render/shared_shapes.h"

namespace eng {

class World;
class Camera;

class ScenePass {
  public:
    ScenePass();
    ~ScenePass();
    // Draws the cameras with a target texture into their textures, then the others into the
    // bound framebuffer of the given size. Returns true when a camera drew onto it.
    bool draw(World& world, int width, int height, RenderStats& stats);
    GpuCache& cache() { return cache_; }

  private:
    struct Item;
    struct Frame;
    // Every drawable renderer part; with `skipFar`, static renderers out of every camera's reach
    // are left out (only when nothing else, like the sun's shadow map, looks at them).
    void gather(World& world, Frame& frame, const std::vector<Camera*>& cams, bool skipFar);
    void drawCamera(World& world, Camera& cam, const Frame& frame, int width, int height, RenderStats& stats);
    void drawSky(World& world, Camera& cam, float aspect);
    void drawLines(World& world, Camera& cam, RenderStats& stats);
    // The sun's depth map around the main camera's view; false when shadows are off.
    bool drawShadows(World& world, const Frame& frame, RenderStats& stats);
    // Skid marks, then particles: camera-facing quads, one instanced draw per component.
    void drawEffects(World& world, Camera& cam, RenderStats& stats);
    void drawQuads(const Material& m, size_t count, RenderStats& stats);

    struct Shadow {
        GLuint fbo = 0, depth = 0;
        int size = 0;
        bool active = false;  // this frame has a map
        float lightVP[16];
        float texel = 0, bias = 0;
    };

    GpuCache cache_;
    SharedShapes shapes_;
    struct Placement {
        uint64_t meshId = 0, meshVersion = 0;
        Mat4 model;
        Bounds bounds;
        long seen = 0;
    };
    std::unordered_map<uint64_t, Placement> placements_;  // static renderers, by instance id
    GLuint litProgram_ = 0, skyProgram_ = 0, shadowProgram_ = 0;
    Shadow shadow_;
    std::shared_ptr<Mesh> quad_;  // unit quad in the XY plane
    GLuint instanceBuffer_ = 0, lineVao_ = 0, lineVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
    std::vector<InstanceData> instances_;
    long frames_ = 0;
};

}  // namespace eng
