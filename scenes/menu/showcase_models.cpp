// The garage showcase: a turning platform under lights, the camera, and the car and driver
// models built from boxes, cylinders and spheres.
#include <map>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "game/camera/ShowcaseCameras.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/CarParts.h"
#include "game/garage/SmokePreview.h"
#include "game/garage/TargetChanger.h"
#include "game/menu/MenuManager.h"
#include "scenes/gameplay/car_builder.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_helpers.h"
#include "scenes/menu/menu_scene.h"

namespace scenes::menu {
namespace {

using eng::Color;
using eng::Vec3;

// Creates the showcase's mesh objects and keeps the meshes it has made, so equal shapes share one
// mesh across all cars, drivers and platforms. Materials are not cached. It is needed only during
// the build, since the renderers hold their own references to what they use.
class Builder {
  public:
    explicit Builder(eng::World& w) : w_(w) {}

    // Returns a new material on each call. Parts given the same returned reference share one
    // material, while two calls with equal colours stay independent. The emission colour is set
    // only if its red, green and blue add up to more than zero; its alpha plays no part, so the
    // default means no glow.
    eng::MaterialRef paint(Color c, Color emission = {0, 0, 0, 1}) {
        auto m = std::make_shared<eng::Material>("Paint");
        m->setColor(c);
        if (emission.r + emission.g + emission.b > 0) m->setColor("_EmissionColor", emission);
        return m;
    }

    // Position, angles and scale are all local to the parent. The other shape helpers and the
    // direct callers end up here, so each visible piece gets its renderer in the same way.
    eng::GameObject* part(eng::GameObject* parent, const std::string& name, eng::MeshRef mesh,
                          eng::MaterialRef mat, Vec3 pos, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
        eng::GameObject* o = w_.createObject(name, parent);
        o->transform().setLocalPosition(pos);
        o->transform().setLocalEulerAngles(euler);
        o->transform().setLocalScale(scale);
        auto* r = o->addComponent<eng::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->setSharedMaterial(std::move(mat));
        return o;
    }

    // Stretches the shared unit cube to the wanted size through the object's scale. A child of
    // such a box would inherit that stretch, which is why detail pieces are attached to the root
    // instead.
    eng::GameObject* box(eng::GameObject* parent, const std::string& name, Vec3 size, eng::MaterialRef mat,
                         Vec3 pos, Vec3 euler = {}) {
        return part(parent, name, unitBox(), std::move(mat), pos, euler, size);
    }

    eng::MeshRef unitBox() {
        if (!box_) box_ = eng::Mesh::box({1, 1, 1});
        return box_;
    }
    // The key is the exact pair of radius and height. Every driver's neck asks for 0.07 by 0.12,
    // so the mesh is made for the first driver and reused for the rest.
    eng::MeshRef cylinder(float r, float h) {
        auto key = std::make_pair(r, h);
        auto it = cylinders_.find(key);
        if (it != cylinders_.end()) return it->second;
        return cylinders_[key] = eng::Mesh::cylinder(r, h, 28);
    }
    eng::MeshRef sphere(float r) {
        auto it = spheres_.find(r);
        if (it != spheres_.end()) return it->second;
        return spheres_[r] = eng::Mesh::sphere(r, 14, 24);
    }

    eng::World& world() { return w_; }

