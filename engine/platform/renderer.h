#pragma once
// Draws a World into the current OpenGL context: every camera's view of the scene (at the
// render scale), then the interface at full resolution. Needs a current context (GlWindow).
// Every GL object it makes lives inside it: a new FrameRenderer on a new context rebuilds them
// all from the World's meshes and textures (a phone's context loss).
#include <memory>
#include <vector>

#include "engine/render/render_stats.h"

namespace eng {

class World;
class Texture;

class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Fraction of the window's pixels the 3D scene is drawn at (0.5..1); the interface always
    // uses every pixel.
    float renderScale = 1.0f;
    bool drawInterface = true;

    void render(World& world, int width, int height);
    const RenderStats& stats() const;
    // Frees the GPU copies of meshes and textures that no longer exist (low memory).
    void collectUnused();
    // The finished frame's pixels, RGBA rows top to bottom.
    std::vector<unsigned char> readPixels(int width, int height) const;
    // A render texture's pixels as its camera last drew them, RGBA rows top to bottom (empty
    // before anything drew into it).
    std::vector<unsigned char> readTexture(const Texture& texture) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
