// One gameplay frame of the open world (logic and physics, no rendering) with the player
// driving through the city among the traffic, beside raw Bullet stepping the same static
// world, the traffic as kinematic boxes and the same raycast car at the same physics rate.
// Both cars lap the same block at town speed (mean_kmh shows they kept moving). Read the two
// as a ratio, and the game's frame as a fraction of a 60 fps frame (16.7 ms).
// Last, the walking frame with and without the pedestrians on the pavements.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/sdk/services.h"
#include "engine/traffic/pedestrians.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "scenes/driving/OnScreenDriver.h"
#include "scenes/scene_list.h"

namespace {

// Both benchmarks advance by this frame time, which is what makes their ratio meaningful.
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<eng::World> drivingWorld() {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-gameplay-bench").string();
    std::filesystem::remove_all(cfg.persistentDataPath);
    cfg.randomSeed = 5;
    auto w = std::make_unique<eng::World>(cfg);
    scenes::registerAll(*w);
    // A returning player with no ads: the first run's consent form holds the clock, and a
    // held clock would time a frozen world.
    auto& services = sdk::Services::of(*w).settings();
    services.consentFormAvailable = false;
    services.fillRate = 0;
    w->instantiate("DataSaver");
    DataHolder::Instance->GData.TutorialCompleted =
        true;  // a returning player: the tutorial would pause the game
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    w->loadSceneNow(w->scenes().indexOf("GamePlay"));
    w->step(kFrame);
    GameManager* gm = GameManager::Instance;
    gm->CurrentDummyCar = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle;
    gm->GetInCar();
    return w;
}

// Laps round the block north-east of the start, through its four crossings, at town speed: a
// car that kept one throttle and a swaying wheel ended against a wall within a minute, and a
// parked car costs far less to simulate than one driving through the traffic.
class LapDriver {
  public:
    struct Controls {
        float steering, throttle, brake;
    };
    Controls next(eng::Vec3 pos, eng::Vec3 forward, float kmh) {
        static constexpr eng::Vec3 kCorners[] = {
            {-40, 0, -120}, {-40, 0, -40}, {-120, 0, -40}, {-120, 0, -120}};
        eng::Vec3 to = kCorners[next_] - pos;
        if (to.x * to.x + to.z * to.z < 12.0f * 12.0f) next_ = (next_ + 1) % 4;
        Controls c{};
        c.steering = scenes::driving::OnScreenDriver::steeringToward(pos, forward, kCorners[next_], 35.0f);
        float want = std::fabs(c.steering) > 0.5f ? 25.0f : 45.0f;
        c.throttle = kmh < want ? 0.8f : 0.0f;
        c.brake = kmh > want + 10 ? 0.6f : 0.0f;
        return c;
    }
    void drive(eng::VehicleController& car) {
        car.fuelTank = car.fuelTankCapacity;  // an empty tank would stop the laps
        Controls c = next(car.transform().position(), car.transform().forward(), car.speed());
        car.input.steering = c.steering;
        car.input.throttle = c.throttle;
        car.input.brake = c.brake;
    }