  private:
    eng::World& w_;
    eng::MeshRef box_;
    std::map<std::pair<float, float>, eng::MeshRef> cylinders_;
    std::map<float, eng::MeshRef> spheres_;
};

// Proportions of each kind of car, in metres; the car faces +Z.
struct CarShape {
    // In all three dimensions x is the width, y the height and z the length.
    Vec3 body;     // lower body
    Vec3 cabin;    // glass house
    // Negative values move the cabin towards the rear, positive ones towards the front, as on the
    // pickup, where it makes room for the bed.
    float cabinZ;  // cabin offset along the car
    float wheelRadius;
    float clearance;  // gap under the body
    bool spoiler = false;
    bool bed = false;  // open cargo bed behind the cabin
    bool scoop = false;
};

// Rows are filled by position, so the trailing flags follow the order spoiler, bed, scoop: the
// pickup's "false, true" means no spoiler but a bed. A style that matches none of the names, or an
// empty one, gets the sedan.
CarShape shapeOf(const std::string& style) {
    if (style == "hatch") return {{1.75f, 0.62f, 3.7f}, {1.6f, 0.62f, 2.1f}, -0.35f, 0.34f, 0.22f};
    if (style == "suv") return {{2.0f, 0.9f, 4.6f}, {1.86f, 0.78f, 3.0f}, -0.45f, 0.46f, 0.34f};
    if (style == "pickup")
        return {{2.0f, 0.8f, 5.2f}, {1.86f, 0.74f, 1.7f}, 0.55f, 0.46f, 0.36f, false, true};
    if (style == "muscle")
        return {{2.0f, 0.62f, 4.9f}, {1.62f, 0.5f, 2.0f}, -0.55f, 0.38f, 0.18f, false, false, true};
    if (style == "sports") return {{1.96f, 0.46f, 4.4f}, {1.46f, 0.42f, 1.8f}, -0.45f, 0.36f, 0.14f, true};
    if (style == "van") return {{2.0f, 1.05f, 5.0f}, {1.94f, 0.9f, 3.9f}, -0.4f, 0.38f, 0.24f};
    return {{1.9f, 0.56f, 4.6f}, {1.66f, 0.56f, 2.4f}, -0.25f, 0.36f, 0.2f};  // sedan
}

// Builds one car from its style's proportions, stacking upwards from the ground at y = 0 in the
// root's space, and returns the root. The index becomes the CarNumber, so it must be the car's
// position in the data. All pieces hang under the root, so switching it off hides the whole car.
eng::GameObject* buildCar(Builder& b, eng::GameObject* parent, const CarData& car, int index) {
    const CarShape s = shapeOf(car.style);
    eng::GameObject* root = b.world().createObject("Car" + std::to_string(index) + "_" + car.name, parent);
    root->transform().setLocalEulerAngles({0, 215, 0});  // front three-quarter view
    auto body = b.paint(car.body);
    auto trim = b.paint(car.trim);
    auto glass = b.paint({0.12f, 0.17f, 0.25f, 1});
    auto tyre = b.paint({0.07f, 0.07f, 0.08f, 1});
    auto rim = b.paint({0.78f, 0.8f, 0.84f, 1});
    auto head = b.paint({1, 0.97f, 0.85f, 1}, {1.6f, 1.5f, 1.2f, 1});
    auto tail = b.paint({0.9f, 0.08f, 0.06f, 1}, {1.4f, 0.1f, 0.05f, 1});

    // The showcase car takes the garage's choices like the drivable car of the same number.
    auto* parts = root->addComponent<CarParts>();
    parts->CarNumber = index;
    // Passes the object through after adding its renderer to CarMat. A body-coloured piece wrapped
    // in this call joins the list in build order: body, roof, pillars, then the mirrors.
    auto painted = [parts](eng::GameObject* o) {
        parts->CarMat.push_back(o->getComponent<eng::MeshRenderer>());
        return o;
    };

    // Boxes are centred on their position, so half the height is added to the gap below. For the
    // sedan this gives 0.2 + 0.28 = 0.48, and the body's top, used as the base for the cabin, is
    // at 0.76.
    const float bodyY = s.clearance + s.body.y * 0.5f;
    painted(b.box(root, "Body", s.body, body, {0, bodyY, 0}));
    const float top = s.clearance + s.body.y;
    // The glass house with a body-coloured roof on top.
    b.box(root, "Cabin", {s.cabin.x, s.cabin.y, s.cabin.z}, glass, {0, top + s.cabin.y * 0.5f, s.cabinZ});
    // The roof sinks 0.02 into the glass and is 0.04 wider, so no two faces coincide. On the sedan
    // the glass ends at 1.32 and the roof runs from 1.30 to 1.38.
    painted(b.box(root, "Roof", {s.cabin.x + 0.04f, 0.08f, s.cabin.z * 0.92f}, body,
                  {0, top + s.cabin.y + 0.02f, s.cabinZ}));
    // Pillars between the windows give the cabin its shape.
    painted(b.box(root, "Pillars", {s.cabin.x + 0.02f, s.cabin.y, 0.12f}, body,
                  {0, top + s.cabin.y * 0.5f, s.cabinZ}));

    const float halfL = s.body.z * 0.5f, halfW = s.body.x * 0.5f;
    b.box(root, "FrontBumper", {s.body.x + 0.04f, 0.2f, 0.16f}, trim, {0, s.clearance + 0.1f, halfL + 0.04f});
    b.box(root, "RearBumper", {s.body.x + 0.04f, 0.2f, 0.16f}, trim, {0, s.clearance + 0.1f, -halfL - 0.04f});
    b.box(root, "Grille", {s.body.x * 0.5f, s.body.y * 0.35f, 0.05f}, trim,
          {0, bodyY + 0.04f, halfL + 0.01f});
    // Runs twice, for side -1 and +1, to mirror the pieces across the car. On the sedan the
    // headlights are centred at 0.95 - 0.28 = 0.67 to either side.
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (halfW - 0.28f);
        b.box(root, side < 0 ? "HeadlightL" : "HeadlightR", {0.38f, 0.14f, 0.06f}, head,
              {x, bodyY + 0.1f, halfL + 0.02f});
        // Mirrors.
        painted(b.box(root, side < 0 ? "MirrorL" : "MirrorR", {0.2f, 0.1f, 0.14f}, body,
                      {static_cast<float>(side) * (s.cabin.x * 0.5f + 0.1f), top + 0.08f,
                       s.cabinZ + s.cabin.z * 0.5f - 0.1f}));
    }

