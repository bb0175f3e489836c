// The engine's frame cost: 10,000 active objects with a per-frame component, the same with
// 10,000 inactive objects beside them (they should cost close to nothing), and 10,000
// pending scheduled calls. The baseline is a plain loop of virtual calls over the same
// number of components, so the figures read as "engine overhead per object".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 10000;

class Spinner : public eng::Component {
public:
    float angle = 0;
    void later() { angle += 1; }

protected:
    void onUpdate() override { angle += world().time().deltaTime(); }
};

std::unique_ptr<eng::World> makeWorld() {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-bench").string();
    return std::make_unique<eng::World>(cfg);
}

void populate(eng::World& world, int count, bool active) {
    world.build([&] {
        for (int i = 0; i < count; ++i) {
            auto* o = world.createObject("obj");
            o->addComponent<Spinner>();
            if (!active) o->setActive(false);
        }
    });
}

void BM_Baseline_VirtualCalls(benchmark::State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void tick(float dt) = 0;
    };
    struct Impl : Base {
        float a = 0;
        void tick(float dt) override { a += dt; }
    };
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < kObjects; ++i) items.push_back(std::make_unique<Impl>());
    for (auto _ : state) {
        for (auto& it : items) it->tick(0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_VirtualCalls);

void BM_Frame_ActiveObjects(benchmark::State& state) {
    auto world = makeWorld();
    populate(*world, kObjects, true);
    world->step(0.016f);
    for (auto _ : state) world->step(0.016f);
}
BENCHMARK(BM_Frame_ActiveObjects);

void BM_Frame_ActivePlusInactiveObjects(benchmark::State& state) {
    auto world = makeWorld();
    populate(*world, kObjects, true);
    populate(*world, kObjects, false);
    world->step(0.016f);
    for (auto _ : state) world->step(0.016f);
}
BENCHMARK(BM_Frame_ActivePlusInactiveObjects);

void BM_Frame_PendingScheduledCalls(benchmark::State& state) {
    auto world = makeWorld();
    eng::Component* holder = nullptr;
    world->build([&] { holder = world->createObject("holder")->addComponent<Spinner>(); });
    auto* spinner = static_cast<Spinner*>(holder);
    // Far in the future: the frame pays for keeping them, not for running them.
    for (int i = 0; i < kObjects; ++i) spinner->invoke(&Spinner::later, 1e6f + static_cast<float>(i));
    world->step(0.016f);
    for (auto _ : state) world->step(0.016f);
}
BENCHMARK(BM_Frame_PendingScheduledCalls);

void BM_Frame_Empty(benchmark::State& state) {
    auto world = makeWorld();
    world->step(0.016f);
    for (auto _ : state) world->step(0.016f);
}
BENCHMARK(BM_Frame_Empty);

}  // namespace
