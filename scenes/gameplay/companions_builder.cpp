/*
 * Builds a walking character and a dog from boxes in code and wires both for movement. Parts that
 * swing hang from joint objects. An Animator holds the states, and a PoseAnimator uses it to pose
 * the joints, so state names, pose names and limb order have to agree. The character's parts go
 * onto an object the caller supplies, while the dog is created here, along with the ball template
 * if that is not registered yet.
 */
#include "scenes/gameplay/companions_builder.h"

#include "engine/animation/pose_animator.h"
#include "engine/audio/clip_loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/companions/DogId.h"
#include "game/companions/dogController.h"
#include "game/effects/MotionEffects.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

namespace {

using eng::Color;
using eng::Vec3;
constexpr float kPi = eng::kPi;

// A joint at `at` with a box hanging from it (its top at the joint).
eng::GameObject* limb(eng::World& w, const char* name, eng::GameObject* parent, Vec3 at, Vec3 size,
                      const eng::MaterialRef& m) {
    auto* joint = w.createObject(name, parent);
    joint->transform().setLocalPosition(at);
    // Moving the mesh rather than the joint keeps the pivot at the top end, so turning the joint
    // swings the limb like a hip or shoulder. A 0.8 high leg is shifted by -0.4 and spans 0 to
    // -0.8 below its joint.
    meshObject(w, "Mesh", joint, eng::Mesh::box(size), m, {0, -size.y * 0.5f, 0});
    return joint;
}

// Parameter names are passed in because the character and the dog use different ones, but the
// state names are fixed here and repeated in both pose lists, so rename them together.
void moveStates(eng::Animator& a, const char* walk, const char* run) {
    a.addTransition({"*", "Run", run, true});
    a.addTransition({"*", "Walk", walk, true});
    a.addTransition({"Walk", "Idle", walk, false});
    a.addTransition({"Run", "Idle", run, false});
}

}  // namespace

