/*
 * Draws what the cameras of a World see: meshes, the sky, lines, skid marks and particles, with
 * one shadow map. Each frame gather turns the mesh renderers into a flat list of items,
 * drawShadows renders the casters among them from the light, and drawCamera culls, sorts and
 * batches the list for one camera at a time. The shadow pass, the camera's items and the effects
 * share instances_ and one instance buffer, each replacing what was there, so one must finish its
 * draws before the next fills it.
 */
#include "engine/platform/scene_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/core/world.h"
#include "engine/platform/shaders.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace eng {

namespace {

struct Plane {
    Vec3 n;
    float d;
};

// Reads the six clip planes straight out of the view-projection matrix. A point is inside when x,
// y and z lie between -w and w in clip space, and each of those limits is the last row plus or
// minus another row. The matrix is stored by columns, so row 1 is m[1], m[5], m[9], m[13].
void frustumPlanes(const Mat4& vp, Plane out[6]) {
    auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    std::array<float, 4> p[6];
    for (int i = 0; i < 4; ++i) {
        p[0][i] = r3[i] + r0[i];
        p[1][i] = r3[i] - r0[i];
        p[2][i] = r3[i] + r1[i];
        p[3][i] = r3[i] - r1[i];
        p[4][i] = r3[i] + r2[i];
        p[5][i] = r3[i] - r2[i];
    }
    for (int i = 0; i < 6; ++i) {
        // Dividing by the length makes d a true distance, which visible compares with a box size;
        // the guard avoids dividing by zero.
        Vec3 n{p[i][0], p[i][1], p[i][2]};
        float l = n.length();
        out[i] = {n / (l > 0 ? l : 1), p[i][3] / (l > 0 ? l : 1)};
    }
}

// Tests a box against the planes using its reach r along each normal. With extents (1, 2, 3) and
// normal (0, 1, 0), r is 2: a centre 1.5 behind the plane keeps the box, 2.5 behind drops it. A
// box near a corner may pass although it is outside, which costs a draw but loses nothing from the
// picture.
bool visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        float r =
            b.extents.x * std::fabs(p.n.x) + b.extents.y * std::fabs(p.n.y) + b.extents.z * std::fabs(p.n.z);
        if (dot(p.n, b.center) + p.d < -r) return false;
    }
    return true;
}

void setVec3(GLuint prog, const char* name, Vec3 v) {
    glUniform3f(glGetUniformLocation(prog, name), v.x, v.y, v.z);
}
void setColor3(GLuint prog, const char* name, Color c, float k = 1) {
    glUniform3f(glGetUniformLocation(prog, name), c.r * k, c.g * k, c.b * k);
}

// Packs one renderer into the layout that pointInstanceAttributes describes. The fourth emission
// value carries the _WorldUV switch, as emission itself needs only three.
void fillInstance(InstanceData& d, const Mat4& model, const Material& m) {
    std::memcpy(d.model, model.m, sizeof d.model);
    Color c = m.color(), e = m.emission();
    d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b, d.color[3] = c.a;
    d.emission[0] = e.r, d.emission[1] = e.g, d.emission[2] = e.b;
    d.emission[3] = m.getFloat("_WorldUV") > 0 ? 1.0f : 0.0f;  // the vertex shader's texture mapping
    d.uvst[0] = m.mainTextureScale.x, d.uvst[1] = m.mainTextureScale.y;
    d.uvst[2] = m.mainTextureOffset.x, d.uvst[3] = m.mainTextureOffset.y;
}

// Samples its render texture through the view that texture was drawn with.
bool projects(const Material& m) {
    // The isRenderTarget test matters beyond this function: drawRun casts the texture to
    // RenderTexture on the strength of it.
    return m.mainTexture && m.mainTexture->isRenderTarget() && m.getFloat("_ProjectedUV") > 0;
}

const Sky& defaultSky() {
    static const Sky sky;
    return sky;
}

}  // namespace

// One part of one renderer, with what drawing needs copied or held, so cameras do not go back to
// the renderer. One list serves the shadow pass and all cameras of the frame.
struct ScenePass::Item {
    std::shared_ptr<Mesh> mesh;
    SubMesh part;
    int partIndex = 0;
    MaterialRef material;  // held: a camera's post-render handler may swap the renderer's slot
    Mat4 model;
    Bounds bounds;
    int layer;
    bool transparent;
    bool castShadows;
    // Batch key: draws with equal keys and meshes become one instanced draw.
    std::tuple<int, int, uint64_t, bool> key;
};

struct ScenePass::Frame {
    std::vector<Item> items;
};