    // Both rear lamps are one renderer, so the trail-light colour reaches the pair.
    const float lampX = halfW - 0.28f;
    // The two lamps are merged into one mesh, offset to both sides by the same distance as the
    // headlights, and the object itself stays on the centre line.
    eng::GameObject* taillights = b.part(
        root, "Taillights",
        gameplay_scene::meshPair(*eng::Mesh::box({0.38f, 0.14f, 0.06f}), {-lampX, 0, 0}, {lampX, 0, 0}), tail,
        {0, bodyY + 0.1f, -halfL - 0.02f});
    parts->LightColor = taillights->getComponent<eng::MeshRenderer>();
    parts->num = 0;

    // Wheels in arches of the trim colour: anchors holding the garage's wheel models, scaled
    // to the car's wheel size (the models are made for a 0.36 m wheel).
    const float wheelZ = halfL - s.wheelRadius - 0.35f;
    // Pointers to the handles in CarParts let the loop fill each one. The order has to agree with
    // the tests on i below: even numbers are left, and the first two are front.
    eng::Ref<eng::GameObject>* anchors[4] = {&parts->FL, &parts->FR, &parts->RL, &parts->RR};
    const char* anchorNames[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float z = i < 2 ? wheelZ : -wheelZ;
        const std::string n = std::string(i < 2 ? "Front" : "Rear") + (i % 2 == 0 ? "Left" : "Right");
        b.box(root, "Arch" + n, {0.3f, s.wheelRadius * 1.1f, s.wheelRadius * 2.4f}, trim,
              {side * (halfW - 0.12f), s.wheelRadius + 0.02f, z});
        // The wheel stands out of its arch so its rim shows.
        const float x = side * (halfW - 0.04f);
        // The anchor sits one wheel radius above the ground, so the tyre just touches it. The
        // garage finds the wheel position through this object, whatever model hangs from it.
        eng::GameObject* anchor = b.world().createObject(anchorNames[i], root);
        anchor->transform().setLocalPosition({x, s.wheelRadius, z});
        // For the suv this is 0.46 / 0.36, about 1.28, and for the hatch about 0.94. The scale
        // goes on the anchor, so a wheel model made for 0.36 fits without changes of its own.
        const float k = s.wheelRadius / 0.36f;
        anchor->transform().setLocalScale({k, k, k});
        *anchors[i] = anchor;
        // The template is registered by buildShowcase before any car is built. If the instance
        // still comes back null, the branch below puts plain cylinders in its place.
        if (eng::GameObject* wheel = b.world().instantiate("Wheels/Wheel0")) {
            wheel->transform().setParent(&anchor->transform(), false);
            // Wheels on the positive side are mirrored along x, so the face that points outwards
            // on the left does so on the right too.
            if (x > 0) wheel->transform().setLocalScale({-1, 1, 1});
        } else {
            // Turning by 90 degrees about z lays the cylinder's axis across the car. The rim is a
            // child and inherits that turn; being 0.32 long against the tyre's 0.3, it shows 0.01
            // beyond each face.
            eng::GameObject* w = b.part(anchor, "Wheel" + n, b.cylinder(0.36f, 0.3f), tyre, {}, {0, 0, 90});
            b.part(w, "Rim", b.cylinder(0.22f, 0.32f), rim, {0, 0, 0});
        }
    }

