// One physics step of the sandbox city with its traffic and three player vehicles driving:
// a car, a bike and a helicopter, against the same step with three cars. The ratio is what
// the bike's balance and the helicopter's flight cost beside the raycast car.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/sandbox_city.h"

namespace {

constexpr float kStep = 0.02f;

// Fields not set here keep the CarSpec defaults, so the bike differs from the baseline cars only
// in its kind and the values below.
eng::CarSpec bike() {
    eng::CarSpec s;
    s.kind = eng::VehicleKind::Bike;
    s.mass = 220;
    s.chassisSize = {0.45f, 0.6f, 1.9f};
    s.chassisCenter = {0, 0.75f, 0};
    s.centerOfMass = {0, 0.45f, 0};
    s.engineTorque = 330;
    s.wheelRadius = 0.33f;
    s.suspensionStiffness = 45;
    s.downforce = 0;
    s.defaultWheels();
    return s;
}

eng::CarSpec helicopter() {
    eng::CarSpec s;
    s.kind = eng::VehicleKind::Helicopter;
    s.mass = 1200;
    s.chassisSize = {2, 2, 4.5f};
    s.chassisCenter = {0, 1, 0};
    s.defaultWheels();
    return s;
}

// Runs the same city, seed and inputs for both benchmarks; kinds only chooses what the two extra
// vehicles are and how high the second of them starts.
void step(benchmark::State& state, bool kinds) {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-bench").string();
    cfg.randomSeed = 7;
    auto world = std::make_unique<eng::World>(cfg);
    scenes::SandboxCityOptions o;
    o.blocks = 12;
    o.trafficCars = 20;
    o.character = false;
    o.visuals = false;
    auto city = scenes::buildSandboxCity(*world, o);
    eng::Vec3 at = city.car->transform().position();
    eng::VehicleController* others[2] = {};
    world->build([&] {
        for (int i = 0; i < 2; ++i) {
            auto* obj = world->createObject(i == 0 ? "Second" : "Third");
            // The extras stand 4 m and 8 m along x from the player's car. The helicopter starts 20
            // m above it, while anything on wheels starts 0.3 m up and drops onto its suspension.
            obj->transform().setPosition(
                at + eng::Vec3{4.0f * static_cast<float>(i + 1), i == 1 && kinds ? 20.0f : 0.3f, 0});
            // Without kinds both extras are default cars; with it the first is the bike and the
            // second the helicopter.
            eng::CarSpec setup = !kinds ? eng::CarSpec{} : i == 0 ? bike() : helicopter();
            others[i] = eng::VehicleController::build(*obj, setup);
            // The extras are not marked as the player's vehicle; the loop below drives them by
            // writing their input directly.
            others[i]->playerVehicle = false;
        }
    });
    // One simulated second, in which this function gives no input, so landing and first contacts
    // stay out of the timing.
    for (int i = 0; i < 50; ++i) world->step(kStep);  // settle
    long frame = 0;
    for (auto _ : state) {
        float s = std::sin(static_cast<float>(++frame) * 0.01f) * 0.3f;
        for (eng::VehicleController* v : {city.car, others[0], others[1]}) {
            // Clearing the whole input first leaves only throttle and steering set, so nothing
            // from an earlier frame carries over and all three vehicles get identical commands.
            v->input = {};
            v->input.throttle = 0.6f;
            v->input.steering = s;
        }
        world->step(kStep);
    }
    // Read after the loop as a check that both variants stepped a comparable world.
    state.counters["bodies"] = eng::PhysicsSystem::of(*world).bodyCount();
}

// The baseline: divide the other benchmark's time by this one to get the ratio.
void BM_Step_ThreeCars(benchmark::State& state) {
    step(state, false);
}
void BM_Step_CarBikeHelicopter(benchmark::State& state) {
    step(state, true);
}
BENCHMARK(BM_Step_ThreeCars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_CarBikeHelicopter)->Unit(benchmark::kMicrosecond);

}  // namespace