ScenePass::ScenePass() {
    litProgram_ = gl::program("lit", shaders::kLitVS, shaders::kLitFS);
    skyProgram_ = gl::program("sky", shaders::kSkyVS, shaders::kSkyFS);
    shadowProgram_ = gl::program("shadow", shaders::kShadowVS, shaders::kShadowFS);
    // The colour texture and the shadow map are samplers of different kinds: never one unit.
    glUseProgram(litProgram_);
    glUniform1i(glGetUniformLocation(litProgram_, "uTex"), 0);
    glUniform1i(glGetUniformLocation(litProgram_, "uShadowMap"), 1);
    glUseProgram(0);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData) * 64, nullptr, GL_STREAM_DRAW);

    // Attributes 3 to 9 stay disabled in this vertex array, so drawLines can feed them constant
    // values in place of instances.
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));

    quad_ = std::make_shared<Mesh>();
    quad_->name = "EffectQuad";
    quad_->doubleSided = true;
    // A unit square centred on the origin, so the first two columns of an instance matrix are its
    // full width and height.
    quad_->vertices = {{{-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0}},
                       {{0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0}},
                       {{0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1}},
                       {{-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1}}};
    quad_->indices = {0, 1, 2, 0, 2, 3};
    quad_->markChanged();

    // One triangle that covers the screen: its long edge runs from (3, -1) to (-1, 3) and passes
    // through the corner (1, 1).
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

