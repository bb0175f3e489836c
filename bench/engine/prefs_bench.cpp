// The preference store on disk: one write (the whole file, flushed to disk, with the previous
// copy kept), and a burst of 100 changes in one frame, which must cost that same single write.
// The baseline is the same 100 changes in memory only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

constexpr int kStoredKeys = 300;  // a well-used store: car prices, days, settings
constexpr int kBurst = 100;

std::unique_ptr<eng::World> prefsWorld(const char* folder) {
    eng::Log::setStderrEnabled(false);
    eng::WorldConfig cfg;
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    cfg.persistentDataPath = dir.string();
    auto w = std::make_unique<eng::World>(cfg);
    for (int i = 0; i < kStoredKeys; ++i) w->prefs().setInt("CarPrice" + std::to_string(i), i);
    w->step(1.0f / 60);
    return w;
}

void BM_Prefs_Baseline_BurstInMemory(benchmark::State& state) {
    eng::Prefs prefs("");
    int v = 0;
    for (auto _ : state)
        for (int i = 0; i < kBurst; ++i) prefs.setInt("CarPrice" + std::to_string(i), ++v);
}
BENCHMARK(BM_Prefs_Baseline_BurstInMemory);

void BM_Prefs_SingleWrite(benchmark::State& state) {
    auto w = prefsWorld("sidestreet-bench-prefs-one");
    int v = 0;
    for (auto _ : state) {
        w->prefs().setInt("lastClaimedDay", ++v);
        w->prefs().flush();
    }
}
BENCHMARK(BM_Prefs_SingleWrite)->Unit(benchmark::kMillisecond);

void BM_Prefs_BurstOf100InOneFrame(benchmark::State& state) {
    auto w = prefsWorld("sidestreet-bench-prefs-burst");
    int v = 0;
    const int before = w->prefs().writeCount();
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) w->prefs().setInt("CarPrice" + std::to_string(i), ++v);
        w->step(1.0f / 60);
    }
    state.counters["writes_per_burst"] =
        static_cast<double>(w->prefs().writeCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Prefs_BurstOf100InOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