// The meshes go under a "Figure" child while the animators sit on the character itself, so the
// PoseAnimator gets a body to move that is separate from the character's own transform.
eng::Animator* buildCharacterFigure(eng::World& w, eng::GameObject* c, const FigureColors& col) {
    auto skin = paint("Skin", col.skin), shirt = paint("Shirt", col.shirt),
         pants = paint("Trousers", col.pants);
    auto shoes = paint("Shoes", {0.12f, 0.1f, 0.1f, 1}), hair = paint("Hair", {0.22f, 0.14f, 0.08f, 1});
    auto* body = w.createObject("Figure", c);
    auto* hipL = limb(w, "HipL", body, {-0.12f, 0.86f, 0}, {0.17f, 0.8f, 0.2f}, pants);
    auto* hipR = limb(w, "HipR", body, {0.12f, 0.86f, 0}, {0.17f, 0.8f, 0.2f}, pants);
    // Shoes are children of the hips, so they swing with the legs. The sole lands on the
    // character's origin: 0.86 - 0.81 - 0.05 = 0.
    for (auto* hip : {hipL, hipR})
        meshObject(w, "Shoe", hip, eng::Mesh::box({0.18f, 0.1f, 0.3f}), shoes, {0, -0.81f, 0.04f});
    // Heights are stacked by hand: the torso spans 0.86 to 1.48, the neck 1.48 to 1.58 and the
    // head 1.58 to 1.86. Changing one means moving those above it.
    meshObject(w, "Torso", body, eng::Mesh::taperedBox({0.42f, 0.62f, 0.24f}, {0.5f, 0.28f}), shirt,
               {0, 1.17f, 0});
    auto* shL = limb(w, "ShoulderL", body, {-0.31f, 1.44f, 0}, {0.13f, 0.6f, 0.15f}, shirt);
    auto* shR = limb(w, "ShoulderR", body, {0.31f, 1.44f, 0}, {0.13f, 0.6f, 0.15f}, shirt);
    for (auto* sh : {shL, shR})
        meshObject(w, "Hand", sh, eng::Mesh::box({0.11f, 0.12f, 0.12f}), skin, {0, -0.66f, 0});
    meshObject(w, "Neck", body, eng::Mesh::box({0.12f, 0.1f, 0.12f}), skin, {0, 1.53f, 0});
    meshObject(w, "Head", body, eng::Mesh::box({0.26f, 0.28f, 0.26f}), skin, {0, 1.72f, 0});
    meshObject(w, "Hair", body, eng::Mesh::box({0.28f, 0.09f, 0.28f}), hair, {0, 1.88f, -0.01f});
    meshObject(w, "HairBack", body, eng::Mesh::box({0.28f, 0.16f, 0.06f}), hair, {0, 1.78f, -0.13f});

    auto* anim = c->addComponent<eng::Animator>();
    anim->addTransition({"*", "BallThrow", "BallThrow", true, true});
    anim->addTransition({"BallThrow", "Idle", "", true, false, 0.6f});
    // Jump is entered from these three states and not from "*", so leaving the ground during a
    // throw does not itself switch to Jump.
    anim->addTransition({"Idle", "Jump", "Grounded", false});
    anim->addTransition({"Walk", "Jump", "Grounded", false});
    anim->addTransition({"Run", "Jump", "Grounded", false});
    anim->addTransition({"Jump", "Idle", "Grounded", true});
    moveStates(*anim, "Walk", "Run");
    auto* pose = c->addComponent<eng::PoseAnimator>();
    pose->animator = anim;
    pose->body = body;
    // Opposite arm and leg share a phase, as in a natural stride. The per-limb angles in the poses
    // below follow this order, so -160 in BallThrow belongs to the right shoulder.
    pose->limbs = {{hipL, 0, 1}, {hipR, kPi, 1}, {shL, kPi, 0.8f}, {shR, 0, 0.8f}};
    pose->poses = {{"Walk", 26, 1.7f, {}, 0.03f},
                   {"Run", 48, 2.7f, {0, 0, -10, -10}, 0.07f},
                   {"Jump", 0, 0, {-40, 25, -150, -150}, 0},
                   {"BallThrow", 0, 0, {10, -10, 0, -160}, 0}};
    return anim;
}