    // The rear number plate, between the tail lights.
    b.box(root, "Plate", {0.5f, 0.13f, 0.04f}, b.paint({0.95f, 0.93f, 0.78f, 1}),
          {0, bodyY + 0.02f, -halfL - 0.03f});
    // The points the garage's part views look at.
    auto lookPoint = [&](const char* name, Vec3 at) {
        // Each point is an empty child of the car carrying a TargetValues, so it turns with the
        // platform and stays on its part.
        eng::GameObject* o = b.world().createObject(name, root);
        o->transform().setLocalPosition(at);
        o->addComponent<TargetValues>();
    };
    // Matches the front left wheel's anchor, so the view is centred on the hub. The headlight
    // point below also takes the left side.
    lookPoint("LookTyre", {-(halfW - 0.04f), s.wheelRadius, wheelZ});
    lookPoint("LookHeadlight", {-(halfW - 0.28f), bodyY + 0.1f, halfL});
    lookPoint("LookSpoiler", {0, top + 0.2f, -halfL + 0.3f});
    lookPoint("LookPlate", {0, bodyY + 0.02f, -halfL - 0.05f});
    lookPoint("LookCar", {0, 0.7f, 0});

    // A burnout puff at the rear tyres previews the tyre-smoke colour in the garage.
    auto* puff = root->addComponent<SmokePreview>();
    // One emitter per rear wheel, level with the rear axle; the sign of side places it and also
    // turns its sideways drift outwards.
    for (int side = -1; side <= 1; side += 2) {
        eng::GameObject* at = b.world().createObject(side < 0 ? "PreviewSmokeL" : "PreviewSmokeR", root);
        // Just outside the tyre's face, where a burnout billows out sideways and back.
        at->transform().setLocalPosition({static_cast<float>(side) * (halfW + 0.15f), 0.2f, -wheelZ});
        auto* ps = at->addComponent<eng::ParticleSystem>();
        ps->rate = 45;
        ps->lifetime = 1.6f;
        ps->startSpeed = 2.2f;
        ps->direction = {static_cast<float>(side) * 0.6f, 0.5f, -0.8f};
        // The direction is meant in the emitter's own frame. The car stands turned by 215 degrees
        // on a moving turntable, so a world direction would not keep pointing to its rear.
        ps->localDirection = true;
        ps->spread = 0.6f;
        ps->emitRadius = 0.2f;
        ps->gravity = {0, 0.45f, 0};
        ps->startSize = 0.6f;
        ps->endSize = 2.6f;
        puff->emitters.push_back(ps);
    }

    // The spoiler models of the garage's spoiler catalog, hidden until chosen.
    const char* spoilers[4] = {"Lip", "Duck", "Wing", "GT"};
    // The position in this list is the position in Spoliers, so the order must follow the catalog.
    // Blade heights above the body are 0.10, 0.18, 0.26 and 0.34.
    for (int i = 0; i < 4; ++i) {
        const float h = 0.1f + 0.08f * static_cast<float>(i);
        eng::GameObject* spoiler = b.world().createObject(std::string("Spoiler") + spoilers[i], root);
        // The blade gets a material of its own although the colour is the trim's, so a change to
        // it leaves the bumpers, grille and arches alone.
        b.box(spoiler, "Blade", {s.body.x * 0.9f, 0.06f, 0.35f + 0.03f * static_cast<float>(i)},
              b.paint(car.trim), {0, top + h, -halfL + 0.3f});
        // Only the two highest blades stand on posts. A post is h tall and centred at half of h,
        // so it reaches from the body's top to the middle of the blade.
        if (i >= 2)
            for (int side = -1; side <= 1; side += 2)
                b.box(spoiler, "Post", {0.08f, h, 0.12f}, trim,
                      {static_cast<float>(side) * s.body.x * 0.3f, top + h * 0.5f, -halfL + 0.3f});
        spoiler->setActive(false);
        parts->Spoliers.push_back(spoiler);
    }
    (void)s.spoiler;