  private:
    int next_ = 0;
};

eng::VehicleController* drivenCar() {
    return GameManager::Instance->CurrentPlayer->getComponent<eng::VehicleController>();
}

void BM_GameplayFrame(benchmark::State& state) {
    auto w = drivingWorld();
    LapDriver lap;
    for (int i = 0; i < 120; ++i) {  // settle on the wheels
        if (auto* car = drivenCar()) lap.drive(*car);
        w->step(kFrame);
    }
    if (w->time().held()) {
        state.SkipWithError("the game clock is held: nothing would move");
        return;
    }
    // The car must keep moving for the figure to mean a drive through the city: report its
    // mean speed over the timed frames.
    double speedSum = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (auto* car = drivenCar()) {
            lap.drive(*car);
            speedSum += car->speed();
        }
        w->step(kFrame);
        ++frames;
        // The phone rings every 90 s and holds the car until answered; this driver declines.
        if (w->time().gameTimeScale() == 0) GameManager::Instance->calldecline();
    }
    state.counters["objects"] = static_cast<double>(w->objectCount());
    state.counters["mean_kmh"] = frames ? speedSum / static_cast<double>(frames) : 0.0;
    state.SetLabel("fraction of a 60 fps frame = time / 16.7 ms");
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same static colliders (boxes of the loaded city) in a bare Bullet world, the player's car
// as the same raycast vehicle driven around, stepped at the engine's physics rate (0.02 s, 4
// sub-steps).
void BM_RawBulletSameWorld(benchmark::State& state) {
    auto w = drivingWorld();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dyn(&dispatcher, &broadphase, &solver, &config);
    dyn.setGravity({0, -9.81f, 0});
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    for (auto* box : w->findObjectsOfType<eng::BoxCollider>()) {
        if (box->isTrigger || box->attachedRigidbody()) continue;
        eng::Vec3 s = box->size;
        eng::Vec3 sc = box->transform().lossyScale();
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.x * sc.x, s.y * sc.y, s.z * sc.z) * 0.5f));
        eng::Vec3 p = box->transform().transformPoint(box->center);
        eng::Quat q = box->transform().rotation();
        btTransform tr(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        states.push_back(std::make_unique<btDefaultMotionState>(tr));
        bodies.push_back(std::make_unique<btRigidBody>(0.0f, states.back().get(), shapes.back().get()));
        dyn.addRigidBody(bodies.back().get());
    }
    // The traffic cars as kinematic boxes, moved every frame as the traffic moves them.
    std::vector<btRigidBody*> movers;
    for (auto* box : w->findObjectsOfType<eng::BoxCollider>()) {
        if (box->isTrigger || !box->attachedRigidbody() || box->gameObject().tag != "Traffic") continue;
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(box->size.x, box->size.y, box->size.z) * 0.5f));
        eng::Vec3 p = box->transform().position();
        states.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
        bodies.push_back(std::make_unique<btRigidBody>(0.0f, states.back().get(), shapes.back().get()));
        bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() |
                                         btCollisionObject::CF_KINEMATIC_OBJECT);
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        dyn.addRigidBody(bodies.back().get());
        movers.push_back(bodies.back().get());
    }
    // The player's car as the same stock raycast vehicle the game drives: its chassis box,
    // mass, springs, tyres and wheels taken from the driven car.
    const eng::CarSpec carSpec =
        GameManager::Instance->CurrentPlayer->getComponent<eng::VehicleController>()->carSpec;
    auto compound = std::make_unique<btCompoundShape>();
    shapes.push_back(std::make_unique<btBoxShape>(
        btVector3(carSpec.chassisSize.x, carSpec.chassisSize.y, carSpec.chassisSize.z) * 0.5f));
    eng::Vec3 boxAt = carSpec.chassisCenter - carSpec.centerOfMass;
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(boxAt.x, boxAt.y, boxAt.z)),
                            shapes.back().get());
    btVector3 inertia;
    compound->calculateLocalInertia(carSpec.mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion::getIdentity(), btVector3(-80, 1, -140))));
    auto car = std::make_unique<btRigidBody>(carSpec.mass, states.back().get(), compound.get(), inertia);
    car->setActivationState(DISABLE_DEACTIVATION);
    dyn.addRigidBody(car.get());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = carSpec.suspensionStiffness;
    tuning.m_suspensionCompression = carSpec.suspensionCompression;
    tuning.m_suspensionDamping = carSpec.suspensionDamping;
    tuning.m_maxSuspensionTravelCm = carSpec.maxSuspensionTravel * 100;
    tuning.m_frictionSlip = carSpec.grip;
    tuning.m_maxSuspensionForce = carSpec.mass * 9.81f * 3.0f;
    btDefaultVehicleRaycaster raycaster(&dyn);
    btRaycastVehicle vehicle(tuning, car.get(), &raycaster);
    vehicle.setCoordinateSystem(0, 1, 2);
    for (const auto& wheel : carSpec.wheels) {
        eng::Vec3 at = wheel.position - carSpec.centerOfMass;
        vehicle
            .addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                      carSpec.suspensionRestLength, carSpec.wheelRadius, tuning, wheel.steered)
            .m_rollInfluence = carSpec.rollInfluence;
    }
    dyn.addAction(&vehicle);
    LapDriver lap;
    double t = 0, speedSum = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        t += kFrame;
        const btTransform& chassis = car->getWorldTransform();
        btVector3 o = chassis.getOrigin(), f = chassis.getBasis().getColumn(2);
        float kmh = std::fabs(vehicle.getCurrentSpeedKmHour());
        LapDriver::Controls c = lap.next({o.x(), o.y(), o.z()}, {f.x(), f.y(), f.z()}, kmh);
        speedSum += kmh;
        ++frames;
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            const auto& wheel = carSpec.wheels[static_cast<size_t>(i)];
            vehicle.applyEngineForce(
                wheel.powered ? c.throttle * carSpec.engineTorque / carSpec.wheelRadius / 2 : 0, i);
            vehicle.setBrake(c.brake * carSpec.mass * 2.0f, i);
            if (wheel.steered) vehicle.setSteeringValue(c.steering * 0.5f, i);
        }
        for (auto* m : movers) {
            btTransform tr;
            m->getMotionState()->getWorldTransform(tr);
            tr.setOrigin(tr.getOrigin() + btVector3(0, 0, 10.0f * kFrame * static_cast<float>(std::sin(t))));
            m->getMotionState()->setWorldTransform(tr);
        }
        dyn.stepSimulation(kFrame, 8, 0.005f);
    }
    state.counters["bodies"] = static_cast<double>(bodies.size());
    state.counters["traffic"] = static_cast<double>(movers.size());
    state.counters["mean_kmh"] = frames ? speedSum / static_cast<double>(frames) : 0.0;
    dyn.removeAction(&vehicle);
    for (auto& b : bodies) dyn.removeRigidBody(b.get());
    dyn.removeRigidBody(car.get());
}
BENCHMARK(BM_RawBulletSameWorld)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The open world on foot with a crowd of N walkers on the pavements around the player (0: the
// crowd switched off), side by side: the difference is what the walkers cost per frame.
void BM_WalkingFrameWithPedestrians(benchmark::State& state) {
    auto w = drivingWorld();
    GameManager::Instance->GetOutOfCar();
    auto* crowd = w->findObjectOfType<eng::PedestrianCrowd>();
    if (!crowd) {
        state.SkipWithError("no pedestrian crowd in the gameplay scene");
        return;
    }
    crowd->countByQuality = {static_cast<int>(state.range(0))};
    for (int i = 0; i < 300; ++i) w->step(kFrame);  // walkers placed and under way
    for (auto _ : state) w->step(kFrame);
    state.counters["walkers"] = crowd->activeCount();
    state.counters["recycled"] = crowd->recycledCount();
}
BENCHMARK(BM_WalkingFrameWithPedestrians)->Arg(0)->Arg(22)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
