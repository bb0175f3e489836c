// One physics step of the sandbox city (about 1 km square, 144 buildings) with the player's
// car driving and N traffic cars, through our components, against raw Bullet stepping the
// same world (same shapes, same sub-steps, one raycast vehicle, kinematic boxes moved
// along the same kind of loops). The difference is our overhead: transform sync, contact
// bookkeeping, swept trigger checks and the traffic and vehicle logic.
// Also: a navigation-mesh path query from one corner of the city to the other.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics_system.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/sandbox_city.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSubSteps = 4;

// Shared by the engine city and RawCity, so both take block count, block size and street width
// from one place. 12 blocks a side gives the 144 buildings; the character and visuals stay off to
// keep their cost out of the step time.
scenes::SandboxCityOptions cityOptions(int cars) {
    scenes::SandboxCityOptions o;
    o.blocks = 12;
    o.trafficCars = cars;
    o.character = false;
    o.visuals = false;
    return o;
}

// The fixed seed keeps the random sequence the same from run to run, so timings can be compared.
std::unique_ptr<eng::World> makeWorld() {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-bench").string();
    cfg.randomSeed = 7;
    return std::make_unique<eng::World>(cfg);
}

void BM_CityStep_Components(benchmark::State& state) {
    auto world = makeWorld();
    auto city = scenes::buildSandboxCity(*world, cityOptions(static_cast<int>(state.range(0))));
    // Must match the loop count in RawCity::step, or the two sides would solve a different number
    // of sub-steps per frame.
    eng::PhysicsSystem::of(*world).setSubSteps(kSubSteps);
    for (int i = 0; i < 50; ++i) world->step(kStep);  // settle
    long frame = 0;
    for (auto _ : state) {
        // The inputs are written before each step. Steering follows a slow sine with a period of
        // about 628 frames, reaching 0.3 near frame 157, so the car keeps weaving instead of
        // settling into a straight run.
        city.car->input.throttle = 0.6f;
        city.car->input.steering = std::sin(static_cast<float>(++frame) * 0.01f) * 0.3f;
        world->step(kStep);  // one frame of exactly one fixed step
    }
    state.counters["bodies"] = eng::PhysicsSystem::of(*world).bodyCount();
}
BENCHMARK(BM_CityStep_Components)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

// ---- the same world in plain Bullet

// The same pair rules as the engine's: scenery never meets scenery, solid kinematic bodies
// skip static ones, volumes skip static scenery, a car's volume skips its own box.
enum Kind { kStatic, kKinematic, kVolume, kDynamic };
// Once installed, this callback replaces Bullet's own group and mask test, so the Kind in each
// body's user index and the car number in its second index decide which pairs are kept.
struct RawFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        int ka = a->getUserIndex(), kb = b->getUserIndex();
        // Bodies that belong to no traffic car all carry -1, so the test for zero or more comes
        // first; without it the player's chassis would match the ground and fall through.
        if (a->getUserIndex2() >= 0 && a->getUserIndex2() == b->getUserIndex2()) return false;
        if (ka == kStatic && kb == kStatic) return false;
        if ((ka == kVolume && kb == kStatic) || (kb == kVolume && ka == kStatic)) return false;
        // What is left here without a volume or a dynamic body is kinematic against kinematic or
        // static. Two volumes of different cars do pass, as does a volume against another car's
        // box.
        if (ka != kVolume && kb != kVolume && ka != kDynamic && kb != kDynamic) return false;
        return true;
    }
};

struct RawCity {
    RawFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btTriangleIndexVertexArray> groundData;
    std::vector<int> groundIdx{0, 2, 1, 0, 3, 2};
    std::vector<float> groundVerts;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* chassis = nullptr;
    struct Car {
        btRigidBody* body;
        btRigidBody* sensor;  // the trigger volume each traffic car carries
        // cx and cz are the centre of the block the car circles, r is half the side of its square
        // loop, and t is the distance driven in metres, not a time.
        float cx, cz, r, t;
    };
    std::vector<Car> cars;

