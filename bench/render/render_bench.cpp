// One rendered frame of a city of 5,000 boxes in 20 materials at 1280x720, with the draw-call
// count; and the game's own gameplay frame (the open world of the real scene, HUD included) at
// 1280x720 on OpenGL 3.3 core and on OpenGL ES 3.0 in the same run, with the ratio of the two;
// and that frame at each graphics quality, with and without shadows and particles, beside the
// same scene in its plain look (the yardstick for quality 0).
// Needs a display (Xvfb); without one it reports the skip and exits cleanly.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/window_loop.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "scenes/scene_list.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct City {
    std::unique_ptr<eng::World> world;
    explicit City(int boxes, int materials) {
        eng::WorldConfig cfg;
        cfg.persistentDataPath =
            (std::filesystem::temp_directory_path() / "sidestreet-render-bench").string();
        world = std::make_unique<eng::World>(cfg);
        // Highest quality: the whole city is in draw distance and drawn at full resolution.
        world->app().qualityLevel = 2;
        auto box = eng::Mesh::box();
        std::vector<eng::MaterialRef> mats;
        for (int i = 0; i < materials; ++i) {
            auto m = std::make_shared<eng::Material>("Facade " + std::to_string(i));
            float h = static_cast<float>(i) / materials;
            m->setColor({0.45f + 0.4f * h, 0.5f + 0.3f * (1 - h), 0.55f + 0.2f * ((i * 7) % 5) / 5.0f, 1});
            mats.push_back(m);
        }
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
        for (int i = 0; i < boxes; ++i) {
            auto* o = world->createObject("Building");
            int gx = i % side, gz = i / side;
            float height = 4.0f + static_cast<float>((i * 37) % 23);
            o->transform().setPosition({(gx - side / 2) * 12.0f, height * 0.5f, (gz - side / 2) * 12.0f});
            o->transform().setLocalScale({8, height, 8});
            auto* r = o->addComponent<eng::MeshRenderer>();
            r->mesh = box;
            r->sharedMaterials = {mats[static_cast<size_t>(i % materials)]};
        }
        auto* cam = world->createObject("Camera");
        cam->tag = "MainCamera";
        auto* c = cam->addComponent<eng::Camera>();
        c->farClipPlane = 2000;
        // High over one corner, looking across the whole city.
        cam->transform().setPosition({-side * 6.0f - 60, 160, -side * 6.0f - 60});
        cam->transform().lookAt({0, 0, 0});
        auto* sun = world->createObject("Sun");
        sun->addComponent<eng::Light>();
        sun->transform().setEulerAngles({50, 30, 0});
    }
};

// A window of the benchmark's own, on the context it asks for.
std::unique_ptr<eng::GlWindow> openWindow(bool es) {
    auto window = std::make_unique<eng::GlWindow>();
    eng::WindowSpec windowSpec;
    windowSpec.title = "render_bench";
    windowSpec.width = kWidth;
    windowSpec.height = kHeight;
    windowSpec.vsync = false;
    windowSpec.gles = es;
    if (!window->create(windowSpec)) return nullptr;
    return window;
}

