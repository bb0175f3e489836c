#include "scenes/gameplay/pedestrians_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose_animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip_loader.h"
#include "game/audio/SoundManager.h"
#include "game/effects/vUseRootMotion.h"
#include "game/gameplay/GameManager.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

namespace {

using eng::Color;
using eng::Vec3;

void addQuad(eng::TriangleMesh& m, float x0, float z0, float x1, float z1) {
    m.append(eng::TriangleMesh::quad(std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1),
                                     0.05f));
}

const Color kShirts[] = {{0.85f, 0.22f, 0.20f, 1}, {0.20f, 0.45f, 0.85f, 1}, {0.95f, 0.75f, 0.20f, 1},
                         {0.25f, 0.65f, 0.35f, 1}, {0.60f, 0.30f, 0.70f, 1}, {0.95f, 0.95f, 0.92f, 1},
                         {0.95f, 0.50f, 0.15f, 1}, {0.20f, 0.70f, 0.75f, 1}, {0.90f, 0.45f, 0.60f, 1}};
const Color kTrousers[] = {{0.15f, 0.18f, 0.30f, 1},
                           {0.25f, 0.25f, 0.27f, 1},
                           {0.45f, 0.35f, 0.25f, 1},
                           {0.10f, 0.10f, 0.12f, 1},
                           {0.55f, 0.55f, 0.50f, 1}};
const Color kSkins[] = {
    {0.96f, 0.80f, 0.66f, 1}, {0.80f, 0.60f, 0.45f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.36f, 0.24f, 0.16f, 1}};
const Color kHair[] = {{0.12f, 0.08f, 0.05f, 1},
                       {0.35f, 0.22f, 0.10f, 1},
                       {0.85f, 0.70f, 0.40f, 1},
                       {0.55f, 0.55f, 0.55f, 1},
                       {0.05f, 0.05f, 0.05f, 1}};

template <size_t N>
Color pick(const Color (&palette)[N], int k) {
    return palette[static_cast<size_t>(k) % N];
}

eng::GameObject* part(eng::World& w, const char* name, eng::GameObject* parent, const eng::MeshRef& box,
                      Vec3 at, Vec3 size, const eng::MaterialRef& m) {
    auto* o = meshObject(w, name, parent, box, m, at);
    o->transform().setLocalScale(size);
    return o;
}

// A joint at `at` with a box hanging from it.
eng::GameObject* limb(eng::World& w, const char* name, eng::GameObject* parent, const eng::MeshRef& box,
                      Vec3 at, Vec3 size, const eng::MaterialRef& m) {
    auto* joint = w.createObject(name, parent);
    joint->transform().setLocalPosition(at);
    part(w, "Mesh", joint, box, {0, -size.y * 0.5f, 0}, size, m);
    return joint;
}

// A stride that surges a little at each step: a quarter of the cycle slower, a quarter faster.
eng::Animator::RootMotionClip strideClip(const char* state, float frequency, float speed) {
    eng::Animator::RootMotionClip clip;
    clip.state = state;
    clip.length = 1.0f / frequency;
    float d = speed * clip.length, l = clip.length;
    clip.keys = {{0, {}},
                 {l * 0.25f, {0, 0, d * 0.2f}},
                 {l * 0.5f, {0, 0, d * 0.5f}},
                 {l * 0.75f, {0, 0, d * 0.7f}},
                 {l, {0, 0, d}}};
    return clip;
}

}  // namespace

eng::NavMeshBuildSettings pedestrianNavigationSettings() {
    eng::NavMeshBuildSettings s;
    // 0.4 m cells: the 3 m pavements keep a 1.4 m walkway clear of the kerb and the posts, and
    // the city's mesh builds in about 45 ms (0.3 m cells take twice as long).
    s.cellSize = 0.4f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.3f;
    s.agentHeight = 1.8f;
    s.agentMaxClimb = 0.3f;
    s.regionMinSize = 3;
    s.regionMergeSize = 10;
    s.edgeMaxLength = 12;
    s.monotonePartition = true;  // built at the scene's start: the quick way
    return s;
}

