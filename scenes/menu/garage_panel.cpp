/*
 * Builds the garage screen from menu/garage.json and runs it while it is open. Open() picks the
 * menu's current car, hangs the category views on it, switches from the main camera to the garage
 * rig and starts the intro glide. From then on onUpdate() handles idle time and labels, and Back()
 * leaves in two steps. CustomCamera moves the rig while the idle drift moves the camera child, so
 * one can take over from the other. CarCustomization's open category and the orbit camera's
 * DragOff decide who holds the view.
 */
#include "scenes/menu/garage_panel.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/controls.h"
#include "game/camera/CustomCamera.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/CarCustomization.h"
#include "game/garage/Catalogs.h"
#include "game/garage/ListManager.h"
#include "game/garage/SmokePreview.h"
#include "game/menu/GoToPanel.h"
#include "game/menu/MenuManager.h"
#include "scenes/menu/garage_details.h"
#include "scenes/menu/menu_helpers.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using Panels = GoToPanel::Panels;
using nlohmann::json;

namespace {

constexpr const char* kItemTemplate = "Garage/OptionItem";

// Callers pass a null value for a missing key, so absent, non-array and too short data all end in
// the fallback. Extra numbers are ignored, but an element that isn't a number throws.
eng::Vec3 vec3(const json& j, eng::Vec3 fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
eng::Vec2 vec2(const json& j, eng::Vec2 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
eng::Color color(const json& j, eng::Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), 1};
}

// One button of the strip: the entry's swatch or picture, its caption and a lock badge.
void registerItemTemplate(eng::World& world, eng::Vec2 size) {
    // The first registration wins: building the panel again keeps the item size of the first
    // build.
    if (world.templates().find(kItemTemplate)) return;
    world.templates().add(kItemTemplate, [size](eng::World& w) {
        eng::GameObject* root = w.createObject("OptionItem");
        root->addComponent<eng::RectTransform>()->place(anchor::kCenter, {0, 0}, size);
        auto* frame = root->addComponent<eng::Image>();
        frame->color = pal::kCardLight;
        frame->cornerRadius = 26;
        auto* item = root->addComponent<ListItem>();
        // The button is 16 smaller than the item, which leaves a frame 8 wide showing on each
        // side.
        eng::Button* b = button(w, root, "0", "", anchor::kCenter, {0, 0}, {size.x - 16, size.y - 16},
                                eng::Color::white(), nullptr);
        // The listener holds a checked reference and not the raw pointer, so a click after the
        // item is gone does nothing.
        eng::Ref<ListItem> ref = item;
        b->onClick.addListener([ref] {
            if (ListItem* i = ref.get()) i->SelectLevel();
        });
        item->btn = b;
        item->caption = label(w, &b->gameObject(), "Caption", "", anchor::kCenter, {0, 0},
                              {size.x - 24, size.y - 24}, 30, {0.12f, 0.14f, 0.2f, 1}, true);
        // Locked: a play badge, the entry unlocks by watching videos.
        eng::Image* lock = plate(w, root, "Lock", anchor::kTopRight, {-30, -30}, {64, 64}, pal::kPurple, 32);
        label(w, &lock->gameObject(), "LockSign", "AD", anchor::kCenter, {0, 0}, {60, 60}, 26, pal::kText,
              true);
        // The badge lies over a corner of the button, and taps on it must still reach the button
        // underneath.
        lock->raycastTarget = false;
        item->lockImage = &lock->gameObject();
        return root;
    });
}

}  // namespace

