/*
 * Mirrors the engine's meshes and textures as GL objects, keyed by their ids. A lookup makes the
 * GL object on first use, compares the stored version with the source's and uploads again only
 * when they differ; render targets are rebuilt when their size changes instead. Entries hold weak
 * pointers, so the cache keeps no source alive, and collect deletes the objects whose source has
 * gone. Construction, lookups, collect and destruction call GL and need the same context current.
 */
#include "engine/platform/gpu_cache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {
void uploadTexture(GLuint id, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, id);
    // The pixel array must hold exactly width * height * 4 bytes, so a 2 by 2 texture needs 16.
    // Otherwise one magenta pixel stands in: the mistake shows on screen and the driver does not
    // read past the array.
    if (t.width > 0 && t.height > 0 && t.pixels.size() == static_cast<size_t>(t.width) * t.height * 4) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels.data());
    } else {
        const uint8_t magenta[4] = {255, 0, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
}
void freeTarget(GpuTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make target() treat the entry as empty.
    t.fbo = t.color = t.depth = 0;
}
}  // namespace

// Needs the mesh's vertex array and the instance buffer bound, since GL records both with each
// pointer. The matrix takes locations 3 to 6, one column of 16 bytes each. InstanceData is 28
// floats or 112 bytes, so instance 2 starts at offset 224 and its second column at 240.
void pointInstanceAttributes(size_t offset) {
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + i * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, uvst)));
}

GpuCache::GpuCache() {
    // A single white pixel, which texture() returns for a null texture.
    glGenTextures(1, &white_);
    Texture w;
    w.width = w.height = 1;
    w.pixels = {255, 255, 255, 255};
    uploadTexture(white_, w);
}

GpuCache::~GpuCache() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets_) freeTarget(t);
    glDeleteTextures(1, &white_);
}

GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& m, GLuint instanceBuffer) {
    // The reference stays good while other meshes are added, but not after collect erases the
    // entry.
    auto& g = meshes_[m->id()];
    // A fresh entry has vao 0. The vertex array remembers the index buffer and the attribute
    // layout, so this is done once per mesh.
    if (g.vao == 0) {
        g.source = m;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint i = 3; i <= 9; ++i) {
            glEnableVertexAttribArray(i);
            // Divisor 1 moves these on once per instance instead of once per vertex.
            glVertexAttribDivisor(i, 1);
        }
        pointInstanceAttributes(0);
    }
    if (g.version != m->version()) {
        // Noted before the check, so a bad mesh warns once per version and stays at zero indices,
        // which the draw loops skip.
        g.version = m->version();
        // An index past the vertices would make the driver read outside the buffer.
        auto vertexCount = static_cast<uint32_t>(m->vertices.size());
        bool valid =
            std::all_of(m->indices.begin(), m->indices.end(), [&](uint32_t i) { return i < vertexCount; });
        if (!valid) {
            Log::warning("Mesh " + m->name + " has indices past its vertices; it is not drawn");
            g.indexCount = 0;
            return g;
        }
        // The vertex array is bound first because an index buffer binding is stored in whichever
        // vertex array is current; without this another mesh would lose its indices.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(Vertex)),
                     m->vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                     m->indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(m->indices.size());
        g.mode = m->topology == MeshTopology::Lines       ? GL_LINES
                 : m->topology == MeshTopology::LineStrip ? GL_LINE_STRIP
                                                          : GL_TRIANGLES;
    }
    return g;
}

GLuint GpuCache::texture(const std::shared_ptr<Texture>& t) {
    if (!t) return white_;
    // A render texture is filled by drawing, so there is no version to compare here, and target()
    // makes it if needed.
    if (t->isRenderTarget()) return target(t).color;
    auto& g = textures_[t->id()];
    if (g.id == 0) {
        g.source = t;
        glGenTextures(1, &g.id);
    }
    if (g.version != t->version()) {
        g.version = t->version();
        uploadTexture(g.id, *t);
    }
    return g.id;
}

GpuTarget& GpuCache::target(const std::shared_ptr<Texture>& t) {
    auto& g = targets_[t->id()];
    if (g.fbo && g.width == t->width && g.height == t->height) return g;
    if (g.fbo) freeTarget(g);
    g.source = t;
    g.width = t->width;
    g.height = t->height;
    GLint previous = 0;
    // texture() can land here in the middle of a camera's drawing, so the bound framebuffer is
    // kept and put back at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps are made for a target, so the filter must not ask for them, or the texture would
    // be incomplete and could not be sampled.
    const GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::warning("Render texture " + t->name + " cannot be drawn into on this device");
    // Black and see-through until its camera first draws.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return g;
}

std::vector<unsigned char> GpuCache::readTarget(const Texture& t) {
    auto it = targets_.find(t.id());
    if (it == targets_.end() || !it->second.fbo) return {};
    const GpuTarget& g = it->second;
    // Every draw into the texture finished first: a read racing the rasteriser's threads
    // could see half a picture.
    glFinish();
    // Sized from the GPU copy rather than from t, because that is what glReadPixels will write.
    std::vector<unsigned char> px(static_cast<size_t>(g.width) * g.height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return px;
}

void GpuCache::collect() {
    // The GL names are deleted before the entry goes, for nothing else in the cache remembers
    // them.
    std::erase_if(meshes_, [](auto& kv) {
        auto& m = kv.second;
        if (!m.source.expired()) return false;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        return true;
    });
    std::erase_if(textures_, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        freeTarget(it->second);
        it = targets_.erase(it);
    }
}

}  // namespace eng