ScenePass::~ScenePass() {
    glDeleteProgram(litProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(shadowProgram_);
    if (shadow_.fbo) glDeleteFramebuffers(1, &shadow_.fbo);
    if (shadow_.depth) glDeleteTextures(1, &shadow_.depth);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Lists the drawable parts of the active mesh renderers. draw sets skipFar only when no shadows
// are drawn, because a caster out of a camera's reach can still throw a shadow into view;
// drawCamera does its own distance test either way.
void ScenePass::gather(World& world, Frame& frame, const std::vector<Camera*>& cams, bool skipFar) {
    // How far each camera sees each layer, for leaving out static things no camera reaches.
    struct Eye {
        Vec3 at;
        unsigned mask;
        std::array<float, 32> reach;
    };
    std::vector<Eye> eyes;
    if (skipFar) {
        const float reach = Application::drawDistance(world.app().qualityLevel);
        const float detail = Application::detailDistanceScale(world.app().qualityLevel);
        for (Camera* c : cams) {
            Eye e{c->transform().position(), c->cullingMask, {}};
            for (size_t l = 0; l < 32; ++l) {
                // A layer distance of 0 means no limit of its own. With a reach of 500, a layer
                // distance of 100 and a detail scale of 0.5, the layer is seen to 50.
                const float layer = c->layerCullDistances[l] * detail;
                e.reach[l] = layer > 0 ? std::min(reach, layer) : reach;
            }
            eyes.push_back(e);
        }
    }
    for (auto* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        Mat4 model;
        Bounds bounds;
        if (r->isStatic) {
            // Static renderers are placed once and the matrix and bounds reused, so moving one has
            // no effect here while its entry lives. A new entry has seen 0, which no frame uses
            // because frames_ is raised before gather; a changed mesh also places it again.
            Placement& p = placements_[r->instanceId()];
            if (p.seen == 0 || p.meshId != r->mesh->id() || p.meshVersion != r->mesh->version()) {
                p.model = r->transform().localToWorld();
                p.bounds = r->mesh->bounds().transformed(p.model);
                p.meshId = r->mesh->id();
                p.meshVersion = r->mesh->version();
            }
            // Marked before the distance test, so things too far to draw keep their entry.
            p.seen = frames_;
            model = p.model;
            bounds = p.bounds;
            if (skipFar) {
                const auto layer = static_cast<size_t>(r->gameObject().layer & 31);
                const float size = bounds.extents.length();
                bool seen = false;
                for (const Eye& e : eyes) {
                    // The half diagonal of the box is added, so a large building counts as seen
                    // when only its near side is in reach.
                    const float far = e.reach[layer] + size;
                    if ((e.mask & (1u << layer)) && (bounds.center - e.at).sqrLength() <= far * far)
                        seen = true;
                }
                if (!seen) continue;
            }
        } else {
            model = r->transform().localToWorld();
            bounds = r->mesh->bounds().transformed(model);
        }
        // Separately built copies of one geometry draw as one instanced batch.
        MeshRef shape = shapes_.canonical(r->mesh);
        // Part i of the mesh is drawn with material slot i; parts without a material are not drawn.
        int parts = std::min(r->mesh->subMeshCount(), static_cast<int>(r->sharedMaterials.size()));
        for (int part = 0; part < parts; ++part) {
            const MaterialRef& m = r->sharedMaterials[static_cast<size_t>(part)];
            if (!m || m->shader == ShaderKind::Sky) continue;
            SubMesh sm = r->mesh->subMesh(part);
            if (sm.indexCount == 0) continue;
            Item it;
            it.mesh = shape;
            it.part = sm;
            it.partIndex = part;
            it.material = m;
            it.model = model;
            it.bounds = bounds;
            it.layer = r->gameObject().layer;
            it.transparent = m->isTransparent();
            it.castShadows = r->castShadows && !it.transparent && m->shader == ShaderKind::Standard &&
                             r->mesh->topology == MeshTopology::Triangles;
            // Projected texturing sets its own uniforms: never batched with plain mapping.
            it.key = {m->renderQueue, (m->shader == ShaderKind::Unlit ? 0 : 1) + (projects(*m) ? 2 : 0),
                      m->mainTexture ? m->mainTexture->id() : 0, r->mesh->doubleSided};
            frame.items.push_back(std::move(it));
        }
    }
}

// Returns true when a camera without a target texture had its turn; false with no camera or with
// render textures only. The shadow map is drawn once, before the cameras, and shared by them.
bool ScenePass::draw(World& world, int width, int height, RenderStats& stats) {
    std::vector<Camera*> cams;
    for (auto* c : world.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Cameras drawing into textures go first, so the screen's cameras show this frame's pictures.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        return ta != tb ? ta : a->depth < b->depth;
    });
    // Housekeeping every 300 frames, before the early return so that it also runs without cameras.
    // A placement is dropped when it has gone unused for more than 300 frames: at frame 900, those
    // last seen before 600.
    if (++frames_ % 300 == 0) {
        shapes_.collect();
        cache_.collect();
        std::erase_if(placements_, [this](const auto& kv) { return kv.second.seen < frames_ - 300; });
    }
    if (cams.empty()) return false;
    Frame frame;
    gather(world, frame, cams, !world.app().drawsShadows());
    shadow_.active = drawShadows(world, frame, stats);
    // The screen need not be framebuffer 0: FrameRenderer may have bound its own offscreen one.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    bool drewScreen = false;
    // Render handlers run between cameras and may remove one, so each is looked up again and
    // skipped when gone.
    std::vector<Ref<Camera>> refs(cams.begin(), cams.end());
    for (auto& ref : refs) {
        Camera* c = ref.get();
        if (!c) continue;
        if (RenderTextureRef target = c->targetTexture) {
            glBindFramebuffer(GL_FRAMEBUFFER, cache_.target(target).fbo);
            drawCamera(world, *c, frame, target->width, target->height, stats);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        } else {
            drawCamera(world, *c, frame, width, height, stats);
            drewScreen = true;
        }
    }
    // drawCamera leaves its scissor box on, which would clip the next clear and blit.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return drewScreen;
}

void ScenePass::drawSky(World& world, Camera& cam, float aspect) {
    const Sky* sky = world.findObjectOfType<Sky>();
    if (!sky) sky = &defaultSky();
    glUseProgram(skyProgram_);
    Transform& t = cam.transform();
    setVec3(skyProgram_, "uForward", t.forward());
    setVec3(skyProgram_, "uRight", t.right());
    setVec3(skyProgram_, "uUp", t.up());
    // Half the height of the view at distance 1; times the aspect it gives half the width. For a
    // field of view of 90 degrees and an aspect of 1.5, uTan is (1.5, 1).
    float ty = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    glUniform2f(glGetUniformLocation(skyProgram_, "uTan"), ty * aspect, ty);
    Mat4 rot = sky->material ? sky->material->getMatrix("_Rotation") : Mat4::identity();
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "uRotation"), 1, GL_FALSE, rot.m);
    setColor3(skyProgram_, "uTop", sky->topColor);
    setColor3(skyProgram_, "uHorizon", sky->horizonColor);
    setColor3(skyProgram_, "uGround", sky->groundColor);
    setColor3(skyProgram_, "uTint", sky->material ? sky->material->color() : Color::white());
    Vec3 sunDir = Vec3{0.3f, -0.6f, 0.7f}.normalized();
    Color sunColor{1, 0.95f, 0.85f, 1};
    if (auto* light = world.findObjectOfType<Light>(); light && light->isActiveAndEnabled()) {
        sunDir = light->transform().forward();
        sunColor = light->color;
    }
    setVec3(skyProgram_, "uSunDir", sunDir);
    setColor3(skyProgram_, "uSunColor", sunColor);
    glUniform1f(glGetUniformLocation(skyProgram_, "uSunSize"), sky->sunSize);
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL also lets through a fragment at depth 1, the default clear value. Depth is not
    // written, so lines and transparent things drawn later still meet the opaque scene's depths.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws one camera's view into the bound framebuffer, in this order: opaque batches near to far,