eng::GameObject* buildDog(eng::World& w, eng::GameObject* player, eng::Animator* playerAnim) {
    if (!w.templates().find("Ball")) {
        // The builder captures nothing and uses the world it is handed, so it does not depend on
        // this call's locals.
        w.templates().add("Ball", [](eng::World& world) {
            auto* b = meshObject(world, "Ball", nullptr, eng::Mesh::sphere(0.17f, 6, 10),
                                 paint("BallPaint", {0.85f, 0.95f, 0.2f, 1}, {0.12f, 0.14f, 0.02f, 1}));
            // Same radius as the mesh above; change both together or the ball will sink or float.
            b->addComponent<eng::SphereCollider>()->radius = 0.17f;
            auto* body = b->addComponent<eng::Rigidbody>();
            body->setMass(1);
            body->setDrag(0.4f);
            body->setAngularDrag(0.5f);
            b->addComponent<ChangeColor>()->renderer = b->getComponent<eng::MeshRenderer>();
            return b;
        });
    }
    auto fur = paint("Fur", {0.80f, 0.56f, 0.30f, 1}), dark = paint("FurDark", {0.45f, 0.28f, 0.14f, 1});
    auto black = paint("Nose", {0.05f, 0.05f, 0.05f, 1}), light = paint("FurLight", {0.95f, 0.88f, 0.75f, 1});
    auto* dog = w.createObject("Dog");
    dog->addComponent<DogId>();
    // The dog's origin floats where the follow point is (1 m up); the model stands below it.
    auto* model = w.createObject("Model", dog);
    model->transform().setLocalPosition({0, -1, 0});
    meshObject(w, "Body", model, eng::Mesh::taperedBox({0.32f, 0.3f, 0.72f}, {0.28f, 0.66f}), fur,
               {0, 0.5f, 0});
    meshObject(w, "Chest", model, eng::Mesh::box({0.24f, 0.22f, 0.1f}), light, {0, 0.46f, 0.34f});
    auto* head = w.createObject("Head", model);
    head->transform().setLocalPosition({0, 0.72f, 0.42f});
    meshObject(w, "Skull", head, eng::Mesh::box({0.26f, 0.24f, 0.26f}), fur);
    meshObject(w, "Snout", head, eng::Mesh::box({0.15f, 0.12f, 0.17f}), light, {0, -0.05f, 0.2f});
    meshObject(w, "Nose", head, eng::Mesh::box({0.07f, 0.05f, 0.04f}), black, {0, -0.01f, 0.29f});
    for (float x : {-0.09f, 0.09f}) {
        meshObject(w, "Ear", head, eng::Mesh::box({0.07f, 0.13f, 0.05f}), dark, {x, 0.15f, -0.04f});
        // The eyes sit at 0.8 of the ear spacing, 0.072 from the middle, and at z 0.13, the
        // skull's front face, so half their depth shows.
        meshObject(w, "Eye", head, eng::Mesh::box({0.04f, 0.04f, 0.02f}), black, {x * 0.8f, 0.05f, 0.13f});
    }
    std::vector<eng::PoseAnimator::Limb> legs;
    // Legs are built front left, front right, rear left, rear right, so these phases move diagonal
    // pairs together. The colour test k % 3 == 0 picks legs 0 and 3, one such pair.
    float phase[4] = {0, kPi, kPi, 0};
    int k = 0;
    for (float z : {0.25f, -0.25f})
        for (float x : {-0.1f, 0.1f}) {
            auto* leg = limb(w, "Leg", model, {x, 0.4f, z}, {0.09f, 0.4f, 0.09f}, k % 3 == 0 ? fur : dark);
            legs.push_back({leg, phase[k++], 1});
        }
    auto* tail = limb(w, "Tail", model, {0, 0.6f, -0.35f}, {0.06f, 0.3f, 0.06f}, dark);
    // A limb hangs down by default; 140 degrees takes it past horizontal, leaving the tip about
    // 0.23 above the joint.
    tail->transform().setLocalEulerAngles({-140, 0, 0});
    // The tail must stay the fifth limb, because the Idle pose addresses it by position with its
    // fifth value, 22.
    legs.push_back({tail, 0, 1.2f, {0, 0, 1}});

    auto* anim = dog->addComponent<eng::Animator>();
    moveStates(*anim, "IsWalking", "IsRunning");
    auto* pose = dog->addComponent<eng::PoseAnimator>();
    pose->animator = anim;
    pose->body = model;
    pose->limbs = legs;
    pose->poses = {{"Idle", 0, 1.5f, {}, 0, {0, 0, 0, 0, 22}},  // only the tail wags
                   {"Walk", 28, 2.4f, {}, 0.02f},
                   {"Run", 48, 3.8f, {}, 0.06f}};

    auto* bark = dog->addComponent<eng::AudioSource>();
    bark->clip = eng::loadClip(w, "audio/dog_bark.wav");
    auto* c = dog->addComponent<dogController>();
    c->player = player;
    c->playerAnim = playerAnim;
    c->dogAnimator = anim;
    c->dogSound = bark;
    // Without a player the dog stays where it was created. Otherwise it starts about 2.8 m away
    // diagonally, and the 1 m lift cancels the model's drop, putting the paws level with the
    // player's origin.
    if (player) {
        eng::Transform& p = player->transform();
        dog->transform().setPosition(p.position() + p.forward() * 2.0f + p.right() * 2.0f + Vec3{0, 1, 0});
    }
    return dog;
}

}  // namespace gameplay_scene