// Switches between the garage rig and the main camera, and is harmless when called twice with the
// same value. On closing, orbitBack() runs first so that the camera child is back on its rig
// before the rig is turned off.
void GarageStage::showGarage(bool on) {
    if (!on) orbitBack();
    if (rig) rig->setActive(on);
    if (mainCamera) mainCamera->setActive(!on);  // the showcase stage keeps it so while open
    if (auto* spin = turntable ? turntable->getComponent<ShowcaseTurntable>() : nullptr) {
        // A negative turntableSpeed_ means that no speed is saved. Opening with a speed of 12
        // stores 12 and sets 0; a second opening call finds 12 stored and can't overwrite it with
        // that 0. Closing puts 12 back and returns to -1.
        if (on && turntableSpeed_ < 0) {
            turntableSpeed_ = spin->degreesPerSecond;
            spin->degreesPerSecond = 0;  // the car holds still for the close-ups
        } else if (!on && turntableSpeed_ >= 0) {
            spin->degreesPerSecond = turntableSpeed_;
            turntableSpeed_ = -1;
        }
    }
}

// Gives up before touching anything if there is no menu, no garage logic or no car. The car must
// be known before the views, the orbit camera and the intro are set up, since all of them are
// placed by it.
void GarageStage::Open() {
    MenuManager* menu = MenuManager::Instance;
    CarCustomization* g = garage.get();
    if (!menu || !g || menu->Cars.empty()) return;
    menu->TurnOffAllPanels(Panels::MainMenuPanel);
    if (menu->MainMenuPanel) menu->MainMenuPanel->setActive(false);
    // A stored index outside the list is pulled to its nearest end: 7 with three cars shows car 2.
    const int shown = std::clamp(menu->CarIndex, 0, static_cast<int>(menu->Cars.size()) - 1);
    eng::GameObject* car = menu->Cars[shown].MainItem.get();
    g->PlayerCars = car;
    // FindPlayer() is the fallback for an empty menu slot. The result is read back from
    // PlayerCars, and may still be null, which is why the steps below test it.
    if (!car) g->FindPlayer();
    car = g->PlayerCars.get();
    // The category views travel with the car they frame.
    if (car)
        for (auto& v : views)
            if (v) v->transform().setParent(&car->transform(), false);
    if (CustomCamera* cam = camera.get()) {
        cam->playerCar = car;
        cam->orbitX = startYaw;
        cam->orbitY = startPitch;
        cam->DragOff = false;
    }
    if (panel) panel->setActive(true);
    showGarage(true);
    idle_ = 0;
    // The intro starts high above the car and glides down to where the orbit camera waits.
    if (eng::GameObject* in = intro.get(); in && car) {
        // The start is set before the animation is started, so the glide begins above this car and
        // not where the last visit left the intro camera.
        in->transform().setPosition(car->transform().position() + eng::Vec3{-4, introHeight, -4});
        in->transform().lookAt(car->transform().position());
        if (CustomCamera* cam = camera.get()) cam->StartCameraAnimation();
    }
}

// An orbit camera that is switched off is taken as the sign that the idle drift has the view;
// otherwise there is nothing to undo. The drift has moved the child away from the rig, so its
// local pose is cleared before the orbit takes over, or the view would stay off centre.
void GarageStage::orbitBack() {
    CustomCamera* cam = camera.get();
    if (!cam || cam->enabled()) return;
    if (CameraRotation* drift = showcase.get()) {
        drift->setEnabled(false);
        drift->transform().setLocalPosition({});
        drift->transform().setLocalRotation(eng::Quat::identity());
    }
    cam->setEnabled(true);
}