PavementGeometry pavementGeometry(const City& c, const StreetDressing& dressing, float pavement) {
    PavementGeometry g;
    const float half = c.roadWidth * 0.5f;
    const int last = c.nodes - 1;
    for (int line = 0; line < c.nodes; ++line) {
        float at = c.origin + c.spacing * static_cast<float>(line);
        for (int seg = 0; seg < last; ++seg) {
            // From junction to junction; the outer ends reach round the city's corners.
            float a = c.origin + c.spacing * static_cast<float>(seg) + (seg == 0 ? -half - pavement : half);
            float b = c.origin + c.spacing * static_cast<float>(seg + 1) +
                      (seg + 1 == last ? half + pavement : -half);
            for (float side : {-1.0f, 1.0f}) {
                float inner = at + side * half, outer = at + side * (half + pavement);
                addQuad(g.walkable, inner, a, outer, b);  // along z
                addQuad(g.walkable, a, inner, b, outer);  // along x
            }
        }
    }
    // The crossings reach a little onto the pavements on both sides so the two join.
    for (const auto& [centre, size] : dressing.crossingAreas) {
        bool acrossZ = size.z > size.x;
        Vec3 s = acrossZ ? Vec3{size.x, 0, size.z + 1.2f} : Vec3{size.x + 1.2f, 0, size.z};
        addQuad(g.walkable, centre.x - s.x * 0.5f, centre.z - s.z * 0.5f, centre.x + s.x * 0.5f,
                centre.z + s.z * 0.5f);
    }
    for (Vec3 p : dressing.posts)
        g.blocked.append(eng::TriangleMesh::box({p.x, 1.5f, p.z}, {0.35f, 3, 0.35f}));
    return g;
}

eng::GameObject* buildWalker(eng::World& w, int index, const eng::MeshRef& box) {
    auto shirt = paint("WalkerShirt", pick(kShirts, index * 4 + 1));
    auto trousers = paint("WalkerTrousers", pick(kTrousers, index * 3 + 2));
    auto skin = paint("WalkerSkin", pick(kSkins, index * 7 + index / 4));
    auto hair = paint("WalkerHair", pick(kHair, index * 2 + index / 3));
    auto* o = w.createObject("Pedestrian" + std::to_string(index));
    o->tag = "Pedestrian";
    // The body tips over as a whole when a car knocks it down; the figure inside it bobs with
    // the stride.
    auto* body = w.createObject("Body", o);
    auto* figure = w.createObject("Figure", body);
    // Taller, shorter, broader: a crowd of different people from the same few boxes.
    float height = 0.92f + 0.04f * static_cast<float>(index % 4),
          build = 0.94f + 0.06f * static_cast<float>(index % 3);
    figure->transform().setLocalScale({build, height, build});
    auto* hipL = limb(w, "HipL", figure, box, {-0.12f, 0.86f, 0}, {0.17f, 0.84f, 0.2f}, trousers);
    auto* hipR = limb(w, "HipR", figure, box, {0.12f, 0.86f, 0}, {0.17f, 0.84f, 0.2f}, trousers);
    part(w, "Torso", figure, box, {0, 1.17f, 0}, {0.44f, 0.62f, 0.25f}, shirt);
    auto* shL = limb(w, "ShoulderL", figure, box, {-0.3f, 1.44f, 0}, {0.12f, 0.62f, 0.14f}, shirt);
    auto* shR = limb(w, "ShoulderR", figure, box, {0.3f, 1.44f, 0}, {0.12f, 0.62f, 0.14f}, shirt);
    part(w, "Head", figure, box, {0, 1.69f, 0}, {0.25f, 0.28f, 0.25f}, skin);
    part(w, "Hair", figure, box, {0, 1.85f, -0.02f}, {0.27f, 0.08f, 0.27f}, hair);

    auto* anim = o->addComponent<eng::Animator>();
    anim->addTransition({"*", "Down", "Down", true});
    anim->addTransition({"Down", "Idle", "Down", false});
    anim->addTransition({"*", "Run", "Run", true});
    anim->addTransition({"*", "Walk", "Walk", true});
    anim->addTransition({"Walk", "Idle", "Walk", false});
    anim->addTransition({"Run", "Idle", "Run", false});
    // The states carry the walker: a walk at about 1.35 m/s, a run at about 3.9 m/s, and a
    // knock-down that throws it 1.5 m back and leaves it lying there.
    anim->rootMotionClips.push_back(strideClip("Walk", 1.7f, 1.35f));
    anim->rootMotionClips.push_back(strideClip("Run", 2.7f, 3.9f));
    eng::Animator::RootMotionClip fall;
    fall.state = "Down";
    fall.loop = false;
    fall.length = 0.6f;
    fall.keys = {{0, {}}, {0.15f, {0, 0, -0.7f}}, {0.35f, {0, 0, -1.3f}}, {0.6f, {0, 0, -1.5f}}};
    anim->rootMotionClips.push_back(fall);
    anim->speed = 0.88f + 0.05f * static_cast<float>(index % 5);  // some stroll, some hurry
    for (const char* state : {"Walk", "Run", "Down"}) {
        auto* rm = o->addComponent<vUseRootMotion>();
        rm->state = state;
        rm->animator = anim;
    }

    constexpr float kPi = eng::kPi;
    auto* pose = o->addComponent<eng::PoseAnimator>();
    pose->animator = anim;
    pose->body = figure;
    pose->limbs = {{hipL, 0, 1}, {hipR, kPi, 1}, {shL, kPi, 0.8f}, {shR, 0, 0.8f}};
    pose->poses = {{"Walk", 24, 1.7f, {}, 0.03f},
                   {"Run", 46, 2.7f, {0, 0, -12, -12}, 0.07f},
                   {"Down", 0, 0, {-15, 10, -150, -165}, 0}};
    auto* walker = o->addComponent<eng::Pedestrian>();
    walker->animator = anim;
    walker->figure = body;
    return o;
}

