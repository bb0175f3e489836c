// One physics step of the minimap route across the gameplay city: the navigation-mesh path
// query from one corner of the street grid to the opposite one, the interpolation and the
// line update. The frame budget at 60 fps is 16.7 ms; the route must stay under 5 % of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/renderers.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/MissionManager.h"
#include "scenes/driving/RouteLine.h"
#include "scenes/gameplay/city_builder.h"

namespace {

// The fixture behind the route benchmark: a city with just enough of the game around it for a
// MapLine to have a player, a target and a level. line stays null if the city data cannot be
// loaded, and callers must test it before use.
struct CityRoute {
    std::unique_ptr<eng::World> world;
    MapLine* line = nullptr;
    eng::GameObject* player = nullptr;
    eng::GameObject* target = nullptr;
    double navBuildSeconds = 0;

    CityRoute() {
        eng::Log::setStderrEnabled(false);
        eng::WorldConfig cfg;
        cfg.persistentDataPath = (std::filesystem::temp_directory_path() / "sidestreet-driving-bench").string();
        world = std::make_unique<eng::World>(cfg);
        auto& w = *world;
        auto data = eng::assets::loadJson(w, "gameplay/city.json");
        if (!data) return;
        gameplay_scene::City city;
        GameManager* gm = nullptr;
        MissionManager* mm = nullptr;
        w.build([&] {
            city = gameplay_scene::buildCity(w, *data);
            w.createObject("DataSaver")->addComponent<DataHolder>();
            auto* sm = w.createObject("SoundManager");
            for (int i = 0; i < 3; ++i) sm->addComponent<eng::AudioSource>();
            sm->addComponent<SoundManager>();
            gm = w.createObject("GameManager")->addComponent<GameManager>();
            mm = w.createObject("MissionManager")->addComponent<MissionManager>();
            player = w.createObject("Player");
            target = w.createObject("Checkpoint");
        });
        // Both managers are switched off before the first step. The state the route needs from
        // them is filled in by hand below.
        gm->setEnabled(false);
        mm->setEnabled(false);
        DataHolder::Instance->CurrentModeType = ModeTypes::CheckPoint;
        player->transform().setPosition(gameplay_scene::gridNode(city, 0, 0));
        target->transform().setPosition(gameplay_scene::gridNode(city, 5, 5));
        gm->CurrentPlayer = player;
        LevelClass level;
        level.CheckpointArray = {target};
        mm->CheckPointLevels = {level};
        // Points into the vector's own storage, so it is taken after CheckPointLevels is assigned.
        // Replacing or growing that vector later would leave the pointer dangling.
        mm->currentLevelClass = &mm->CheckPointLevels[0];
        w.step(0.02f);  // static colliders settle into the physics world
        auto t0 = std::chrono::steady_clock::now();
        eng::GameObject* mapline = nullptr;
        w.build([&] { mapline = w.createObject("Mapline"); });
        line = scenes::driving::addRouteLine(w, mapline, nullptr);
        w.step(0.02f);  // the navigation mesh is built on the first frame
        // The span covers adding the route line and one whole world step, so the figure is an
        // upper bound for the mesh build, not the build alone.
        navBuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        line->setEnabled(true);
        w.step(0.02f);
    }
};

// Built on the first call and then kept. The library may call a benchmark function several times
// while it looks for an iteration count, and the slow city setup must not be repeated for each
// call.
CityRoute& route() {
    static CityRoute r;
    return r;
}

void BM_MapLineStepAcrossTheCity(benchmark::State& state) {
    auto& r = route();
    if (!r.line) {
        state.SkipWithError("city data missing");
        return;
    }
    for (auto _ : state) {
        // Called directly and not through world.step, so the timing holds the route work without
        // the rest of the frame. Nothing moves the player or the target between iterations, so
        // each one answers the same query.
        r.line->updateRoute(0.02f);
        benchmark::DoNotOptimize(r.line->points().data());
    }
    state.counters["points"] = static_cast<double>(r.line->points().size());
    state.counters["navmesh_build_s"] = r.navBuildSeconds;
    // An empty route would be quick to compute and look like a good result, so fewer than two
    // points is reported as an error.
    if (r.line->points().size() < 2) state.SkipWithError("no route found across the city");
}
BENCHMARK(BM_MapLineStepAcrossTheCity)->Unit(benchmark::kMicrosecond);

void BM_InterpolatePath(benchmark::State& state) {
    std::vector<eng::Vec3> corners;
    // A zigzag with z alternating between 0 and 10 while x grows by 10, so each segment is about
    // 14.1 long. 8 corners make 7 segments, about 99 in total.
    for (int i = 0; i < state.range(0); ++i) corners.push_back({i * 10.0f, 0, (i % 2) * 10.0f});
    std::vector<eng::Vec3> out;
    for (auto _ : state) {
        MapLine::InterpolatePath(corners, 5, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_InterpolatePath)->Arg(8)->Arg(32);

}  // namespace