    // Builds a body, adds it to the world and keeps both it and its shape in the vectors. The
    // returned pointer stays valid as the vectors grow, because each body has its own heap
    // allocation. Mass 0 gives a body that forces do not move.
    btRigidBody* add(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& xf,
                     bool kinematic, int kind = kStatic, int car = -1) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(ci);
        body->setWorldTransform(xf);
        // A positive mass overrides the kind argument, so the chassis becomes kDynamic although
        // its call leaves the default kStatic. Both indices have to be set before addRigidBody,
        // because adding the body can already run the pair filter.
        body->setUserIndex(mass > 0 ? kDynamic : kind);
        body->setUserIndex2(car);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body is moved by hand, so Bullet must not put it to sleep; a sleeping
            // one would no longer have its bounds and motion refreshed.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get(), 1, -1);
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    explicit RawCity(int carCount) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounds are then refreshed for active bodies only, so the ground and the 144 buildings
        // cost nothing here on each step.
        world.setForceUpdateAllAabbs(false);
        // Has to come before the first add, so that no pair is formed under the default rules.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        auto o = cityOptions(carCount);
        float pitch = o.blockSize + o.streetWidth;
        // Every block brings one street and a last street closes the far side, hence the extra
        // streetWidth. Halving the total centres the city on the origin.
        float half = (o.blocks * pitch + o.streetWidth) * 0.5f;
        groundVerts = {-half, 0, -half, half, 0, -half, half, 0, half, -half, 0, half};
        // Two triangles over four corners, wound so that their normals point up. Bullet reads the
        // vertex and index arrays in place, so they are members and must not be resized
        // afterwards.
        groundData = std::make_unique<btTriangleIndexVertexArray>(2, groundIdx.data(), 3 * sizeof(int), 4,
                                                                  groundVerts.data(), 3 * sizeof(float));
        add(std::make_unique<btBvhTriangleMeshShape>(groundData.get(), true), 0, btTransform::getIdentity(),
            false);
        std::vector<std::pair<float, float>> centres;
        for (int i = 0; i < o.blocks; ++i)
            for (int j = 0; j < o.blocks; ++j) {
                float cx = -half + o.streetWidth + pitch * i + o.blockSize * 0.5f;
                float cz = -half + o.streetWidth + pitch * j + o.blockSize * 0.5f;
                // Heights run from 12 to 44 in steps of 8: block (1, 0) gives 7 % 5 = 2 and so 28,
                // block (1, 1) gives 20 % 5 = 0 and so 12.
                float h = 12.0f + static_cast<float>((i * 7 + j * 13) % 5) * 8.0f;
                add(std::make_unique<btBoxShape>(btVector3(o.blockSize / 2, h / 2, o.blockSize / 2)), 0,
                    btTransform(btQuaternion::getIdentity(), btVector3(cx, h / 2, cz)), false);
                centres.emplace_back(cx, cz);
            }
        for (int k = 0; k < carCount; ++k) {
            // The modulo wraps round when there are more cars than blocks; with 20 or 30 cars each
            // gets a block of its own.
            auto [cx, cz] = centres[static_cast<size_t>(k) % centres.size()];
            btRigidBody* b =
                add(std::make_unique<btBoxShape>(btVector3(0.9f, 0.75f, 2.1f)), 0,
                    btTransform(btQuaternion::getIdentity(), btVector3(cx, 0.75f, cz)), true, kKinematic, k);
            // The volume is slightly larger than the car's box on every side and shares its number
            // k, which stops the filter from pairing the two.
            btRigidBody* sensor =
                add(std::make_unique<btBoxShape>(btVector3(1.1f, 0.85f, 2.4f)), 0,
                    btTransform(btQuaternion::getIdentity(), btVector3(cx, 0.75f, cz)), true, kVolume, k);
            // Overlaps are still detected, but the volume pushes nothing.
            sensor->setCollisionFlags(sensor->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The loop runs 4 m outside the building's walls. The bodies start at the block's
            // centre and jump to the loop on the first sub-step.
            cars.push_back({b, sensor, cx, cz, o.blockSize * 0.5f + 4.0f, 0});
        }
        // The player's car: the same chassis, mass and wheels as the default CarSpec.
        eng::CarSpec carSpec;
        carSpec.defaultWheels();
        auto compound = std::make_unique<btCompoundShape>();
        auto box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.35f, 2.1f));
        // A body's origin is its centre of mass in Bullet, so raising the box by 0.4 puts the mass
        // low in the car. The compound does not own its child, which is why the box goes into
        // shapes as well; moving the unique_ptr leaves its address unchanged.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), box.get());
        shapes.push_back(std::move(box));
        chassis =
            add(std::move(compound), carSpec.mass,
                btTransform(btQuaternion::getIdentity(), btVector3(-half + 10, 0.65f, -half + 20)), false);
        // The swept test starts once the chassis moves more than 0.2 m in one sub-step, which at
        // 0.005 s means above 40 m/s.
        chassis->setCcdMotionThreshold(0.2f);
        chassis->setCcdSweptSphereRadius(0.3f);
        // The stock Bullet vehicle with the car's own tyres and springs (our handling sets the
        // same per-wheel grip, drive, brake and steering on that stock vehicle every step).
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = carSpec.suspensionStiffness;
        tuning.m_suspensionCompression = carSpec.suspensionCompression;
        tuning.m_suspensionDamping = carSpec.suspensionDamping;
        // The spec holds metres, Bullet wants centimetres.
        tuning.m_maxSuspensionTravelCm = carSpec.maxSuspensionTravel * 100;
        tuning.m_frictionSlip = carSpec.grip;
        tuning.m_maxSuspensionForce = carSpec.mass * 9.81f * 3.0f;
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        // Axis numbers for right, up and forward: x, y and z.
        vehicle->setCoordinateSystem(0, 1, 2);
        // Roll influence is not taken from the tuning, so it is set on the wheel that addWheel
        // returns. That reference must be used at once, as adding the next wheel may move the
        // array.
        for (auto& w : carSpec.wheels)
            vehicle
                ->addWheel(btVector3(w.position.x, w.position.y - 0.35f, w.position.z), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), carSpec.suspensionRestLength, carSpec.wheelRadius, tuning,
                           w.steered)
                .m_rollInfluence = carSpec.rollInfluence;
        // As an action the vehicle is updated inside each stepSimulation call; without this the
        // wheels would give no suspension, drive or grip.
        world.addAction(vehicle.get());
    }

    void step(long frame) {
        // Wheels 2 and 3 drive, 0 and 1 steer. Bullet keeps these values until they are changed,
        // so setting them once per frame covers all the sub-steps.
        for (int w = 2; w < 4; ++w) vehicle->applyEngineForce(1500, w);
        for (int w = 0; w < 2; ++w) vehicle->setSteeringValue(std::sin(frame * 0.01f) * 0.15f, w);
        float h = kStep / kSubSteps;
        for (int s = 0; s < kSubSteps; ++s) {
            for (auto& c : cars) {
                c.t += 11.0f * h;  // 40 km/h round the block
                // The square loop is 8r long, 2r a side, and u is the place along it. With r = 10
                // and u = 25 the car is on the second side, at x = 10 and z = -10 + 5 = -5.
                float per = 8 * c.r, u = std::fmod(c.t, per), x, z;
                if (u < 2 * c.r)
                    x = -c.r + u, z = -c.r;
                else if (u < 4 * c.r)
                    x = c.r, z = -c.r + (u - 2 * c.r);
                else if (u < 6 * c.r)
                    x = c.r - (u - 4 * c.r), z = c.r;
                else
                    x = -c.r, z = c.r - (u - 6 * c.r);
                btTransform xf(btQuaternion::getIdentity(), btVector3(c.cx + x, 0.75f, c.cz + z));
                c.body->setWorldTransform(xf);
                c.sensor->setWorldTransform(xf);
            }
            // With a maximum of 0 sub-steps Bullet advances by exactly h in a single step, with no
            // time carried over and no further splitting.
            world.stepSimulation(h, 0, h);
        }
    }
};