eng::PedestrianCrowd* buildPedestrians(eng::World& w, const City& city, const StreetDressing& dressing,
                                       float pavement) {
    auto* o = w.createObject("Pedestrians");
    auto* crowd = o->addComponent<eng::PedestrianCrowd>();
    auto geometry = std::make_shared<PavementGeometry>(pavementGeometry(city, dressing, pavement));
    // The same city gives the same mesh: a hash of its triangles names it.
    uint64_t key = 1469598103934665603ull;
    for (const eng::TriangleMesh* m : {&geometry->walkable, &geometry->blocked})
        for (Vec3 v : m->vertices)
            for (float f : {v.x, v.y, v.z})
                key = (key ^ static_cast<uint64_t>(std::lround(f * 100))) * 1099511628211ull;
    crowd->navMeshKey = key;
    crowd->buildNavMesh = [geometry](eng::NavMesh& mesh) {
        return mesh.build(geometry->walkable, geometry->blocked, pedestrianNavigationSettings());
    };
    // One unit box for every part of every walker, so the renderer draws them all as one batch.
    crowd->makeWalker = [box = eng::Mesh::box()](eng::World& world, int index) {
        return buildWalker(world, index, box);
    };
    // A thump and an "oof" when a car knocks someone over, fainter the farther from the player.
    auto* bump = o->addComponent<eng::AudioSource>();
    bump->clip = eng::loadClip(w, "audio/walker_bump.wav");
    eng::Ref<eng::AudioSource> bumpRef(bump);
    eng::Ref<eng::PedestrianCrowd> crowdRef(crowd);
    crowd->onKnockedDown = [bumpRef, crowdRef](eng::Pedestrian& walker) {
        eng::AudioSource* source = bumpRef.get();
        eng::GameObject* focus = crowdRef ? crowdRef->focus.get() : nullptr;
        if (!source || !source->clip) return;
        float d = focus ? eng::distance(focus->transform().position(), walker.transform().position()) : 0.0f;
        float sfx = SoundManager::Instance && SoundManager::Instance->SFXSource
                        ? SoundManager::Instance->SFXSource->volume
                        : 1.0f;
        float near = std::clamp(1.0f - d / 40.0f, 0.0f, 1.0f);
        if (near * sfx > 0) source->playOneShot(source->clip, near * sfx);
    };
    crowd->followFocus = [] {
        GameManager* gm = GameManager::Instance;
        return gm ? gm->CurrentPlayer.get() : nullptr;
    };
    return crowd;
}

}  // namespace gameplay_scene
