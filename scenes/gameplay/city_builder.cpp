/*
 * Builds the city's ground, streets, blocks, buildings, harbour, ramps and hurdles from JSON, and
 * returns a City with the objects and layout numbers that later steps need. The grid numbers are
 * read first, because streets() and gridNode() compute positions from them. Sections read with
 * at(), such as ground, buildings and river, are required and throw when absent; those read with
 * value() or find() may be left out. The plain flag keeps the solid shapes but skips signs,
 * arrows, roofs and the ferry.
 */
#include "scenes/gameplay/city_builder.h"

#include <set>
#include <utility>

#include "engine/physics/collider.h"
#include "game/effects/MotionEffects.h"
#include "game/effects/TextureEffects.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

namespace {

using eng::Color;
using eng::Vec3;

// Each material is made when a Palette is constructed, so one buildCity call makes one set and
// passes it around by reference.
struct Palette {
    eng::MaterialRef grass = paint("Grass", {0.30f, 0.52f, 0.25f, 1});
    eng::MaterialRef asphalt = paint("Asphalt", {0.16f, 0.16f, 0.18f, 1});
    eng::MaterialRef pavement = paint("Pavement", {0.62f, 0.61f, 0.58f, 1});
    eng::MaterialRef marking = paint("Marking", {0.95f, 0.92f, 0.75f, 1});
    eng::MaterialRef water = paint("Water", {0.12f, 0.35f, 0.55f, 0.85f});
    eng::MaterialRef quay = paint("Quay", {0.48f, 0.45f, 0.42f, 1});
    eng::MaterialRef trunk = paint("Trunk", {0.38f, 0.25f, 0.15f, 1});
    eng::MaterialRef leaves = paint("Leaves", {0.18f, 0.45f, 0.20f, 1});
    eng::MaterialRef ramp = paint("Ramp", {0.85f, 0.55f, 0.10f, 1});
    eng::MaterialRef hurdle = paint("Hurdle", {0.90f, 0.15f, 0.10f, 1}, {0.35f, 0.05f, 0.02f, 1});
    eng::MaterialRef lot = paint("CarPark", {0.28f, 0.28f, 0.30f, 1});
    eng::MaterialRef crane = paint("Crane", {0.95f, 0.70f, 0.10f, 1});
};

// An empty object that records a place and a heading. The data must give pos; yaw falls back to 0.
eng::GameObject* marker(eng::World& w, const std::string& name, eng::GameObject* parent,
                        const nlohmann::json& j) {
    auto* o = w.createObject(name, parent);
    o->transform().setPosition(vec3(j.at("pos")));
    o->transform().setEulerAngles({0, j.value("yaw", 0.0f), 0});
    return o;
}

void streets(eng::World& w, City& c, eng::GameObject* root, const Palette& p, float pavement) {
    // The streets run past the outermost centre lines by half a road and a pavement. With origin
    // -200, spacing 80, 6 nodes, road 14 and pavement 3, lo is -210, hi is 210, len is 420 and mid
    // is 0.
    float lo = c.origin - c.roadWidth * 0.5f - pavement;
    float hi = c.origin + c.spacing * (c.nodes - 1) + c.roadWidth * 0.5f + pavement;
    float len = hi - lo;
    float mid = (lo + hi) * 0.5f;
    auto* roads = w.createObject("Streets", root);
    for (int k = 0; k < c.nodes; ++k) {
        // Each k lays two streets with the same offset: one along z at x = at, and one along x at
        // z = at.
        float at = c.origin + c.spacing * k;
        // pavements under the road, a little wider than it
        meshObject(w, "Pavement", roads, eng::Mesh::box({c.roadWidth + 2 * pavement, 0.04f, len}), p.pavement,
                   {at, 0.02f, mid});
        meshObject(w, "Pavement", roads, eng::Mesh::box({len, 0.04f, c.roadWidth + 2 * pavement}), p.pavement,
                   {mid, 0.02f, at});
        // The tops are stacked to avoid flicker: pavement at 0.04, this road at 0.055 and the
        // crossing one at 0.06. The 5 mm between the two roads matters where they overlap at
        // intersections, and the dashes top both at 0.075.
        meshObject(w, "Road", roads, eng::Mesh::box({c.roadWidth, 0.05f, len}), p.asphalt, {at, 0.03f, mid});
        meshObject(w, "Road", roads, eng::Mesh::box({len, 0.05f, c.roadWidth}), p.asphalt, {mid, 0.035f, at});
        // dashed centre lines between the intersections
        for (int s = 0; s + 1 < c.nodes; ++s) {
            // Dashes keep one road width away from each intersection's centre. For the first
            // segment a = -186 and b = -134, so d runs from -186 to -138 in steps of 8: seven
            // dashes of 3.5 m with 4.5 m gaps.
            float a = c.origin + c.spacing * s + c.roadWidth;
            float b = c.origin + c.spacing * (s + 1) - c.roadWidth;
            for (float d = a; d < b; d += 8) {
                meshObject(w, "Dash", roads, eng::Mesh::box({0.25f, 0.02f, 3.5f}), p.marking,
                           {at, 0.065f, d + 1.75f});
                meshObject(w, "Dash", roads, eng::Mesh::box({3.5f, 0.02f, 0.25f}), p.marking,
                           {d + 1.75f, 0.065f, at});
            }
        }
    }
    markStatic(roads);
}

}  // namespace

