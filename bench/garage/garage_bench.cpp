// One frame of the menu's garage with the option strip scrolling (items recycled as they
// leave the window), beside an idle frame of the same screen as the baseline. Each run also
// counts the heap allocations per frame after warm-up: the scrolling frame should add none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/garage/CarCustomization.h"
#include "game/garage/ListManager.h"
#include "scenes/scene_list.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counting allocator for this benchmark binary only (malloc and free underneath, which the
// compiler cannot pair up through the replaced operators).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<eng::World> garageWorld() {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-garage-bench").string();
    std::filesystem::remove_all(cfg.persistentDataPath);
    cfg.randomSeed = 5;
    auto w = std::make_unique<eng::World>(cfg);
    scenes::registerAll(*w);
    w->loadSceneNow(w->scenes().indexOf("garage-hub"));
    w->step(kFrame);
    if (auto* b = w->find("CustomiseButton")) b->getComponent<eng::Button>()->click();
    w->step(kFrame);
    CarCustomization::instance->ChangeColor();  // the paint strip: 10 entries, 8 pooled items
    w->step(kFrame);
    return w;
}

eng::ScrollRect* strip() {
    return ListManager::Instance->Mask->gameObject().getComponent<eng::ScrollRect>();
}

void frames(benchmark::State& state, bool scrolling) {
    auto w = garageWorld();
    eng::ScrollRect* view = strip();
    double t = 0;
    auto one = [&] {
        t += kFrame;
        // Back and forth across the whole strip every two seconds.
        if (scrolling) view->setNormalizedPosition({0.5f + 0.5f * static_cast<float>(std::sin(t * 3.14)), 0});
        w->step(kFrame);
    };
    for (int i = 0; i < 240; ++i) one();  // warm-up: every entry shown once, caches filled
    long before = gAllocations.load();
    long counted = 0;
    for (auto _ : state) {
        one();
        ++counted;
    }
    state.counters["allocs_per_frame"] =
        counted ? static_cast<double>(gAllocations.load() - before) / static_cast<double>(counted) : 0.0;
}

void BM_GarageIdleFrame(benchmark::State& state) {
    frames(state, false);
}
void BM_GarageScrollingFrame(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_GarageIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GarageScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
