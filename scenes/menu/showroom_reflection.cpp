// The showroom's glossy platforms: a camera under the floor draws the cars and drivers into a
// texture five times a second, and a thin film on each platform deck shows that picture as the
// reflection. The main menu's ZOOM slider (or a two-finger pinch) closes the view in on the car;
// the reflection camera follows the zoom so the mirrored picture keeps its sharpness.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "game/effects/CameraEffects.h"
#include "game/effects/FloorReflection.h"
#include "game/effects/InputEffects.h"
#include "game/menu/MenuManager.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

namespace {

namespace pal = palette;

constexpr float kDeckTop = 0.3f;                // the platforms' deck height (see the showcase builder)
constexpr float kWideFov = 40, kCloseFov = 30;  // closer would push the car under the side buttons

// The floor and the platforms are the mirror: the reflection camera looks through them.
void markMirror(eng::GameObject* o) {
    if (!o) return;
    o->layer = kShowroomMirrorLayer;
}

void filmOn(eng::World& w, eng::GameObject* base, const eng::MaterialRef& film) {
    if (!base) return;
    eng::Transform* deck = base->transform().find("Deck");
    markMirror(deck ? &deck->gameObject() : nullptr);
    if (eng::Transform* glow = base->transform().find("Glow")) markMirror(&glow->gameObject());
    if (!deck) return;
    auto* r = deck->gameObject().getComponent<eng::MeshRenderer>();
    const float radius = r && r->mesh ? r->mesh->bounds().extents.x : 2;
    eng::GameObject* o = w.createObject("ReflectionFilm", base);
    o->layer = kShowroomMirrorLayer;
    o->transform().setLocalPosition({0, kDeckTop + 0.004f, 0});
    auto* fr = o->addComponent<eng::MeshRenderer>();
    fr->mesh = eng::Mesh::cylinder(radius, 0.004f, 40);
    fr->setSharedMaterial(film);
    fr->castShadows = false;
}

}  // namespace

void buildShowroomReflection(MenuContext& c, const Showcase& stage) {
    auto& w = c.world;
    auto picture = std::make_shared<eng::RenderTexture>(512, 288, "ShowroomReflection");
    auto film = std::make_shared<eng::Material>("ReflectionFilm", eng::ShaderKind::Unlit);
    film->blend = eng::BlendMode::Additive;  // the deck's own colour shows through
    film->renderQueue = 3000;
    film->setColor({0.42f, 0.42f, 0.46f, 1});
    film->mainTexture = picture;
    film->setFloat("_ProjectedUV", 1);
    if (eng::GameObject* floor = w.find("Floor")) markMirror(floor);
    filmOn(w, stage.carStage, film);
    filmOn(w, stage.characterStage, film);

    eng::GameObject* camObj = w.createObject("ShowroomReflectionCamera");
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->targetTexture = picture;
    cam->clearFlags = eng::CameraClear::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};  // adds nothing where nothing is mirrored
    cam->cullingMask = ~(1u << kShowroomMirrorLayer);
    cam->fieldOfView = kWideFov;
    auto* mirror = camObj->addComponent<FloorReflection>();
    mirror->floorHeight = kDeckTop;
    camObj->addComponent<ReflectionCamLimiter>()->FPS = 5;

    // ---- The zoom: a slider under the menu's title, and a pinch anywhere on the main menu.
    eng::GameObject* panel = c.menu->MainMenuPanel.get();
    if (!panel) return;
    label(w, panel, "ZoomCaption", c.data.text("zoom", "ZOOM"), anchor::kTopLeft, {110, -500}, {160, 50}, 30,
          pal::kMuted, true);
    auto* zoom =
        node(w, panel, "ZoomSlider", anchor::kTopLeft, {380, -500}, {360, 56})->addComponent<eng::Slider>();
    zoom->minValue = 0;
    zoom->maxValue = 1;
    zoom->setValueWithoutNotify(0);
    zoom->gameObject().addComponent<PinchSliderController>()->slider = zoom;
    // The reflection camera's field of view, in degrees, follows the zoom.
    eng::GameObject* fovObj = w.createObject("ReflectionFovSlider", &zoom->gameObject());
    fovObj->setActive(false);  // holds the value only
    auto* fov = fovObj->addComponent<eng::Slider>();
    fov->minValue = kCloseFov;
    fov->maxValue = kWideFov;
    fov->setValueWithoutNotify(kWideFov);
    auto* ui = camObj->addComponent<DragDemoSceneUIScript>();
    ui->reflectionCam = cam;
    ui->slider = fov;
    eng::Ref<DragDemoSceneUIScript> uiRef = ui;
    eng::Ref<eng::Camera> view = stage.mainCamera ? stage.mainCamera->getComponent<eng::Camera>() : nullptr;
    fov->onValueChanged.addListener([uiRef, view](float degrees) {
        if (uiRef) uiRef->UpdateSliderValue();
        if (view) view->fieldOfView = degrees;
    });
    eng::Ref<eng::Slider> fovRef = fov;
    zoom->onValueChanged.addListener([fovRef](float z) {
        if (fovRef) fovRef->setValue(kWideFov + (kCloseFov - kWideFov) * std::clamp(z, 0.0f, 1.0f));
    });
}

}  // namespace scenes::menu
