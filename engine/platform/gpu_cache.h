#pragma once
// GPU copies of meshes and textures, uploaded on first use and again when their version
// changes; copies of meshes and textures that no longer exist are freed.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace eng {

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum mode = GL_TRIANGLES;
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    GLuint id = 0;
};

// A render texture's framebuffer: the colour texture materials sample, and a depth buffer.
struct GpuTarget {
    std::weak_ptr<Texture> source;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

class GpuCache {
  public:
    GpuCache();
    ~GpuCache();
    // Instance attributes (locations 3..9) come from `instanceBuffer` in each mesh's layout.
    GpuMesh& mesh(const std::shared_ptr<Mesh>& m, GLuint instanceBuffer);
    // A render texture gives its colour attachment (made, cleared, on first use).
    GLuint texture(const std::shared_ptr<Texture>& t);
    GpuTarget& target(const std::shared_ptr<Texture>& t);
    // The render texture's pixels, RGBA rows bottom to top (empty before it has a GPU copy).
    std::vector<unsigned char> readTarget(const Texture& t);
    GLuint white() const { return white_; }
    void collect();  // frees copies whose source is gone

  private:
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<uint64_t, GpuTarget> targets_;
    GLuint white_ = 0;
};

// Per-instance data as the lit shader reads it.
struct InstanceData {
    float model[16];
    float color[4];
    float emission[4];
    float uvst[4];  // texture scale xy, offset zw
};

// Points the instance attributes at `offset` bytes into the bound instance buffer.
void pointInstanceAttributes(size_t offset);

}  // namespace eng