City buildCity(eng::World& w, const nlohmann::json& data, bool plain) {
    City c;
    c.plain = plain;
    Palette p;
    // These defaults repeat the ones in the City struct; change both together.
    c.origin = data.value("origin", -200.0f);
    c.spacing = data.value("spacing", 80.0f);
    c.nodes = data.value("nodes", 6);
    c.roadWidth = data.value("roadWidth", 14.0f);
    // Not stored in City: dressStreets reads the same key with its own default of 3, which has to
    // match for lamps and crossings to line up with the pavements.
    float pavement = data.value("pavement", 3.0f);
    c.root = w.createObject("City");
    c.root->layer = 0;

    // Ground: one static box whose top is at y = 0.
    const auto& g = data.at("ground");
    Vec3 gmin = vec3(g.at("min")), gmax = vec3(g.at("max"));
    auto* ground = solidBox(w, "Ground", c.root, {(gmin.x + gmax.x) / 2, -1, (gmin.z + gmax.z) / 2},
                            {gmax.x - gmin.x, 2, gmax.z - gmin.z}, p.grass);
    // The paint is grass, yet the collider's material is asphalt: streets() adds no collider to
    // its pieces, so this box serves road and grass alike.
    ground->getComponent<eng::BoxCollider>()->material = "asphalt";
    streets(w, c, c.root, p, pavement);
    // The drift arena: a wide slab of asphalt beside the city, room for a held slide.
    if (auto it = data.find("driftArena"); it != data.end() && it->is_object()) {
        // These fallbacks apply when driftArena is an object that lacks the key. Without such an
        // object City keeps its own defaults, centre (240, 0, -240) and size 50, and no slab is
        // made.
        c.driftCenter = vec3(it->value("center", nlohmann::json::array({335, -200})));
        c.driftSize = it->value("size", 130.0f);
        auto* slab = solidBox(w, "DriftArena", c.root, {c.driftCenter.x, -1, c.driftCenter.z},
                              {c.driftSize, 2, c.driftSize}, p.quay);
        slab->getComponent<eng::BoxCollider>()->material = "asphalt";
    }

    // Car park and park blocks.
    auto blockCenter = [&](const nlohmann::json& b) {
        // Adding 0.5 moves from the block's corner intersection to its middle: with the default
        // grid, block [2, 3] is centred at x = -200 + 80 * 2.5 = 0 and z = 80.
        return gridNode(c, b[0].get<float>() + 0.5f, b[1].get<float>() + 0.5f);
    };
    // The side of the land left between the pavements: 80 - 14 - 6 = 60 by default.
    float inner = c.spacing - c.roadWidth - 2 * pavement;
    for (const auto& b : data.value("lotBlocks", nlohmann::json::array())) {
        Vec3 at = blockCenter(b);
        meshObject(w, "CarPark", c.root, eng::Mesh::box({inner, 0.04f, inner}), p.lot, {at.x, 0.02f, at.z});
        // Arrows moving along the ground lead into the car park; its sign turns with the camera.
        if (!plain) {
            auto lead = paint("LotArrows", {1, 1, 1, 0.9f});
            lead->mainTexture = eng::Texture::arrows({0.28f, 0.28f, 0.30f, 1}, {0.95f, 0.95f, 0.9f, 1});
            lead->mainTextureScale = {3, 1};
            // The 90 degree yaw turns the 9 m side along z, and the strip's centre lies 4 m inside
            // the lot's +z edge.
            meshObject(w, "LotArrows", c.root, eng::Mesh::box({9, 0.02f, 2.4f}), lead,
                       {at.x, 0.05f, at.z + inner * 0.5f - 4}, 90)
                ->addComponent<Animationtexture>();
            auto* sign = w.createObject("CarParkSign", c.root);
            sign->transform().setPosition({at.x - inner * 0.5f + 3, 0, at.z + inner * 0.5f - 3});
            meshObject(w, "Pole", sign, eng::Mesh::cylinder(0.08f, 3.2f, 8),
                       paint("SignPole", {0.3f, 0.3f, 0.32f, 1}), {0, 1.6f, 0});
            auto board = paint("SignBoard", {0.15f, 0.35f, 0.85f, 1}, {0.05f, 0.1f, 0.25f, 1});
            board->mainTexture = eng::Texture::arrows({0.15f, 0.35f, 0.85f, 1}, {1, 1, 1, 1});
            meshObject(w, "Board", sign, eng::Mesh::box({1.6f, 1.1f, 0.08f}), board, {0, 3.4f, 0});
            // Sits on the parent, so the pole and the board turn as one.
            sign->addComponent<RotateToCamera>();
        }
        // The -3.5 shifts the marks by half a step, which puts the lot's centre line midway
        // between two of them.
        for (int k = -4; k <= 4; ++k)
            meshObject(w, "Bay", c.root, eng::Mesh::box({0.2f, 0.02f, 5}), p.marking,
                       {at.x + k * 7.0f - 3.5f, 0.05f, at.z - 20});
    }
    for (const auto& t : data.value("trees", nlohmann::json::array())) {
        Vec3 at = vec3(t.at("pos"));
        float h = t.value("height", 6.0f);
        // The trunk is half the tree's height and centred at a quarter, so it stands on y = 0. For
        // h = 6 it is 3 m tall.
        auto* tree = meshObject(w, "Tree", c.root, eng::Mesh::cylinder(0.35f, h * 0.5f, 8), p.trunk,
                                {at.x, h * 0.25f, at.z});
        auto* trunkCollider = tree->addComponent<eng::CapsuleCollider>();
        trunkCollider->radius = 0.35f;
        trunkCollider->height = h * 0.5f;
        // The offset counts from the trunk's middle: for h = 6 the crown's centre is at 1.5 + 2.1
        // = 3.6 with radius 1.8, so it starts at 1.8 and hides the trunk's top. It is given no
        // collider.
        meshObject(w, "Crown", tree, eng::Mesh::sphere(h * 0.3f, 8, 12), p.leaves, {0, h * 0.35f, 0});
    }

    // Buildings of the data's heights and colours: a collider box and, as its child, one
    // shared unit box scaled to size whose facade texture puts a window in every 4 m bay of
    // every 3.2 m floor. A darker roof slab and, on the larger roofs, a plant room on top.
    auto* town = w.createObject("Buildings", c.root);
    auto unit = eng::Mesh::box();
    auto facade = eng::Texture::windows({1, 1, 1, 1}, {0.30f, 0.40f, 0.52f, 1}, {0.78f, 0.78f, 0.76f, 1});
    auto roofPaint = paint("Roof", {0.34f, 0.34f, 0.36f, 1});
    auto plantPaint = paint("RoofPlant", {0.62f, 0.62f, 0.60f, 1});
    for (const auto& b : data.at("buildings")) {
        Vec3 at = vec3(b.at("center"));
        Vec3 size = vec3(b.at("size"));
        const auto& col = b.at("color");
        // Made anew for each building because the colour differs; the facade texture is shared.
        auto mat = paint("Facade", {col[0].get<float>(), col[1].get<float>(), col[2].get<float>(), 1});
        if (plain) {
            solidBox(w, "Building", town, {at.x, size.y * 0.5f, at.z}, size, mat);
            // The band is 0.1 wider than the block, so it stands 5 cm out of each wall instead of
            // fighting with it.
            meshObject(w, "Windows", town, eng::Mesh::box({size.x + 0.1f, size.y * 0.08f, size.z + 0.1f}),
                       paint("Glass", {0.25f, 0.32f, 0.42f, 1}), {at.x, size.y * 0.85f, at.z});
            continue;
        }
        mat->mainTexture = facade;
        mat->setFloat("_WorldUV", 1);
        // One repeat of the texture is 4 m by 3.2 m, so a wall 20 m wide and 32 m tall shows 5
        // bays and 10 floors.
        mat->mainTextureScale = {1 / 4.0f, 1 / 3.2f};
        // The parent stays unscaled and the size goes on the collider and the Walls child. Scaling
        // the parent would stretch the roof pieces too.
        auto* building = w.createObject("Building", town);
        building->transform().setLocalPosition({at.x, size.y * 0.5f, at.z});
        building->addComponent<eng::BoxCollider>()->size = size;
        meshObject(w, "Walls", building, unit, mat)->transform().setLocalScale(size);
        // Half the 0.3 slab height is added, so its underside rests on the walls' top; it is inset
        // 0.4 m on each side.
        meshObject(w, "Roof", building, unit, roofPaint, {0, size.y * 0.5f + 0.15f, 0})
            ->transform()
            .setLocalScale({size.x - 0.8f, 0.3f, size.z - 0.8f});
        // The plant room is 2 m tall and centred 1.3 above the walls' top, so it starts at 0.3, on
        // the slab. A 20 x 20 roof gets one of 5 x 4 m.
        if (size.x > 14 && size.z > 14)
            meshObject(w, "RoofPlant", building, unit, plantPaint,
                       {size.x * 0.15f, size.y * 0.5f + 1.3f, -size.z * 0.1f})
                ->transform()
                .setLocalScale({size.x * 0.25f, 2.0f, size.z * 0.2f});
    }

    // Called after the last building is added. The water, the ferry and the arrow strips hang from
    // other parents, since their components animate them.
    markStatic(town);

    // The harbour: a river below the quay edge, water volumes over it and respawn points on
    // the quay road.
    const auto& r = data.at("river");
    Vec3 rmin = vec3(r.at("min")), rmax = vec3(r.at("max"));
    // Heights relative to the street at y = 0. The bottom must be negative and below the surface,
    // or the quay wall and the water volume get sizes of zero or less.
    float surface = r.value("surface", -1.5f), bottom = r.value("bottom", -9.0f);
    Vec3 rc{(rmin.x + rmax.x) / 2, 0, (rmin.z + rmax.z) / 2};
    Vec3 rs{rmax.x - rmin.x, 0, rmax.z - rmin.z};
    p.water->mainTexture = eng::Texture::stripes({0.85f, 0.92f, 1, 1}, {1, 1, 1, 1}, 3);
    // One repeat per 12 m, so the pattern keeps its scale on a river of any length: 480 m gives
    // 40.
    p.water->mainTextureScale = {rs.x / 12, 1};
    // The scroller is given the same material reference as the mesh.
    meshObject(w, "Water", c.root, eng::Mesh::box({rs.x, 0.1f, rs.z}), p.water, {rc.x, surface, rc.z})
        ->addComponent<SideScroller>()
        ->reflectiveMaterials = p.water;
    if (!plain) {
        auto* ferry = w.createObject("Ferry", c.root);
        ferry->transform().setPosition({rmin.x + 40, surface + 0.6f, (rmin.z + rmax.z) * 0.5f});
        meshObject(w, "Hull", ferry, eng::Mesh::taperedBox({5, 1.4f, 14}, {5.4f, 15}),
                   paint("Hull", {0.85f, 0.2f, 0.15f, 1}));
        meshObject(w, "Deck", ferry, eng::Mesh::box({4.2f, 1.8f, 7}), paint("Deck", {0.95f, 0.95f, 0.92f, 1}),
                   {0, 1.6f, -1});
        // The hull is modelled 14 m long on its own z; the yaw lays that length along the world's
        // x.
        ferry->transform().setEulerAngles({0, 90, 0});
        ferry->addComponent<Movement>()->movementVector = {1.5f, 0, 0};
    }
    // The bed is 1 m thick and centred half a metre down, so its top is exactly at bottom.
    solidBox(w, "RiverBed", c.root, {rc.x, bottom - 0.5f, rc.z}, {rs.x, 1, rs.z}, p.quay);
    // Spans from bottom up to 0: with -9 the centre is -4.5 and the height 9.
    solidBox(w, "QuayWall", c.root, {rc.x, (bottom + 0) / 2, rmin.z + 0.5f}, {rs.x, -bottom, 1}, p.quay);
    // With surface -1.5 and bottom -9 the volume is centred at -4.75 and 9 tall, from -9.25 to
    // -0.25. It reaches above the water but stays below street level, so a car on the quay is
    // outside it. In z it starts 2 m from the river's near edge, clear of the 1 m wall, and ends
    // at the far edge.
    auto* water = triggerBox(w, "WaterVolume", c.root, {rc.x, (surface + bottom) / 2 + 0.5f, rc.z + 1},
                             {rs.x, surface - bottom + 1.5f, rs.z - 2}, "WaterFail");
    c.waterVolumes.push_back(water);
    const auto& fb = data.at("farBank");
    Vec3 fmin = vec3(fb.at("min")), fmax = vec3(fb.at("max"));
    solidBox(w, "FarBank", c.root, {(fmin.x + fmax.x) / 2, -1, (fmin.z + fmax.z) / 2},
             {fmax.x - fmin.x, 2, fmax.z - fmin.z}, p.grass);
    for (float x : {-150.0f, 60.0f}) {  // harbour cranes on the far bank
        solidBox(w, "Crane", c.root, {x, 12, fmin.z + 12}, {2, 24, 2}, p.crane);
        // The jib is 34 m long and centred 2 m inside the bank, so it reaches 15 m out over the
        // river side.
        meshObject(w, "Jib", c.root, eng::Mesh::box({2, 1.5f, 34}), p.crane, {x, 24, fmin.z + 2});
    }
    int n = 0;
    // Each entry is [x, z, yaw]; the height is fixed at 0.6. The order in the data becomes the
    // order in c.respawnPoints.
    for (const auto& rp : data.at("respawnPoints")) {
        auto* o = w.createObject("RespawnPoint" + std::to_string(n++), c.root);
        o->transform().setPosition({rp[0].get<float>(), 0.6f, rp[1].get<float>()});
        o->transform().setEulerAngles({0, rp[2].get<float>(), 0});
        c.respawnPoints.push_back(o);
    }

    for (const auto& rm : data.value("ramps", nlohmann::json::array())) {
        Vec3 size = vec3(rm.at("size"));
        auto* ramp = meshObject(w, "Ramp", c.root, eng::Mesh::wedge(size), p.ramp, vec3(rm.at("pos")),
                                rm.value("yaw", 0.0f));
        auto tri = std::make_shared<eng::TriangleMesh>();
        // the wedge as collision triangles: the slope and the back face
        float hx = size.x / 2, hz = size.z / 2;
        // In the ramp's own space, so pos and yaw carry over. Vertices 0 and 1 are the low edge at
        // -z, 2 and 3 the top edge at +z, 4 and 5 the ground below it.
        tri->vertices = {{-hx, 0, -hz},     {hx, 0, -hz}, {hx, size.y, hz},
                         {-hx, size.y, hz}, {hx, 0, hz},  {-hx, 0, hz}};
        // Two triangles for the slope, two for the back and one for each side; the underside is
        // left open. All are wound to face outwards by the right-hand rule, so keep the index
        // order when editing.
        tri->indices = {0, 3, 2, 0, 2, 1, 3, 5, 4, 3, 4, 2, 0, 5, 3, 1, 2, 4};
        ramp->addComponent<eng::MeshCollider>()->mesh = tri;
        // The collider is already in place, so both looks drive the same.
        if (plain) continue;
        // Arrows running up the slope show which way to take it.
        auto arrows = paint("RampArrows", {1, 1, 1, 1}, {0.25f, 0.22f, 0.1f, 1});
        arrows->mainTexture = eng::Texture::arrows({0.85f, 0.55f, 0.10f, 1}, {1, 0.95f, 0.7f, 1});
        arrows->mainTextureScale = {2, 1};
        // Length of the sloping face: a ramp 3 m high and 4 m long gives 5.
        float slope = std::sqrt(size.y * size.y + size.z * size.z);
        auto* strip = meshObject(w, "RampArrows", ramp, eng::Mesh::box({size.x * 0.4f, 0.02f, slope}), arrows,
                                 {0, size.y * 0.5f + 0.03f, 0});
        strip->transform().setLocalEulerAngles({-std::atan2(size.y, size.z) * eng::kRad2Deg, 90, 0});
        strip->addComponent<Offset>()->scrollSpeed = 0.5f;
    }
    for (const auto& h : data.value("hurdles", nlohmann::json::array())) {
        Vec3 size = vec3(h.at("size"));
        Vec3 at = vec3(h.at("pos"));
        // Half the height is used as y, so the hurdle stands on the ground whatever height its pos
        // gives.
        auto* hurdle =
            solidBox(w, "Hurdle", c.root, {at.x, size.y / 2, at.z}, size, p.hurdle, h.value("yaw", 0.0f));
        hurdle->tag = "Hurdle";
        c.hurdles.push_back(hurdle);
    }

    c.characterSpawn = marker(w, "CharacterSpawnPosForOpenWorld", c.root, data.at("characterSpawn"));
    c.dummyCarSpawn = marker(w, "DummyCarSpawnPosForOpenWorld", c.root, data.at("dummyCarSpawn"));
    c.selectedCarPos = marker(w, "SelectedCarpos", c.root, data.at("selectedCarPos"));
    const auto& pc = data.at("parkedCars");
    // Only numbers are kept; no car is made here. With first x = 10 and step x = 7, car 2 stands
    // at x = 24.
    c.parkedFirst = vec3(pc.at("first"), 0.6f);
    c.parkedStep = vec3(pc.at("step"));
    c.parkedYaw = pc.value("yaw", 0.0f);
    return c;
}

}  // namespace gameplay_scene