// Counts the time without touch or click and starts the showcase push-in when it reaches
// idleSeconds. Input is tested first, so a touch also cuts the intro short and ends a running
// push-in in the same frame.
void GarageStage::watchIdle() {
    CustomCamera* cam = camera.get();
    if (!cam) return;
    // The glide only moves towards its target, so the aim is renewed here each frame to keep the
    // car in sight on the way down.
    if (eng::GameObject* in = intro.get(); in && in->activeSelf() && cam->playerCar)
        in->transform().lookAt(cam->playerCar->transform().position());
    eng::Input* input = eng::Input::of(world());
    if (input && (input->touchCount() > 0 || input->getMouseButton(0) || input->getMouseButton(1))) {
        idle_ = 0;
        if (eng::GameObject* in = intro.get(); in && in->activeSelf()) cam->OffStartCameraAnimation();
        orbitBack();
        return;
    }
    const bool introRunning = intro && intro->activeSelf();
    // A category or a part view holds the camera (drag-orbiting is off for both).
    const bool inCategory = (garage && garage->categoryOpen()) || cam->DragOff;
    if (!cam->enabled() || introRunning || inCategory) {
        // Time in a close-up doesn't count, and leaving one starts a full new wait. During the
        // intro or the drift the counter merely stops.
        if (inCategory) idle_ = 0;
        return;
    }
    idle_ += world().time().deltaTime();
    if (idle_ < idleSeconds || !showcase || !showcasePoint) return;
    // The push-in: the camera drifts slowly towards the car along its line of sight.
    eng::Transform& eye = showcase->transform();
    // The point lies 35 percent of the orbit distance ahead, 2.975 for the built-in 8.5, so the
    // camera stops well short of the car. It must be placed before the animation starts, as it is
    // the drift's target.
    showcasePoint->transform().setPosition(eye.position() + eye.forward() * (cam->TPSDistance * 0.35f));
    cam->FinalCameraAnimation();
}

// The first press closes an open category and the next one leaves the garage. A live part view
// needs no step here, because GarageDetailView ends it once it finds the panel closed.
void GarageStage::Back() {
    CarCustomization* g = garage.get();
    if (g && g->categoryOpen()) {
        g->BackBtn();
        return;
    }
    if (panel) panel->setActive(false);
    showGarage(false);
    if (MenuManager* menu = MenuManager::Instance) menu->TurnOffAllPanels(Panels::MainMenuPanel);
}

void GarageStage::onUpdate() {
    const bool open = panel && panel->activeInHierarchy();
    if (!open && rig && rig->activeSelf()) showGarage(false);  // left by another way
    CarCustomization* g = garage.get();
    if (!open || !g) return;
    watchIdle();
    if (eng::Text* t = categoryTitle.get()) {
        const int k = g->Selection;
        // A selection outside the list of names keeps the text that is there, so a short
        // "kindNames" list in the data does no harm.
        const std::string& name = k >= 0 && k < static_cast<int>(kindNames.size()) ? kindNames[k] : t->text;
        if (t->text != name) t->text = name;
    }
    if (eng::GameObject* hint = smokeOffHint.get()) {
        const SmokePreview* puff = g->PlayerCars ? g->PlayerCars->getComponent<SmokePreview>() : nullptr;
        // Selection 5 is the number under which the category buttons call ChangeSmokeColor(). The
        // hint appears only when that category is open and the car has a preview that reports it
        // isn't showing; a car with no preview gets no hint.
        const bool want = g->categoryOpen() && g->Selection == 5 && puff && !puff->shows();
        if (hint->activeSelf() != want) hint->setActive(want);
    }
    if (eng::Text* t = rimToggleLabel.get()) {
        // The label names what a press switches to, not what is listed now.
        const char* want = g->SwitchButton ? "WHEELS" : "RIM COLOUR";
        if (t->text != want) t->text = want;
    }
}