// the sky behind them, lines, transparent items far to near, effects. Opaque things come first
// because they write the depths that everything later is tested against.
void ScenePass::drawCamera(World& world, Camera& cam, const Frame& frame, int width, int height,
                           RenderStats& stats) {
    cam.onPreRender.invoke();
    Rect r = cam.pixelRect({static_cast<float>(width), static_cast<float>(height)});
    // An area under one pixel ends the camera's turn here: its pre-render handlers have run, but
    // notifyRendered is not called.
    if (r.width < 1 || r.height < 1) return;
    ++stats.cameras;
    auto vx = static_cast<GLint>(std::lround(r.x)), vy = static_cast<GLint>(std::lround(r.y));
    auto vw = static_cast<GLsizei>(std::lround(r.width)), vh = static_cast<GLsizei>(std::lround(r.height));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so the scissor box is what keeps a clear inside this camera's
    // part of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    float aspect = r.width / r.height;
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClear::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;  // the sky follows the opaque scene
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    Mat4 viewProj = cam.projectionMatrix(aspect) * cam.viewMatrix();
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    std::vector<const Item*> opaque, transparent;
    const Vec3 camPos = cam.transform().position();
    const float reach = Application::drawDistance(world.app().qualityLevel);
    const float detail = Application::detailDistanceScale(world.app().qualityLevel);
    const Texture* target = cam.targetTexture.get();
    for (auto& it : frame.items) {
        if (!(cam.cullingMask & (1u << (it.layer & 31)))) continue;
        if (target && it.material->mainTexture.get() == target) continue;  // never reads what it writes
        const float layerReach = cam.layerCullDistances[static_cast<size_t>(it.layer & 31)] * detail;
        // Tested per camera even after gather, where one camera in reach was enough to keep a
        // static item.
        const float far = (layerReach > 0 ? std::min(reach, layerReach) : reach) + it.bounds.extents.length();
        if (!visible(planes, it.bounds) || (it.bounds.center - camPos).sqrLength() > far * far) {
            ++stats.culledRenderers;
            continue;
        }
        ++stats.visibleRenderers;
        (it.transparent ? transparent : opaque).push_back(&it);
    }
    Vec3 eye = cam.transform().position();
    // Opaque batches go near to far (within each render queue), and so do the instances inside
    // a batch: what is drawn first hides what lies behind it, whose pixels the depth test then
    // skips instead of shading them.
    {
        auto nearest = [eye](const Item* it) {
            return (it->bounds.center - eye).length() - it->bounds.extents.length();
        };
        // Puts equal key, mesh and part side by side, nearest first inside a group, so each group
        // can be drawn in one call. The key begins with the render queue.
        std::sort(opaque.begin(), opaque.end(), [&](const Item* a, const Item* b) {
            if (a->key != b->key) return a->key < b->key;
            if (a->mesh != b->mesh) return a->mesh->id() < b->mesh->id();
            if (a->partIndex != b->partIndex) return a->partIndex < b->partIndex;
            return nearest(a) < nearest(b);
        });
        struct Run {
            size_t begin, end;
            int queue;
            float near;
        };
        std::vector<Run> runs;
        for (size_t i = 0; i < opaque.size();) {
            size_t j = i + 1;
            while (j < opaque.size() && opaque[j]->key == opaque[i]->key &&
                   opaque[j]->mesh == opaque[i]->mesh && opaque[j]->partIndex == opaque[i]->partIndex)
                ++j;
            runs.push_back({i, j, std::get<0>(opaque[i]->key), nearest(opaque[i])});
            i = j;
        }
        // Reorders whole groups, never the items within them, so drawRun still finds each group as
        // neighbours. Groups at distances 40, 5 and 12 in one queue draw as 5, 12, 40.
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.queue != b.queue ? a.queue < b.queue : a.near < b.near;
        });
        std::vector<const Item*> ordered;
        ordered.reserve(opaque.size());
        for (const Run& r : runs)
            ordered.insert(ordered.end(), opaque.begin() + r.begin, opaque.begin() + r.end);
        opaque.swap(ordered);
    }
    // Blending depends on what is already there, so far things go first.
    std::sort(transparent.begin(), transparent.end(), [eye](const Item* a, const Item* b) {
        return (a->bounds.center - eye).sqrLength() > (b->bounds.center - eye).sqrLength();
    });

    // Instance data for every visible renderer in draw order, uploaded once.
    instances_.resize(opaque.size() + transparent.size());
    // Opaque items take the slots from 0, transparent ones follow; drawRun gets the start of its
    // list as base.
    size_t n = 0;
    for (auto* it : opaque) fillInstance(instances_[n++], it->model, *it->material);
    for (auto* it : transparent) fillInstance(instances_[n++], it->model, *it->material);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // At least one slot, as an empty view would otherwise leave the buffer without storage.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(1, n) * sizeof(InstanceData)),
                 n ? instances_.data() : nullptr, GL_STREAM_DRAW);

    glUseProgram(litProgram_);
    glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    Vec3 lightDir = Vec3{0.3f, -0.8f, 0.5f}.normalized();
    Color lightColor{0.9f, 0.88f, 0.82f, 1}, ambient{0.5f, 0.52f, 0.58f, 1};
    float intensity = 1;
    if (auto* light = world.findObjectOfType<Light>(); light && light->isActiveAndEnabled()) {
        lightDir = light->transform().forward();
        lightColor = light->color;
        ambient = light->ambient;
        intensity = light->intensity;
    }
    setVec3(litProgram_, "uLightDir", lightDir);
    setColor3(litProgram_, "uLightColor", lightColor, intensity);
    setColor3(litProgram_, "uAmbient", ambient);
    setVec3(litProgram_, "uCamPos", eye);
    const Sky* sky = world.findObjectOfType<Sky>();
    Color fog = cam.clearFlags == CameraClear::Skybox ? (sky ? sky->horizonColor : defaultSky().horizonColor)
                                                      : cam.backgroundColor;
    setColor3(litProgram_, "uFogColor", fog);
    float density =
        cam.clearFlags == CameraClear::Skybox ? (sky ? sky->fogDensity : defaultSky().fogDensity) : 0;
    glUniform1f(glGetUniformLocation(litProgram_, "uFogDensity"), density);
    glUniform1i(glGetUniformLocation(litProgram_, "uTex"), 0);
    // The minimap looks straight down; shadows there would only cost.
    const bool shadowed = shadow_.active && !cam.orthographic;
    glUniform1i(glGetUniformLocation(litProgram_, "uShadowOn"), shadowed ? 1 : 0);
    if (shadowed) {
        glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uLightVP"), 1, GL_FALSE, shadow_.lightVP);
        glUniform1f(glGetUniformLocation(litProgram_, "uShadowTexel"), shadow_.texel);
        glUniform1f(glGetUniformLocation(litProgram_, "uShadowBias"), shadow_.bias);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.depth);
    }
    // Back to unit 0, where the texture binds below must land; on unit 1 they would replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see Camera::viewMatrix
    glDisable(GL_BLEND);

    // Draws a sorted list whose instance data starts at slot base. With groupRuns, neighbours with
    // the same key, mesh and part share one call; without it each item is drawn alone, which keeps
    // the far to near order of transparent things.
    auto drawRun = [&](const std::vector<const Item*>& list, size_t base, bool groupRuns) {
        size_t i = 0;
        while (i < list.size()) {
            size_t j = i + 1;
            if (groupRuns)
                while (j < list.size() && list[j]->key == list[i]->key && list[j]->mesh == list[i]->mesh &&
                       list[j]->partIndex == list[i]->partIndex)
                    ++j;
            const Item& it = *list[i];
            const Material& m = *it.material;
            GpuMesh& g = cache_.mesh(it.mesh, instanceBuffer_);
            glBindVertexArray(g.vao);
            // cache_.mesh may have left the mesh's own vertex buffer bound, and the attribute
            // pointers take whichever buffer is bound now.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // The pointers are moved for each draw, because GL 3.3 and ES 3.0 cannot start at a
            // later instance. With 5 opaque items, transparent item 2 reads from slot 7, byte 784.
            pointInstanceAttributes((base + i) * sizeof(InstanceData));
            glBindTexture(GL_TEXTURE_2D, cache_.texture(m.mainTexture));
            glUniform1i(glGetUniformLocation(litProgram_, "uLit"), m.shader == ShaderKind::Unlit ? 0 : 1);
            const bool projected = projects(m);
            glUniform1i(glGetUniformLocation(litProgram_, "uProjected"), projected ? 1 : 0);
            if (projected)
                glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uTexVP"), 1, GL_FALSE,
                                   static_cast<const RenderTexture&>(*m.mainTexture).viewProjection().m);
            if (it.mesh->doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            if (m.blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            auto count = static_cast<GLsizei>(j - i);
            // The part is cut to what was uploaded: with 36 indices, a part starting at 30 with 12
            // draws only 6. A rejected mesh has indexCount 0 and draws nothing.
            auto first = std::min<GLsizei>(static_cast<GLsizei>(it.part.indexStart), g.indexCount);
            auto n = std::min<GLsizei>(static_cast<GLsizei>(it.part.indexCount), g.indexCount - first);
            if (n <= 0) {
                i = j;
                continue;
            }
            glDrawElementsInstanced(g.mode, n, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                                    count);
            ++stats.drawCalls;
            if (g.mode == GL_TRIANGLES) stats.triangles += n / 3 * count;
            i = j;
        }
    };
    drawRun(opaque, 0, true);
    // drawLines and drawQuads use the same program without setting this, so a projected batch must
    // not leave it on.
    glUniform1i(glGetUniformLocation(litProgram_, "uProjected"), 0);
    if (cam.clearFlags == CameraClear::Skybox) {
        drawSky(world, cam, aspect);
        ++stats.drawCalls;
        glUseProgram(litProgram_);
    }
    // Lines are drawn with blending on but still write depth; transparent things and effects after
    // them do not, so they cannot hide each other.
    glEnable(GL_BLEND);
    drawLines(world, cam, stats);
    glUseProgram(litProgram_);
    glDepthMask(GL_FALSE);
    drawRun(transparent, opaque.size(), false);
    glUniform1i(glGetUniformLocation(litProgram_, "uProjected"), 0);
    // Comes after the transparent run, because it overwrites the instance buffer that run reads.
    drawEffects(world, cam, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Hands over the matrix this picture was drawn with; drawRun asks a render texture for
    // viewProjection when a material projects it.
    if (cam.targetTexture) cam.targetTexture->notifyDrawn(viewProj);
    cam.notifyRendered();
}

// Renders the depth of the casters as seen from the sun into the shadow map and leaves lightVP,
// texel and bias for drawCamera. Returns false, which turns shadows off for this frame, when the
// application draws none or when there is no active light or no perspective main camera.
bool ScenePass::drawShadows(World& world, const Frame& frame, RenderStats& stats) {
    const int quality = world.app().qualityLevel;
    if (!world.app().drawsShadows()) return false;
    auto* light = world.findObjectOfType<Light>();
    Camera* cam = Camera::main(world);
    if (!light || !light->isActiveAndEnabled() || !cam || cam->orthographic) return false;
    const int size = Application::shadowMapSize(quality);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (shadow_.size != size) {
        if (!shadow_.fbo) {
            glGenFramebuffers(1, &shadow_.fbo);
            glGenTextures(1, &shadow_.depth);
        }
        shadow_.size = size;
        glBindTexture(GL_TEXTURE_2D, shadow_.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes the sampler return the result of a depth comparison, so that linear filtering
        // works on lit and shaded results and not on depths.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour must both be turned off for
        // GL 3.3 to call the framebuffer complete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // A square around the point the camera looks at, seen along the sun. Its centre moves in
    // whole shadow-map texels so the shadow edges stand still while the camera moves.
    const float range = Application::shadowRange(quality);
    const float depthRange = 600;
    Transform& ct = cam->transform();
    Vec3 forward = ct.forward();
    Vec3 flat = Vec3{forward.x, 0, forward.z};
    // The centre lies 0.6 of the range ahead on the level, so more of the map falls in front of
    // the camera than behind it. With a range of 50 it is 30 ahead, and under a high sun the map
    // covers about 20 behind to 80 ahead. Looking straight up or down gives no level direction,
    // and the camera's own position is used.
    Vec3 focus = ct.position() + (flat.sqrLength() > 1e-6f ? flat.normalized() : Vec3{}) * (range * 0.6f);
    Vec3 sunDir = light->transform().forward();
    // lookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // sun uses z instead.
    Quat sunRot = Quat::lookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up());
    // A range of 64 and a map of 1024 give 128 / 1024 = 0.125 world units per texel; a local x of
    // 3.3 then snaps down to 3.25.
    const float texelWorld = 2 * range / static_cast<float>(size);
    Vec3 local = sunRot.inverse() * focus;
    local.x = std::floor(local.x / texelWorld) * texelWorld;
    local.y = std::floor(local.y / texelWorld) * texelWorld;
    // Backs off half the depth range, so the focus lies in the middle and casters up to about 300
    // units towards the sun are still caught.
    Vec3 eye = sunRot * local - sunDir * (depthRange * 0.5f);
    // The inverse gives sun space with +z ahead; the flip in z turns that into GL's view space,
    // which looks along -z.
    Mat4 view =
        Mat4::trs({}, Quat::identity(), {1, 1, -1}) * Mat4::trs(eye, sunRot, {1, 1, 1}).inverseAffine();
    Mat4 lightVP = Mat4::ortho(-range, range, -range, range, 0.5f, depthRange) * view;
    std::memcpy(shadow_.lightVP, lightVP.m, sizeof shadow_.lightVP);
    shadow_.texel = 1.0f / static_cast<float>(size);
    // One and a half texels in world units, as a share of the depth range: 0.125 * 1.5 / 600 is
    // about 0.0003.
    shadow_.bias = texelWorld * 1.5f / depthRange;

    Plane planes[6];
    frustumPlanes(lightVP, planes);
    std::vector<const Item*> casters;
    // Casters are picked by the sun's box and not by the camera's view, so things behind the
    // camera still throw shadows into it.
    for (auto& it : frame.items)
        if (it.castShadows && (cam->cullingMask & (1u << (it.layer & 31))) && visible(planes, it.bounds))
            casters.push_back(&it);
    // Depth needs no material, so batches go by mesh and part alone and can be larger than in
    // drawCamera.
    std::sort(casters.begin(), casters.end(), [](const Item* a, const Item* b) {
        if (a->mesh != b->mesh) return a->mesh->id() < b->mesh->id();
        return a->partIndex < b->partIndex;
    });
    instances_.resize(casters.size());
    for (size_t i = 0; i < casters.size(); ++i)
        std::memcpy(instances_[i].model, casters[i]->model.m, sizeof instances_[i].model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(std::max<size_t>(1, casters.size()) * sizeof(InstanceData)),
                 casters.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on slanted surfaces, to keep
    // surfaces from shading themselves.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "uLightVP"), 1, GL_FALSE, lightVP.m);
    size_t i = 0;
    while (i < casters.size()) {
        size_t j = i + 1;
        while (j < casters.size() && casters[j]->mesh == casters[i]->mesh &&
               casters[j]->partIndex == casters[i]->partIndex)
            ++j;
        const Item& it = *casters[i];
        GpuMesh& g = cache_.mesh(it.mesh, instanceBuffer_);
        auto first = std::min<GLsizei>(static_cast<GLsizei>(it.part.indexStart), g.indexCount);
        auto n = std::min<GLsizei>(static_cast<GLsizei>(it.part.indexCount), g.indexCount - first);
        if (n > 0 && g.mode == GL_TRIANGLES) {
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            pointInstanceAttributes(i * sizeof(InstanceData));
            glDrawElementsInstanced(g.mode, n, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                                    static_cast<GLsizei>(j - i));
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
            stats.triangles += n / 3 * static_cast<GLsizei>(j - i);
        }
        i = j;
    }
    stats.shadowCasters += static_cast<int>(casters.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    // draw asks for the bound framebuffer right after this call and takes it for the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

// Draws the first count entries of instances_ as copies of the unit quad, with one material. The
// lit program must be in use with its camera uniforms set, and culling is left off for drawCamera
// to restore.
void ScenePass::drawQuads(const Material& m, size_t count, RenderStats& stats) {
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances_.data(),
                 GL_STREAM_DRAW);
    GpuMesh& g = cache_.mesh(quad_, instanceBuffer_);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    pointInstanceAttributes(0);
    glBindTexture(GL_TEXTURE_2D, cache_.texture(m.mainTexture));
    glUniform1i(glGetUniformLocation(litProgram_, "uLit"), m.shader == ShaderKind::Unlit ? 0 : 1);
    glDisable(GL_CULL_FACE);
    if (m.blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += 2 * static_cast<int>(count);
    stats.particles += static_cast<int>(count);
}

// Draws skid marks, then particles, each object as one batch of quads through instances_.
// Particles are sorted far to near only within their own system; the systems follow each other in
// the order found.
void ScenePass::drawEffects(World& world, Camera& cam, RenderStats& stats) {
    auto layerShown = [&](const Component& c) {
        return (cam.cullingMask & (1u << (c.gameObject().layer & 31))) != 0;
    };
    const float reach = Application::drawDistance(world.app().qualityLevel);
    Vec3 eye = cam.transform().position();
    // Writes one quad whose matrix columns are the given axes and position, so the corner (0.5,
    // 0.5) lands at pos + c0 / 2 + c1 / 2. Emission is scaled by the tint's alpha so that a glow
    // fades with its quad.
    auto put = [&](size_t i, Vec3 c0, Vec3 c1, Vec3 c2, Vec3 pos, const Material& m, Color tint) {
        InstanceData& d = instances_[i];
        const float cols[16] = {c0.x, c0.y, c0.z, 0, c1.x,  c1.y,  c1.z,  0,
                                c2.x, c2.y, c2.z, 0, pos.x, pos.y, pos.z, 1};
        std::memcpy(d.model, cols, sizeof d.model);
        Color c = m.color(), e = m.emission();
        d.color[0] = c.r * tint.r, d.color[1] = c.g * tint.g, d.color[2] = c.b * tint.b,
        d.color[3] = c.a * tint.a;
        d.emission[0] = e.r * tint.a, d.emission[1] = e.g * tint.a, d.emission[2] = e.b * tint.a,
        d.emission[3] = 0;
        d.uvst[0] = 1, d.uvst[1] = 1, d.uvst[2] = 0, d.uvst[3] = 0;
    };
    for (auto* marks : world.findObjectsOfType<SkidMarks>()) {
        if (!marks->isActiveAndEnabled() || !marks->material || marks->segments().empty() ||
            !layerShown(*marks))
            continue;
        instances_.resize(marks->segments().size());
        size_t n = 0;
        for (const auto& s : marks->segments()) {
            Vec3 along = s.to - s.from;
            Vec3 mid = (s.from + s.to) * 0.5f;
            if ((mid - eye).sqrLength() > reach * reach) continue;
            // A segment from (0, 0, 0) to (0, 0, 2) with normal (0, 1, 0) and width 0.2 gives side
            // (0.2, 0, 0) and middle (0, 0, 1). The lift of 0.02 along the normal keeps the mark
            // from flickering against the surface below.
            Vec3 side = cross(s.normal, along).normalized() * s.width;
            put(n++, side, along, s.normal, mid + s.normal * 0.02f, *marks->material,
                {1, 1, 1, marks->opacity(s)});
        }
        drawQuads(*marks->material, n, stats);
    }
    if (!world.app().runsParticles()) return;
    // Taken from the camera, so that each particle's quad lies parallel to the screen.
    Vec3 right = cam.transform().right(), up = cam.transform().up(), fwd = cam.transform().forward();
    for (auto* ps : world.findObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !ps->material || ps->particles().empty() || !layerShown(*ps))
            continue;
        std::vector<const Particle*> order;
        order.reserve(ps->particles().size());
        for (const auto& p : ps->particles())
            if ((p.position - eye).sqrLength() < reach * reach) order.push_back(&p);
        std::sort(order.begin(), order.end(), [eye](const Particle* a, const Particle* b) {
            return (a->position - eye).sqrLength() > (b->position - eye).sqrLength();
        });
        instances_.resize(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            put(i, right * order[i]->size, up * order[i]->size, fwd, order[i]->position, *ps->material,
                order[i]->color);
        drawQuads(*ps->material, order.size(), stats);
    }
}

// Turns each line into a strip with two vertices per point, one to each side, and draws it in one
// call. The vertices are in world space already and no instances are involved.
void ScenePass::drawLines(World& world, Camera& cam, RenderStats& stats) {
    Vec3 eye = cam.transform().position();
    std::vector<Vertex> verts;
    for (auto* line : world.findObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
        if (!(cam.cullingMask & (1u << (line->gameObject().layer & 31)))) continue;
        Material* m = line->sharedMaterial();
        auto pts = line->worldPositions();
        float total = 0;
        for (size_t i = 1; i < pts.size(); ++i) total += distance(pts[i - 1], pts[i]);
        // With all points in one place there is nothing to draw, and t below would divide by zero.
        if (total <= 0) continue;
        verts.clear();
        float along = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            // The end points follow their one segment; a point between takes the direction from
            // its predecessor to its successor, so the strip bends evenly at corners.
            Vec3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
            if (i > 0 && i + 1 < pts.size()) dir = pts[i + 1] - pts[i - 1];
            if (i > 0) along += distance(pts[i - 1], pts[i]);
            float t = along / total;
            // Half the width, since it goes to both sides. Points at 0, 1 and 4 along a line give
            // the middle one t = 0.25; widths of 1 and 3 with a multiplier of 1 then make 1.5
            // there, so w is 0.75.
            float w = lerp(line->startWidth, line->endWidth, t) * line->widthMultiplier * 0.5f;
            // Faces the viewer: along the view direction for an orthographic camera (a top-down
            // map looks straight down everywhere), towards the eye otherwise.
            Vec3 toViewer = cam.orthographic ? -cam.transform().forward() : eye - pts[i];
            Vec3 side = cross(dir, toViewer).normalized() * w;
            float u = line->textureMode == LineTextureMode::Tile ? along : t;
            verts.push_back({pts[i] - side, {0, 1, 0}, {u, 0}});
            verts.push_back({pts[i] + side, {0, 1, 0}, {u, 1}});
        }
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        Mat4 id;
        // These attributes are disabled in lineVao_, so each vertex gets the constant values set
        // here. They are context state and stay until changed, so they are set again for each
        // line.
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttrib4f(3 + i, id.m[i * 4], id.m[i * 4 + 1], id.m[i * 4 + 2], id.m[i * 4 + 3]);
        Color c = m ? m->color() : Color::white();
        Color e = m ? m->emission() : Color::black();
        Color lc = line->startColor;
        glVertexAttrib4f(7, c.r * lc.r, c.g * lc.g, c.b * lc.b, c.a * lc.a);
        glVertexAttrib4f(8, e.r, e.g, e.b, 0);
        Vec2 s = m ? m->mainTextureScale : Vec2{1, 1}, o = m ? m->mainTextureOffset : Vec2{};
        glVertexAttrib4f(9, s.x, s.y, o.x, o.y);
        glUniform1i(glGetUniformLocation(litProgram_, "uLit"), 0);
        glBindTexture(GL_TEXTURE_2D, cache_.texture(m ? m->mainTexture : nullptr));
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(verts.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(verts.size()) - 2;
    }
    glEnable(GL_CULL_FACE);
}

}  // namespace eng