void BM_CityStep_RawBullet(benchmark::State& state) {
    RawCity city(static_cast<int>(state.range(0)));
    for (long i = 0; i < 50; ++i) city.step(i);
    long frame = 50;
    for (auto _ : state) city.step(++frame);
    // With 20 cars this is 186: the ground, 144 buildings, 40 traffic bodies and the chassis.
    state.counters["bodies"] = static_cast<double>(city.bodies.size());
}
BENCHMARK(BM_CityStep_RawBullet)->Arg(20)->Arg(30)->Unit(benchmark::kMicrosecond);

// ---- path query across the city

void BM_NavPathAcrossCity(benchmark::State& state) {
    auto world = makeWorld();
    auto o = cityOptions(0);
    o.playerCar = false;
    auto city = scenes::buildSandboxCity(*world, o);
    eng::NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    // A failed build ends the benchmark before its timed loop, so no query runs without a mesh.
    if (!eng::NavigationSystem::of(*world).buildFromScene(*world, settings)) {
        state.SkipWithError("navigation mesh did not build");
        return;
    }
    // Start and goal lie 10 m in from the edges, at opposite corners.
    float h = city.size * 0.5f - 10;
    eng::NavMeshPath path;
    bool ok = false;
    for (auto _ : state) {
        ok = eng::Navigation::calculatePath(*world, {-h, 0, -h}, {h, 0, h}, path);
        benchmark::DoNotOptimize(ok);
    }
    // ok holds the result of the last query, so a failed search is reported as an error and not as
    // a fast time.
    if (!ok) state.SkipWithError("no complete path across the city");
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["polygons"] = eng::NavigationSystem::of(*world).navMesh()->polygonCount();
}
BENCHMARK(BM_NavPathAcrossCity)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuildCity(benchmark::State& state) {
    auto world = makeWorld();
    auto o = cityOptions(0);
    o.playerCar = false;
    scenes::buildSandboxCity(*world, o);
    eng::NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    // The geometry is collected once, outside the loop, so the time covers only the mesh build. A
    // new NavMesh per pass makes each build start from nothing.
    auto geometry = eng::collectStaticGeometry(*world);
    for (auto _ : state) {
        eng::NavMesh mesh;
        benchmark::DoNotOptimize(mesh.build(geometry, settings));
    }
}
// The count is fixed at one build, where the library would otherwise pick the number of iterations
// itself.
BENCHMARK(BM_NavMeshBuildCity)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