// Creates everything in the closed state and returns the panel; Open(), bound to the main menu's
// entry, is what shows it. Order matters in places: the item template is registered before the
// list that names it, and the orbit camera, brain and garage logic exist before the part views are
// built on them.
eng::GameObject* buildGaragePanel(MenuContext& c, const Showcase& stage) {
    auto& w = c.world;
    auto loaded = eng::assets::loadJson(w, "menu/garage.json");
    const json data = loaded && loaded->is_object() ? *loaded : json::object();
    if (!loaded) eng::Log::warning("menu/garage.json is missing; the garage uses its built-in layout");
    // A key that holds something other than text falls back as well, where value() would throw.
    auto text = [&](const char* key, const char* fallback) {
        return data.contains(key) && data[key].is_string() ? data[key].get<std::string>()
                                                           : std::string(fallback);
    };
    const json strip = data.value("strip", json::object());
    const json orbit = data.value("orbit", json::object());
    const eng::Vec2 window = vec2(strip.value("window", json()), {1240, 210});
    const eng::Vec2 itemSize = vec2(strip.value("item", json()), {180, 180});
    registerItemTemplate(w, itemSize);

    // ---- The camera rig: CustomCamera on the rig, the camera and its brain on the child.
    eng::GameObject* rig = w.createObject("GarageCameraRig");
    auto* orbitCam = rig->addComponent<CustomCamera>();
    orbitCam->TPSDistance = orbit.value("distance", 8.5f);
    orbitCam->TPSHeight = orbit.value("height", 1.6f);
    orbitCam->TPSPitchAngle = 4;
    eng::GameObject* camObj = w.createObject("GarageCamera", rig);
    camObj->tag = "MainCamera";
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 50;
    orbitCam->thisCam = cam;
    // The target, the camera and the intro camera share a field of view of 50, so the handover at
    // the end of the glide shows no jump in zoom. Change them together.
    orbitCam->targetFieldOfView = 50;
    auto* brain = camObj->addComponent<eng::CameraBrain>();
    brain->blendTime = 0.7f;
    // Idle showcase: the orbit camera drifts towards a point set when it hands over.
    eng::GameObject* showcasePoint = w.createObject("GarageShowcasePoint");
    auto* drift = camObj->addComponent<CameraRotation>();
    drift->target = showcasePoint;
    drift->speed = 0.15f;
    drift->setEnabled(false);
    // The intro camera draws over the orbit while it glides down to it.
    eng::GameObject* introObj = w.createObject("GarageIntroCamera");
    auto* introCam = introObj->addComponent<eng::Camera>();
    introCam->fieldOfView = 50;
    // One above the garage camera's depth, whatever that is, so the intro's picture covers the
    // orbit view while both are active.
    introCam->depth = cam->depth + 1;
    auto* glide = introObj->addComponent<CameraRotation>();
    glide->target = camObj;
    glide->speed = 1.2f;
    introObj->setActive(false);
    orbitCam->AnimatedCamera = introObj;

    // ---- The screen
    eng::GameObject* panel = fill(w, c.canvas, "GaragePanel");
    // Drags anywhere on the free screen orbit the car.
    eng::GameObject* dragArea = fill(w, panel, "OrbitDragArea");
    auto* catcher = dragArea->addComponent<eng::Image>();
    // Fully transparent, but still an image, so pointer drags have something to hit. It is created
    // before the other controls, which puts them above it.
    catcher->color = {0, 0, 0, 0};
    dragArea->addComponent<UIDrag>()->Camera = orbitCam;

    auto* garage = w.createObject("CarCustomization")->addComponent<CarCustomization>();
    garage->Cam = orbitCam;
    auto* stageCtl = panel->addComponent<GarageStage>();
    stageCtl->panel = panel;
    stageCtl->rig = rig;
    stageCtl->mainCamera = w.find("Main Camera");
    // Without a stage or a child called "Turntable" the reference stays null, and showGarage()
    // then leaves the car's spin alone.
    if (stage.carStage)
        if (eng::Transform* spin = stage.carStage->transform().find("Turntable"))
            stageCtl->turntable = &spin->gameObject();
    stageCtl->garage = garage;
    stageCtl->camera = orbitCam;
    stageCtl->intro = introObj;
    stageCtl->showcase = drift;
    stageCtl->showcasePoint = showcasePoint;
    stageCtl->startYaw = orbit.value("startYaw", 150.0f);
    stageCtl->startPitch = orbit.value("startPitch", 6.0f);
    for (auto& n : data.value("kindNames", json::array()))
        if (n.is_string()) stageCtl->kindNames.push_back(n.get<std::string>());
    topBar(w, panel, text("title", "CUSTOMISE"), bind(stageCtl, &GarageStage::Back));

    // The category views.
    const json views = data.value("views", json::array());
    // Goes by the number of categories and not by the data, so that index k means the same
    // category in Cams and in views. Missing entries get the built-in position and look point.
    for (int k = 0; k < kCustomKindCount; ++k) {
        const json v = k < static_cast<int>(views.size()) ? views[k] : json::object();
        eng::GameObject* view = w.createObject("GarageView" + std::to_string(k));
        view->transform().setLocalPosition(vec3(v.value("position", json()), {-5, 2, 0}));
        auto* vcam = view->addComponent<eng::VirtualCamera>();
        eng::GameObject* look = w.createObject("Look", view);
        vcam->lookAt = look;
        view->setActive(false);
        garage->Cams.push_back(view);
        brain->cameras.push_back(vcam);
        // The look point sits in the car's frame too: parented with the view, placed relative
        // to it.
        look->transform().setLocalPosition(vec3(v.value("look", json()), {0, 0.7f, 0}) -
                                           view->transform().localPosition());
        stageCtl->views.push_back(view);
    }

    // Category buttons along the bottom.
    eng::GameObject* buttons = node(w, panel, "CategoryButtons", anchor::kBottom, {0, 110}, {1840, 150});
    garage->ButtonsParent = buttons;
    const json cats = data.value("categories", json::array());
    // The buttons share the full width: eight give slots of 230, with the first centre at 115 and
    // buttons 212 wide. The minimum of 1 avoids a division by zero when the data has no
    // categories.
    const float slot = 1840.0f / static_cast<float>(std::max<size_t>(cats.size(), 1));
    for (size_t i = 0; i < cats.size(); ++i) {
        const json& cat = cats[i];
        const int kind = cat.value("kind", 0);
        eng::Ref<CarCustomization> g = garage;
        // Captures the kind and a checked reference by value, since the loop variables are gone by
        // the time of a click. The number comes from the data's "kind" and not from the button's
        // place in the row, so the buttons can be reordered freely; an unknown number does
        // nothing.
        Action open = [g, kind] {
            CarCustomization* cc = g.get();
            if (!cc) return;
            switch (kind) {
                case 0:
                    cc->SelectRim();
                    break;
                case 1:
                    cc->ChangeColor();
                    break;
                case 2:
                    cc->ChangeSpoiler();
                    break;
                case 3:
                    cc->ChangeRimColorCategory();
                    break;
                case 4:
                    cc->ChangeTrailLight();
                    break;
                case 5:
                    cc->ChangeSmokeColor();
                    break;
                case 6:
                    cc->ChangeNeoColor();
                    break;
                case 7:
                    cc->ChangeSpoilerColorCategory();
                    break;
                default:
                    break;
            }
        };
        button(w, buttons, cat.value("button", "Category" + std::to_string(i)), cat.value("label", "?"),
               anchor::kLeft, {slot * (static_cast<float>(i) + 0.5f), 0}, {slot - 18, 130},
               color(cat.value("color", json()), pal::kBlue), std::move(open), 32);
    }

    buildGarageDetails(c, panel, data, garage, orbitCam, brain);

    // ---- The option strip (hidden until a category opens)
    eng::GameObject* scroll = node(w, panel, "OptionStrip", anchor::kBottom, {0, 180}, {1920, 360});
    scroll->setActive(false);
    garage->Scroll = scroll;
    eng::Image* bar = plate(w, scroll, "StripWindow", anchor::kBottom, {110, 130}, window, pal::kBar, 30);
    eng::GameObject* view = &bar->gameObject();
    view->addComponent<eng::RectMask>();
    auto* scrollView = view->addComponent<eng::ScrollRect>();
    eng::GameObject* content = w.createObject("Content", view);
    auto* contentRect = content->addComponent<eng::RectTransform>();
    contentRect->place(anchor::kCenter, {0, 0}, window);
    scrollView->content = contentRect;
    // Empty but for its size, which matches that of the registered item. The item's content comes
    // from the template path given to the list below.
    eng::GameObject* tmpl = node(w, content, "ItemTemplate", anchor::kCenter, {0, 0}, itemSize);

    auto* list = scroll->addComponent<ListManager>();
    list->Container = contentRect;
    list->Mask = view->getComponent<eng::RectTransform>();
    list->ItemTemplate = tmpl->getComponent<eng::RectTransform>();
    list->ItemTemplatePath = kItemTemplate;
    list->Spacing = strip.value("spacing", 20.0f);
    list->numBuffer = strip.value("buffer", 1);
    list->Direction = LISTDIRECTION::HORIZONTAL;
    eng::Ref<ListManager> listRef = list;
    // The strip runs sideways, so only the horizontal scroll position is passed on.
    scrollView->onValueChanged.addListener([listRef](eng::Vec2 p) {
        if (ListManager* l = listRef.get()) l->ReorderItemsByPos(p.x);
    });

    stageCtl->categoryTitle =
        label(w, scroll, "CategoryTitle", "", anchor::kBottom, {-420, 290}, {700, 70}, 50, pal::kGold, true);
    stageCtl->categoryTitle->alignment = eng::TextAlign::Left;
    eng::Ref<CarCustomization> g = garage;
    eng::Button* toggle = button(w, scroll, "RimToggleButton", "", anchor::kBottomLeft, {150, 130},
                                 {230, 150}, pal::kCardLight, bind(garage, &CarCustomization::RimColor), 30);
    // The button is made with an empty caption and gets a label of its own, because onUpdate()
    // needs a reference to the text it switches.
    stageCtl->rimToggleLabel = label(w, &toggle->gameObject(), "Label", "RIM COLOUR", anchor::kCenter, {0, 0},
                                     {210, 140}, 30, pal::kText, true);
    list->RimColor = &toggle->gameObject();

    // Above the strip and clear of the watch-video button.
    eng::Image* smokeHint =
        plate(w, scroll, "SmokeOffHint", anchor::kBottom, {110, 410}, {960, 60}, pal::kBar, 30);
    // The hint only informs, so it must not swallow taps or drags meant for what lies below it.
    smokeHint->raycastTarget = false;
    label(w, &smokeHint->gameObject(), "Text",
          text("smokeOff", "Tyre smoke shows with MEDIUM or HIGH graphics (SETTINGS)"), anchor::kCenter,
          {0, 0}, {930, 56}, 30, pal::kText, true);
    smokeHint->gameObject().setActive(false);
    stageCtl->smokeOffHint = &smokeHint->gameObject();

    eng::Button* watch = button(w, scroll, "WatchVideoButton", "", anchor::kBottomRight, {-300, 290},
                                {560, 86}, pal::kPurple, bind(list, &ListManager::WatchVideoButton), 30);
    list->Count =
        label(w, &watch->gameObject(), "Count", "", anchor::kCenter, {0, 0}, {540, 80}, 30, pal::kText, true);
    list->Buybtn = &watch->gameObject();
    // Starts hidden; the list holds it as Buybtn and its caption as Count.
    watch->gameObject().setActive(false);

    // ---- The main menu's entry
    eng::Transform* dock = c.menu->MainMenuPanel ? c.menu->MainMenuPanel->transform().find("Dock") : nullptr;
    if (dock)
        button(w, &dock->gameObject(), "CustomiseButton", text("entry", "CUSTOMISE"), anchor::kLeft,
               {1025, 0}, {270, 140}, pal::kRed, bind(stageCtl, &GarageStage::Open), 38);
    else
        eng::Log::warning("Menu: no dock for the garage's entry");

    // Turned off last, once all children and references are in place, so the main camera keeps the
    // view until Open() is called.
    panel->setActive(false);
    rig->setActive(false);
    return panel;
}

}  // namespace scenes::menu
