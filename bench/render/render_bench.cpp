// One rendered frame of a city of 5,000 boxes in 20 materials at 1280x720, with the draw-call
// count. Needs a display (Xvfb); without one it reports the skip and exits cleanly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"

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

eng::GlWindow* gWindow = nullptr;

void BM_RenderCityFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)), 20);
    // Second argument 0: the camera clears to a colour instead of drawing the sky.
    if (state.range(1) == 0) eng::Camera::main(*city.world)->clearFlags = eng::CameraClear::SolidColor;
    eng::FrameRenderer renderer;
    renderer.render(*city.world, kWidth, kHeight);  // uploads meshes and shaders once
    for (auto _ : state) {
        renderer.render(*city.world, kWidth, kHeight);
        gWindow->swap();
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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::GlWindow window;
    if (std::getenv("DISPLAY")) {
        eng::WindowSpec windowSpec;
        windowSpec.title = "render_bench";
        windowSpec.width = kWidth;
        windowSpec.height = kHeight;
        windowSpec.vsync = false;
        if (window.create(windowSpec)) gWindow = &window;
    }
    if (!gWindow) {
        std::puts("render_bench: no display; skipping the rendering benchmarks");
        return 0;
    }
    benchmark::RegisterBenchmark("BM_RenderCityFrame", BM_RenderCityFrame)
        ->ArgNames({"boxes", "sky"})
        ->Args({5000, 1})
        ->Args({5000, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