    // The neon underglow, off until a neon colour is chosen.
    eng::GameObject* neon = b.box(root, "Neon", {s.body.x * 0.92f, 0.03f, s.body.z * 0.85f},
                                  b.paint({0.1f, 0.4f, 1, 1}, {0.1f, 0.4f, 1, 1}), {0, 0.05f, 0});
    neon->setActive(false);
    parts->Neo = neon;
    // Takes the material from the renderer itself, so the entry in MatNeo is the one the underglow
    // is drawn with.
    parts->MatNeo = {neon->getComponent<eng::MeshRenderer>()->sharedMaterials[0]};
    if (s.bed) {
        // The bed starts just behind the cabin and runs to the rear end. For the pickup bedZ is
        // 0.55 - 0.85 - 0.05 = -0.35 and the length -0.35 + 2.6 = 2.25, so the walls end exactly
        // at -2.6, the body's rear.
        const float bedZ = s.cabinZ - s.cabin.z * 0.5f - 0.05f;
        const float bedLen = bedZ + halfL;
        for (int side = -1; side <= 1; side += 2)
            b.box(root, "BedWall", {0.1f, 0.35f, bedLen}, body,
                  {static_cast<float>(side) * (halfW - 0.05f), top + 0.17f, bedZ - bedLen * 0.5f});
        b.box(root, "Tailgate", {s.body.x, 0.35f, 0.1f}, body, {0, top + 0.17f, -halfL + 0.05f});
    }
    if (s.scoop) {
        b.box(root, "HoodScoop", {0.6f, 0.14f, 0.8f}, trim, {0, top + 0.07f, halfL * 0.45f});
        // A stripe 0.01 thick raised by 0.005 rests on the body instead of sharing its surface.
        // Centred at -0.2 and 0.2 and 0.22 wide, the pair leaves a gap of 0.18 down the middle.
        b.box(root, "StripeA", {0.22f, 0.01f, s.body.z * 0.98f}, b.paint({0.95f, 0.95f, 0.95f, 1}),
              {-0.2f, top + 0.005f, 0});
        b.box(root, "StripeB", {0.22f, 0.01f, s.body.z * 0.98f}, b.paint({0.95f, 0.95f, 0.95f, 1}),
              {0.2f, top + 0.005f, 0});
    }
    return root;
}

// Builds a standing figure from the ground up and returns its root. The build changes only widths
// and sideways offsets, never heights, so all drivers are equally tall; a build other than "broad"
// or "slim" gets the factor 1.
eng::GameObject* buildDriver(Builder& b, eng::GameObject* parent, const CharacterData& p, int index) {
    const float width = p.build == "broad" ? 1.3f : p.build == "slim" ? 0.85f : 1.0f;
    eng::GameObject* root = b.world().createObject("Driver" + std::to_string(index) + "_" + p.name, parent);
    // The pieces below are laid out unscaled. Hair that ends at 2.07 in these numbers therefore
    // stands at about 2.69 above the platform.
    root->transform().setLocalScale({1.3f, 1.3f, 1.3f});
    root->transform().setLocalEulerAngles({0, 200, 0});  // facing the camera
    auto skin = b.paint(p.skin);
    auto shirt = b.paint(p.shirt);
    auto pants = b.paint(p.pants);
    auto hair = b.paint(p.hair);
    auto shoes = b.paint({0.1f, 0.1f, 0.12f, 1});
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * 0.13f * width;
        // The leg spans 0.1 to 0.9 in height: it starts on top of the shoe and ends level with the
        // torso's lower edge.
        b.box(root, "Leg", {0.2f * width, 0.8f, 0.24f}, pants, {x, 0.5f, 0});
        b.box(root, "Shoe", {0.22f * width, 0.1f, 0.34f}, shoes, {x, 0.05f, 0.05f});
        // The tilt takes the sign of the side, so the arms mirror each other. Their offset grows
        // with the torso's width, which keeps them outside it on a broad driver.
        b.box(root, "Arm", {0.16f, 0.66f, 0.18f}, shirt,
              {static_cast<float>(side) * (0.33f * width + 0.06f), 1.22f, 0},
              {0, 0, static_cast<float>(side) * 8.0f});
        b.part(root, "Hand", b.sphere(0.08f), skin,
               {static_cast<float>(side) * (0.33f * width + 0.11f), 0.86f, 0});
    }
    b.box(root, "Torso", {0.56f * width, 0.72f, 0.3f}, shirt, {0, 1.26f, 0});
    b.box(root, "Belt", {0.57f * width, 0.07f, 0.31f}, b.paint({0.2f, 0.15f, 0.1f, 1}), {0, 0.92f, 0});
    b.part(root, "Neck", b.cylinder(0.07f, 0.12f), skin, {0, 1.66f, 0});
    b.part(root, "Head", b.sphere(0.19f), skin, {0, 1.86f, 0});
    // A sphere slightly larger than the head, flattened to 0.7 and shifted up and back. It covers
    // the crown and leaves the face free on the +Z side, where the eyes are.
    b.part(root, "Hair", b.sphere(0.2f), hair, {0, 1.93f, -0.03f}, {}, {1, 0.7f, 1});
    b.part(root, "EyeL", b.sphere(0.025f), shoes, {-0.07f, 1.88f, 0.17f});
    b.part(root, "EyeR", b.sphere(0.025f), shoes, {0.07f, 1.88f, 0.17f});
    return root;
}