void BM_RenderCityFrame(benchmark::State& state) {
    auto window = openWindow(false);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    City city(static_cast<int>(state.range(0)), 20);
    // Second argument 0: the camera clears to a colour instead of drawing the sky.
    if (state.range(1) == 0) eng::Camera::main(*city.world)->clearFlags = eng::CameraClear::SolidColor;
    eng::FrameRenderer renderer;
    renderer.render(*city.world, kWidth, kHeight);  // uploads meshes and shaders once
    for (auto _ : state) {
        renderer.render(*city.world, kWidth, kHeight);
        window->swap();
    }
    // SIDESTREET_BENCH_SHOT=file.png keeps a picture of the benchmarked frame for a look.
    if (const char* shot = std::getenv("SIDESTREET_BENCH_SHOT")) {
        renderer.render(*city.world, kWidth, kHeight);
        eng::savePng(shot, kWidth, kHeight, renderer.readPixels(kWidth, kHeight));
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["visible"] = renderer.stats().visibleRenderers;
}

// Milliseconds per gameplay frame by context, for the ratio printed after the run.
std::map<bool, double> gGameplayMs;

// The gameplay scene in the open world for a returning player with no ads: no consent form or
// tutorial holding the clock.
std::unique_ptr<eng::World> openWorldScene(const char* dataDir, const std::vector<std::string>& settings) {
    eng::WorldConfig cfg;
    cfg.persistentDataPath = (std::filesystem::temp_directory_path() / dataDir).string();
    cfg.randomSeed = 7;
    auto world = std::make_unique<eng::World>(cfg);
    scenes::registerAll(*world, settings);
    auto& services = sdk::Services::of(*world).settings();
    services.consentFormAvailable = false;
    services.fillRate = 0;
    world->instantiate("DataSaver");
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    DataHolder::Instance->GData.TutorialCompleted = true;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    return world;
}

// The real gameplay scene in the open world, one second in, drawn at full scale.
void BM_GameplayFrame(benchmark::State& state) {
    const bool es = state.range(0) == 1;
    auto worldOwner = openWorldScene("sidestreet-render-bench-gameplay", {});
    eng::World& world = *worldOwner;
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    world.app().qualityLevel = 2;
    auto window = openWindow(es);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    eng::FrameRenderer renderer;
    renderer.render(world, kWidth, kHeight);  // uploads and shader builds out of the timing
    auto started = std::chrono::steady_clock::now();
    long frames = 0;
    for (auto _ : state) {
        renderer.render(world, kWidth, kHeight);
        window->swap();
        ++frames;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (frames > 0) gGameplayMs[es] = ms / static_cast<double>(frames);
    state.SetLabel(window->contextVersion());
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

// CPU time of every thread of this process (the software rasteriser's included), in ms: the
// work a frame takes, which other programs on a shared machine stretch far less than the wall
// clock.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Per variant of the quality benchmark ("q0 e1", "plain"): every repetition's milliseconds
// per frame and the last counts, for the side-by-side table printed after the run.
struct QualityFigures {
    std::vector<double> ms, workMs;
    int drawCalls = 0, triangles = 0;
};
std::map<std::string, QualityFigures> gQuality;

// The gameplay frame as a phone at each graphics quality would draw it: the render scale the
// quality picks, the player's car on the car park with its tyres smoking, and "effects" 0 for
// the same frame with shadows and particles switched off, side by side. "plain" 1 builds the
// scene in its plain look (boxes, no street dressing, box cars: the frame before the city was
// dressed), drawn at quality 0: the yardstick that quality 0 is held to.
void BM_GameplayQuality(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    const bool effects = state.range(1) != 0;
    const bool plain = state.range(2) != 0;
    std::vector<std::string> settings;
    if (plain) settings.push_back("gameplay.plain=1");
    auto worldOwner = openWorldScene("sidestreet-render-bench-quality", settings);
    eng::World& world = *worldOwner;
    for (int i = 0; i < 25; ++i) world.step(0.02f);
    GameManager* gm = GameManager::Instance;
    if (gm) gm->GetInCar();
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    if (auto* car =
            gm && gm->CurrentPlayer ? gm->CurrentPlayer->getComponent<eng::VehicleController>() : nullptr)
        car->smokePreview = true;
    world.app().qualityLevel = quality;
    world.app().shadows = effects;
    world.app().particles = effects;
    for (int i = 0; i < 50; ++i) world.step(0.02f);
    auto window = openWindow(false);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    eng::FrameRenderer renderer;
    renderer.renderScale = eng::renderScaleForQuality(quality);
    renderer.render(world, kWidth, kHeight);
    auto started = std::chrono::steady_clock::now();
    const double workStarted = processCpuMs();
    long frames = 0;
    for (auto _ : state) {
        renderer.render(world, kWidth, kHeight);
        window->swap();
        ++frames;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double work = processCpuMs() - workStarted;
    if (const char* shot = std::getenv("SIDESTREET_BENCH_SHOT")) {
        std::string path = std::string(shot) + "-q" + std::to_string(quality) + "-e" +
                           std::to_string(effects) + (plain ? "-plain" : "") + ".png";
        renderer.render(world, kWidth, kHeight);
        eng::savePng(path, kWidth, kHeight, renderer.readPixels(kWidth, kHeight));
    }
    const auto& s = renderer.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["particles"] = s.particles;
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["renderers"] = s.visibleRenderers + s.culledRenderers;
    std::string name = plain ? "plain" : "q" + std::to_string(quality) + " e" + std::to_string(effects);
    auto& figures = gQuality[name];
    if (frames > 0) {
        figures.ms.push_back(ms / static_cast<double>(frames));
        figures.workMs.push_back(work / static_cast<double>(frames));
        state.counters["work_ms"] = figures.workMs.back();
    }
    figures.drawCalls = s.drawCalls;
    figures.triangles = s.triangles;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The quality variants side by side, medians over the repetitions, each against the plain look.
void printQualityTable() {
    auto plain = gQuality.find("plain");
    if (plain == gQuality.end() || plain->second.ms.empty()) return;
    const double base = median(plain->second.ms);
    std::printf(
        "\ngameplay frame at %dx%d, median of the repetitions, against the plain look at quality 0:\n",
        kWidth, kHeight);
    const double baseWork = median(plain->second.workMs);
    std::printf("%-22s %8s %10s %9s %7s %9s %7s\n", "frame", "draws", "triangles", "ms", "ratio", "work ms",
                "ratio");
    const std::pair<const char*, const char*> rows[] = {
        {"plain", "plain look, quality 0"}, {"q0 e1", "quality 0"},
        {"q0 e0", "quality 0, no effects"}, {"q1 e1", "quality 1"},
        {"q1 e0", "quality 1, no effects"}, {"q2 e1", "quality 2"},
        {"q2 e0", "quality 2, no effects"}};
    for (const auto& [key, label] : rows) {
        auto it = gQuality.find(key);
        if (it == gQuality.end() || it->second.ms.empty()) continue;
        double ms = median(it->second.ms), work = median(it->second.workMs);
        std::printf("%-22s %8d %10d %9.2f %7.2f %9.2f %7.2f\n", label, it->second.drawCalls,
                    it->second.triangles, ms, base > 0 ? ms / base : 0.0, work,
                    baseWork > 0 ? work / baseWork : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::Log::setStderrEnabled(false);  // the scene's own log lines would bury the table
    if (!std::getenv("DISPLAY") || !openWindow(false)) {
        std::puts("render_bench: no display; skipping the rendering benchmarks");
        return 0;
    }
    benchmark::RegisterBenchmark("BM_RenderCityFrame", BM_RenderCityFrame)
        ->ArgNames({"boxes", "sky"})
        ->Args({5000, 1})
        ->Args({5000, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GameplayFrame", BM_GameplayFrame)
        ->ArgNames({"es"})
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    auto* quality = benchmark::RegisterBenchmark("BM_GameplayQuality", BM_GameplayQuality);
    quality->ArgNames({"quality", "effects", "plain"})->Unit(benchmark::kMillisecond)->UseRealTime();
    quality->Args({0, 0, 1});
    for (int q : {0, 1, 2})
        for (int e : {1, 0}) quality->Args({q, e, 0});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gGameplayMs.count(false) && gGameplayMs.count(true))
        std::printf("gameplay frame at %dx%d: GL ES 3.0 %.2f ms, GL 3.3 core %.2f ms, ratio ES/core %.2f\n",
                    kWidth, kHeight, gGameplayMs[true], gGameplayMs[false],
                    gGameplayMs[true] / gGameplayMs[false]);
    printQualityTable();
    return 0;
}