// Creates a round base with a glowing rim 0.2 wider than the deck and returns the turntable on
// top, not the base. Models parented to the result stand at the deck's height of 0.3 and turn with
// it, while the base stays still; a caller that wants the whole platform has to take the parent.
eng::GameObject* platform(Builder& b, const std::string& name, Vec3 at, float radius) {
    eng::GameObject* base = b.world().createObject(name);
    base->transform().setLocalPosition(at);
    b.part(base, "Glow", b.cylinder(radius + 0.2f, 0.14f),
           b.paint({0.95f, 0.45f, 0.08f, 1}, {0.55f, 0.2f, 0.02f, 1}), {0, 0.06f, 0});
    b.part(base, "Deck", b.cylinder(radius, 0.3f), b.paint({0.2f, 0.22f, 0.27f, 1}), {0, 0.15f, 0});
    eng::GameObject* turn = b.world().createObject("Turntable", base);
    turn->transform().setLocalPosition({0, 0.3f, 0});
    turn->addComponent<ShowcaseTurntable>();
    return turn;
}

}  // namespace

// Builds the cameras, light, sky and room, then the two platforms with their models. On the way it
// appends to the manager's Cars and Players in data order, so a list index, a model and its price
// belong together. It is meant to run once per menu, as another run would append the entries
// again.
Showcase buildShowcase(MenuContext& c) {
    auto& w = c.world;
    Builder b(w);
    // The wheel template has to be known before buildCar asks for it. The lookup first keeps a
    // world that already has it from registering it twice.
    if (!w.templates().find("Wheels/Wheel0")) gameplay_scene::registerWheelTemplates(w);

    eng::GameObject* camObj = w.createObject("Main Camera");
    camObj->tag = "MainCamera";
    // Looking past the platform's left side, so the model sits right of the information card.
    camObj->transform().setPosition({-3.4f, 3.6f, -12.0f});
    camObj->transform().lookAt({-2.0f, 1.0f, 0});
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 40;
    // Dragging on the menu turns the view around the showcase (touch or the secondary button).
    eng::GameObject* centre = w.createObject("ShowcaseOrbitCentre");
    // The same point the camera was just aimed at, so the orbit turns around what is already in
    // the middle of the view.
    centre->transform().setPosition({-2.0f, 1.0f, 0});
    auto* orbit = camObj->addComponent<TouchCameraOrbit>();
    orbit->target = centre;
    // Measured from the placed objects rather than written out, about 12.36 here, so the orbit
    // keeps the distance the camera starts with. Moving the camera or the centre needs no change
    // on this line.
    orbit->distance = (camObj->transform().position() - centre->transform().position()).length();
    orbit->xSpeed = 6;
    orbit->ySpeed = 3;
    orbit->yMinLimit = 2;
    orbit->yMaxLimit = 40;

    // The driver selection's camera: the player turns around the driver by dragging.
    eng::GameObject* driverCam = w.createObject("DriverCamera");
    // Both cameras carry this tag, so only one should be active at a time. This one is switched
    // off at the end of its setup and the menu's view is the one that starts.
    driverCam->tag = "MainCamera";
    driverCam->transform().setPosition({-2.6f, 2.6f, -8.5f});
    driverCam->transform().lookAt({-1.4f, 1.4f, 0});
    driverCam->addComponent<eng::Camera>()->fieldOfView = 40;
    eng::GameObject* driverCentre = w.createObject("DriverOrbitCentre");
    driverCentre->transform().setPosition({-1.4f, 1.4f, 0});
    auto* turn = driverCam->addComponent<PlayerRotate>();
    turn->target = driverCentre;
    // As with the menu's camera, derived from the two positions: about 8.67.
    turn->dtextance = (driverCam->transform().position() - driverCentre->transform().position()).length();
    turn->xSpeed = 40;
    turn->ySpeed = 20;
    turn->yMinLimit = 0;
    turn->yMaxLimit = 35;
    driverCam->setActive(false);

    eng::GameObject* sun = w.createObject("Key Light");
    sun->transform().setEulerAngles({48, 35, 0});
    auto* light = sun->addComponent<eng::Light>();
    light->intensity = 1.15f;
    light->ambient = {0.36f, 0.38f, 0.46f, 1};

    auto* sky = w.createObject("Sky")->addComponent<eng::Sky>();
    sky->topColor = {0.04f, 0.06f, 0.11f, 1};
    sky->horizonColor = {0.20f, 0.25f, 0.36f, 1};
    sky->groundColor = {0.05f, 0.06f, 0.09f, 1};
    sky->sunSize = 0;
    sky->fogDensity = 0.01f;

    b.part(w.createObject("Garage"), "Floor", eng::Mesh::plane(80, 80, 1), b.paint({0.11f, 0.12f, 0.15f, 1}),
           {});
    // A back wall with light strips, so the platform stands in a room.
    eng::GameObject* room = w.createObject("Room");
    // The wall is 0.4 deep around z = 9, so its front face is at 8.8. The strips and panels, 0.1
    // deep at 8.75, sit directly against that face.
    b.box(room, "BackWall", {40, 12, 0.4f}, b.paint({0.13f, 0.15f, 0.20f, 1}), {0, 6, 9});
    // Two neon lines along the wall and a row of panels under them.
    b.box(room, "NeonLow", {40, 0.08f, 0.1f}, b.paint({0.2f, 0.6f, 1, 1}, {0.15f, 0.45f, 0.9f, 1}),
          {0, 1.2f, 8.75f});
    b.box(room, "NeonHigh", {40, 0.08f, 0.1f}, b.paint({1, 0.5f, 0.1f, 1}, {0.8f, 0.35f, 0.05f, 1}),
          {0, 4.2f, 8.75f});
    // Seven panels spaced 4 apart and 3.6 wide, with gaps of 0.4. They reach from 1.5 to 3.9 in
    // height, between the two neon lines at 1.2 and 4.2.
    for (int i = -3; i <= 3; ++i)
        b.box(room, "WallPanel", {3.6f, 2.4f, 0.1f}, b.paint({0.17f, 0.19f, 0.25f, 1}),
              {static_cast<float>(i) * 4.0f, 2.7f, 8.75f});

    Showcase out;
    // Both platforms are placed at the origin, so they overlap and must not be shown together.
    out.carStage = platform(b, "CarPlatform", {0, 0, 0}, 3.6f);
    for (size_t i = 0; i < c.data.cars.size(); ++i) {
        PlayerChoices choice;
        const CarData& car = c.data.cars[i];
        choice.MainItem = buildCar(b, out.carStage, car, static_cast<int>(i));
        // All cars stand in the same spot on the turntable, so only the first is left visible. The
        // drivers below follow the same rule.
        choice.MainItem->setActive(i == 0);
        choice.ItemPrice = car.price;
        // Reads four values, so each car's specs need at least four entries. A driver fills only
        // three and leaves spec4 at its default.
        choice.Spec1 = car.specs[0];
        choice.Spec2 = car.specs[1];
        choice.Spec3 = car.specs[2];
        choice.spec4 = car.specs[3];
        c.menu->Cars.push_back(choice);
    }
    out.characterStage = platform(b, "DriverPlatform", {0, 0, 0}, 2.0f);
    for (size_t i = 0; i < c.data.characters.size(); ++i) {
        PlayerChoices choice;
        const CharacterData& p = c.data.characters[i];
        choice.MainItem = buildDriver(b, out.characterStage, p, static_cast<int>(i));
        choice.MainItem->setActive(i == 0);
        choice.ItemPrice = p.price;
        choice.Spec1 = p.specs[0];
        choice.Spec2 = p.specs[1];
        choice.Spec3 = p.specs[2];
        c.menu->Players.push_back(choice);
    }
    // The platforms' bases: the stage toggles the turntables' parents.
    out.carStage = out.carStage->parent();
    // This swap from turntable to base has to wait until the models are built, because the loops
    // above use the turntable as their parent. Toggling the base then hides the deck and glow
    // along with the model.
    out.characterStage = out.characterStage->parent();
    // The menu opens on the cars, so the driver platform starts hidden, as does its camera.
    out.characterStage->setActive(false);
    out.mainCamera = camObj;
    out.driverCamera = driverCam;
    return out;
}

}  // namespace scenes::menu
