#include "scenes/gameplay/hud_builder.h"

#include <functional>
#include <utility>

#include "engine/ui/controls.h"
#include "game/camera/WalkingViews.h"
#include "game/companions/DogId.h"
#include "game/companions/dogController.h"
#include "game/gameplay/DriftTotalLabel.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MiniMapViewport.h"
#include "game/gameplay/WalkControls.h"
#include "game/services/ADSCALL.h"
#include "game/services/BannerClearance.h"
#include "game/services/ReviewPrompts.h"
#include "game/vehicle/CarHolders.h"
#include "scenes/ads_object.h"
#include "scenes/driving/DrivingControls.h"
#include "scenes/ui_helpers.h"

namespace gameplay_scene {

using eng::Color;
using eng::Vec2;

namespace {

// A thin helper round the world: each method creates its object at once and returns a raw pointer
// to it. It keeps no list of what it made, so the caller has to store whatever is needed later.
struct Kit {
    eng::World& w;

    // The base of the box, button and gauge helpers. The anchor is a fraction of the parent, (0,
    // 0) for bottom left and (1, 1) for top right, and pos is the offset from there, so negative
    // values lead inward from the right or top edge.
    eng::GameObject* node(const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos,
                          Vec2 size) {
        auto* o = w.createObject(name, parent);
        o->addComponent<eng::RectTransform>()->place(anchor, pos, size);
        return o;
    }
    eng::Image* box(const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    Color c) {
        auto* img = node(name, parent, anchor, pos, size)->addComponent<eng::Image>();
        img->color = c;
        return img;
    }
    eng::Text* label(eng::GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                     Vec2 pos, Vec2 size, float font) {
        return scenes::makeText(w, parent, name, text, anchor, pos, size, font);
    }
    // Image and Button go on the same object, and the caption is a child of the same size. The
    // font follows the height: a button 80 high gets 33.6.
    eng::Button* button(const std::string& name, eng::GameObject* parent, const std::string& caption,
                        Vec2 anchor, Vec2 pos, Vec2 size, Color c, std::function<void()> onClick) {
        auto* img = box(name, parent, anchor, pos, size, c);
        auto* b = img->gameObject().addComponent<eng::Button>();
        b->onClick.addListener(std::move(onClick));
        label(&img->gameObject(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.42f);
        return b;
    }
    // Panels start hidden unless the caller asks otherwise, and buildHud uses that default
    // throughout, so none of them covers the game at the start.
    eng::GameObject* panel(const std::string& name, eng::GameObject* parent, Color c, bool active = false) {
        auto* p = scenes::makePanel(w, parent, name, c);
        p->setActive(active);
        return p;
    }
    // A gauge: a dark back and a horizontal fill.
    eng::Image* gauge(const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos, Color fill,
                      const std::string& caption) {
        // The back is 8 larger than the fill in both directions, which leaves a rim of 4. The
        // caption, 90 wide and 175 to the left, ends at -130, exactly where the back begins.
        box(name + "Back", parent, anchor, pos, {260, 26}, {0, 0, 0, 0.55f});
        auto* f = box(name, parent, anchor, pos, {252, 18}, fill);
        f->fillMethod = eng::FillMethod::Horizontal;
        // Returns the fill rather than the back, since its fillAmount, starting full at 1, is what
        // the gauge shows.
        f->fillAmount = 1;
        label(parent, name + "Caption", caption, anchor, pos + Vec2{-175, 0}, {90, 26}, 22);
        return f;
    }
};

const Color kButton{0.13f, 0.45f, 0.85f, 0.92f};
const Color kGreen{0.16f, 0.68f, 0.32f, 0.95f};
const Color kRed{0.85f, 0.22f, 0.2f, 0.95f};
const Color kDim{0, 0, 0, 0.6f};

// Looked up at each click instead of being captured, because the scene builds the HUD before it
// creates the GameManager. The instance can be null, so the handlers test it before calling.
GameManager* gm() {
    return GameManager::Instance;
}

}  // namespace

// The action buttons (get in or out, swap, ramp) stand in a column left of the minimap.
constexpr Vec2 kActionAnchor{1, 1};
constexpr float kActionX = -380;
// The column goes on below (the rewarded extra ramp at -365), ending above the wheel layout's
// nitro button on a 19.5:9 screen.
constexpr float kActionRow[3] = {-135, -215, -295};
constexpr Vec2 kActionSize{180, 76};

// Result and pause titles, above the panel's centre: low enough to stay clear of the
// objective line below the top bar.
constexpr float kTitleY = 236;

// Height of the top-corner banners in reference pixels (320x50 at the phone's density).
constexpr float kBannerBand = 100;

Hud buildHud(eng::World& w, const HudOptions& opt) {
    Kit k{w};
    auto* canvas = scenes::makeCanvas(w, "GameplayHUD", 10);
    // The small banners take the top corners; the HUD's top bar sits below them.
    canvas->addComponent<BannerClearance>();
    auto* hud = canvas->addComponent<UIManager_Pro>();
    // While a full-screen ad or the store's review covers the game, every sound of the scene
    // is muted.
    canvas->addComponent<CarAudioSourcesManager>();
    auto* root = k.node("UI_Main_Obj", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The two small banners sit in the top corners; the HUD starts below them so the pause
    // button, level and coins stay visible and pressable.
    auto* rootRect = root->getComponent<eng::RectTransform>();
    rootRect->stretch();
    rootRect->sizeDelta = {0, -kBannerBand};
    rootRect->anchoredPosition = {0, -kBannerBand / 2};
    hud->UI_Main_Obj = root;
    auto bind = [hud](void (UIManager_Pro::*f)()) { return [hud, f] { (hud->*f)(); }; };

    // ---- Top bar: level, objective, timer, checkpoints, coins
    // Edge to edge on every screen shape.
    auto* topBar = k.box("TopBar", root, {0.5f, 1}, {0, -45}, {1920, 90}, {0, 0, 0, 0.35f});
    auto* topRect = topBar->gameObject().getComponent<eng::RectTransform>();
    topRect->anchorMin = {0, 1};
    topRect->anchorMax = {1, 1};
    topRect->sizeDelta = {0, 90};
    hud->LevelTxt = k.label(root, "LevelTxt", "1", {0, 1}, {150, -45}, {120, 60}, 40);
    auto* levelCaption = k.label(root, "LevelCaption", "LEVEL", {0, 1}, {60, -45}, {120, 40}, 26);
    // Free roaming has no level: a "LEVEL 1" there would mean nothing to the player.
    hud->LevelTxt->gameObject().setActive(opt.mission);
    levelCaption->gameObject().setActive(opt.mission);
    // Narrow enough to stay clear of the gauges on the left and the action buttons on the
    // right on a 4:3 screen.
    hud->ObjectiveTxt = k.label(root, "ObjectiveTxt", opt.objective, {0.5f, 1}, {0, -125}, {720, 50}, 28);
    hud->onFootObjective = opt.objectiveOnFoot;
    hud->drivingObjective = opt.objectiveDriving;
    auto* timerBack = k.box("TimerImage", root, {0.5f, 1}, {0, -45}, {220, 70}, {0.1f, 0.1f, 0.12f, 0.8f});
    hud->TimerImage = &timerBack->gameObject();
    hud->timerText =
        k.label(&timerBack->gameObject(), "timerText", "03:00", {0.5f, 0.5f}, {0, 0}, {220, 70}, 48);
    auto* cps = k.box("Checkpointimage", root, {0.5f, 1}, {240, -45}, {220, 60}, {0.1f, 0.1f, 0.12f, 0.7f});
    hud->Checkpointimage = &cps->gameObject();
    hud->collectingCheckpoint =
        k.label(&cps->gameObject(), "collectingCheckpoint", "0", {0.5f, 0.5f}, {-40, 0}, {70, 50}, 36);
    k.label(&cps->gameObject(), "Slash", "/", {0.5f, 0.5f}, {0, 0}, {20, 50}, 36);
    hud->totalcheckpoint =
        k.label(&cps->gameObject(), "totalcheckpoint", "0", {0.5f, 0.5f}, {40, 0}, {70, 50}, 36);
    cps->gameObject().setActive(opt.mission);
    if (!opt.mission) timerBack->gameObject().setActive(false);
    k.box("CoinIcon", root, {1, 1}, {-250, -45}, {44, 44}, {1, 0.82f, 0.15f, 1})->cornerRadius = 22;
    hud->CurrencyTxt = {k.label(root, "CurrencyTxt", "0", {1, 1}, {-130, -45}, {180, 60}, 40)};
    // The checkpoint coin burst springs from the coin counter; on the full-screen root it
    // scattered over the controls and the road.
    hud->CoinParticle =
        k.node("CoinParticle", root, {1, 1}, {-250, -45}, {60, 60})->addComponent<eng::ParticleImage>();

    // ---- Gauges and gear
    hud->HealthFiller = k.gauge("HealthFiller", root, {0, 1}, {330, -130}, {0.9f, 0.2f, 0.2f, 1}, "HEALTH");
    hud->FuelFillImage = k.gauge("FuelFillImage", root, {0, 1}, {330, -165}, {1, 0.7f, 0.1f, 1}, "FUEL");
    hud->RampFillImage = k.gauge("RampFillImage", root, {0, 1}, {330, -200}, {0.3f, 0.8f, 1, 1}, "RAMP");
    auto* gearBox = k.box("Gear", root, {1, 0}, {-330, 260}, {90, 90}, kDim);
    auto* gearText = k.label(&gearBox->gameObject(), "GearText", "N", {0.5f, 0.5f}, {0, 0}, {90, 90}, 56);
    k.label(&gearBox->gameObject(), "GearCaption", "GEAR", {0.5f, 0.5f}, {0, -60}, {120, 30}, 22);
    hud->totalDriftiamge = k.node("totalDriftiamge", root, {0, 1}, {330, -245}, {220, 40});
    k.label(hud->totalDriftiamge.get(), "DriftScore", "DRIFT 0", {0.5f, 0.5f}, {0, 0}, {220, 40}, 28)
        ->gameObject()
        .addComponent<DriftTotalLabel>();
    hud->totalDriftiamge->setActive(false);

    // ---- Minimap frame, top right under the bar; the map camera draws inside it.
    // The interface draws after the map camera, so the frame is only a border: a filled frame
    // would darken the map it holds.
    auto* mapFrame = k.box("MiniMapFrame", root, {1, 1}, {-150, -230}, {268, 268}, {0, 0, 0, 0});
    mapFrame->raycastTarget = false;
    const eng::Color edge{0.05f, 0.06f, 0.08f, 0.85f};
    for (auto [anchor, size] : {std::pair<Vec2, Vec2>{{0.5f, 0}, {268, 6}},
                                {{0.5f, 1}, {268, 6}},
                                {{0, 0.5f}, {6, 268}},
                                {{1, 0.5f}, {6, 268}}}) {
        Vec2 at{(0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y};
        k.box("MiniMapEdge", &mapFrame->gameObject(), anchor, at, size, edge)->raycastTarget = false;
    }
    auto* mapView = k.node("MiniMapView", &mapFrame->gameObject(), {0.5f, 0.5f}, {0, 0}, {256, 256});
    hud->MiniMap = mapView->addComponent<MiniMapViewport>();

    // ---- Driving controls
    auto* car = k.node("CarControlsPanel", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    car->getComponent<eng::RectTransform>()->stretch();
    hud->CarControlsPanel = car;
    k.button("Left", car, "<", {0, 0}, {140, 140}, {170, 170}, kButton, [] {});
    k.button("Right", car, ">", {0, 0}, {340, 140}, {170, 170}, kButton, [] {});
    k.button("Accelerate", car, "GAS", {1, 0}, {-150, 150}, {170, 200}, kGreen, [] {});
    k.button("Brake", car, "BRAKE", {1, 0}, {-350, 130}, {170, 150}, kRed, [] {
        if (gm()) gm()->brakedown();
    });
    hud->GetOutOfCar = k.button("GetOutOfCar", root, "GET OUT", kActionAnchor, {kActionX, kActionRow[0]},
                                kActionSize, kButton, [] {
                                    if (gm()) gm()->GetOutOfCar();
                                });
    hud->GetOutOfCar->gameObject().setActive(false);
    hud->swapbtn = &k.button("swapbtn", root, "\u21C4 SWAP", kActionAnchor, {kActionX, kActionRow[1]},
                             kActionSize, kGreen,
                             [] {
                                 if (gm()) gm()->SwapButtonClick();
                             })
                        ->gameObject();
    hud->swapbtn->setActive(false);
    car->setActive(false);

    // ---- Walking controls
    auto* walk = k.node("CharacterControlsPanel", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    walk->getComponent<eng::RectTransform>()->stretch();
    hud->CharacterControlsPanel = walk;
    auto* stick = k.box("Joystick", walk, {0, 0}, {230, 230}, {300, 300}, {1, 1, 1, 0.18f});
    stick->cornerRadius = 150;
    auto* joystick = stick->gameObject().addComponent<WalkJoystick>();
    k.box("Knob", &stick->gameObject(), {0.5f, 0.5f}, {0, 0}, {110, 110}, {1, 1, 1, 0.35f})->cornerRadius =
        55;
    auto* jumpImg = k.box("Jump", walk, {1, 0}, {-160, 160}, {170, 170}, kButton);
    auto* jump = jumpImg->gameObject().addComponent<JumpButton>();
    k.label(&jumpImg->gameObject(), "Caption", "JUMP", {0.5f, 0.5f}, {0, 0}, {170, 170}, 60);
    // Throws the dog's ball; on the walking panel, so it is there only on foot.
    eng::Button* ballButton =
        k.button("BallThrowButton", walk, "BALL", {1, 0}, {-360, 130}, {150, 110}, kGreen, [] {
            if (DogId::instance)
                if (auto* dog = DogId::instance->getComponent<dogController>()) dog->ballThrowing();
        });
    // The walking view's camera button, where the driving one sits in the top bar.
    eng::World* world = &w;
    eng::Button* walkCam =
        k.button("WalkCameraButton", walk, "", {1, 1}, {-410, -45}, {70, 70}, kDim, [world] {
            if (auto* views = world->findObjectOfType<WalkingViews>()) views->next();
        });
    scenes::driving::drawCameraIcon(w, &walkCam->gameObject());
    hud->GetInCar = k.button("GetInCar", root, "GET IN", kActionAnchor, {kActionX, kActionRow[0]},
                             kActionSize, kGreen, [] {
                                 if (gm()) gm()->GetInCar();
                             });
    hud->GetInCar->gameObject().setActive(false);
    k.button("Pause", root, "\u2016", {0, 1}, {290, -45}, {70, 70}, kDim, bind(&UIManager_Pro::Pause));

    // ---- Panels
    auto* pause = k.panel("PausePanel", canvas, {0, 0, 0, 0.7f});
    hud->PausePanel = pause;
    // While paused the medium banner shows in its corner, clear of the centred buttons.
    pause->addComponent<adscallGameplay>();
    // Titles sit below the objective line and clear of the action column.
    k.label(pause, "Title", "PAUSED", {0.5f, 0.5f}, {0, kTitleY}, {600, 100}, 72);
    k.button("Resume", pause, "RESUME", {0.5f, 0.5f}, {0, 90}, {380, 90}, kGreen,
             bind(&UIManager_Pro::Resume));
    k.button("Restart", pause, "RESTART", {0.5f, 0.5f}, {0, -20}, {380, 90}, kButton,
             bind(&UIManager_Pro::Restart));
    k.button("Settings", pause, "SETTINGS", {0.5f, 0.5f}, {0, -130}, {380, 90}, kButton,
             bind(&UIManager_Pro::SettingsOn));
    k.button("Home", pause, "HOME", {0.5f, 0.5f}, {0, -240}, {380, 90}, kRed, bind(&UIManager_Pro::Home));

    auto* settings = k.panel("SettingsPanel", canvas, {0.05f, 0.07f, 0.12f, 0.92f});
    hud->SettingsPanel = settings;
    k.label(settings, "Title", "SETTINGS", {0.5f, 0.5f}, {0, 330}, {600, 90}, 60);
    const char* controls[3] = {"WHEEL", "ARROWS", "TILT"};
    const char* quality[3] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        float x = -300.0f + 300 * i;
        k.button(std::string("Control") + controls[i], settings, controls[i], {0.5f, 0.5f}, {x, 170},
                 {260, 80}, kButton, [hud, i] { hud->SetContolles(i); });
        hud->ControlHighlighter.push_back(&k.box(std::string("ControlOn") + controls[i], settings,
                                                 {0.5f, 0.5f}, {x, 120}, {260, 10}, kGreen)
                                               ->gameObject());
        k.button(std::string("Quality") + quality[i], settings, quality[i], {0.5f, 0.5f}, {x, 20}, {260, 80},
                 kButton, [hud, i] { hud->setgraphic(i); });
        hud->Graphichighlighter.push_back(
            &k.box(std::string("QualityOn") + quality[i], settings, {0.5f, 0.5f}, {x, -30}, {260, 10}, kGreen)
                 ->gameObject());
    }
    auto slider = [&](const std::string& name, float y, std::function<void()> changed) {
        auto* back = k.box(name, settings, {0.5f, 0.5f}, {100, y}, {500, 30}, {1, 1, 1, 0.25f});
        auto* s = back->gameObject().addComponent<eng::Slider>();
        s->setValueWithoutNotify(1);
        s->onValueChanged.addListener([changed](float) { changed(); });
        k.label(settings, name + "Caption", name, {0.5f, 0.5f}, {-300, y}, {250, 40}, 30);
        return s;
    };
    hud->MusicSlider = slider("MUSIC", -100, [hud] { hud->ChangeVolume(); });
    hud->SFXSlider = slider("SOUND", -160, [hud] { hud->ChangeVolume(); });
    auto* vib = k.node("Vibration", settings, {0.5f, 0.5f}, {0, -240}, {300, 80});
    hud->VibrationTurnedOn = &k.button("VibrationOn", vib, "VIBRATION ON", {0.5f, 0.5f}, {0, 0}, {360, 80},
                                       kGreen, bind(&UIManager_Pro::VibrationOnOff))
                                  ->gameObject();
    hud->VibrationTurnedOff = &k.button("VibrationOff", vib, "VIBRATION OFF", {0.5f, 0.5f}, {0, 0}, {360, 80},
                                        kDim, bind(&UIManager_Pro::VibrationOnOff))
                                   ->gameObject();
    k.button("Close", settings, "DONE", {0.5f, 0.5f}, {0, -350}, {300, 80}, kButton,
             bind(&UIManager_Pro::SettingsOff));

    auto* loading = k.panel("LoadingPanel", canvas, {0.04f, 0.05f, 0.08f, 1});
    hud->LoadingPanel = loading;
    k.label(loading, "Loading", "LOADING...", {0.5f, 0.5f}, {0, 0}, {800, 120}, 72);

    auto* complete = k.panel("CompletePanel", canvas, {0.02f, 0.12f, 0.05f, 0.85f});
    hud->CompletePanel = complete;
    // A finished level is the moment to ask for a rating, from the second one on; asked until
    // rated (with a "Not now" that waits a few levels).
    auto* askRating = complete->addComponent<PromoAdsRemove>();
    askRating->isReview = true;
    askRating->MinCompletedLevels = 2;
    askRating->ReviewPanel = scenes::ratingPanel(w);
    k.label(complete, "Title", "LEVEL COMPLETE", {0.5f, 0.5f}, {0, kTitleY}, {900, 100}, 76);
    k.label(complete, "RewardCaption", "REWARD", {0.5f, 0.5f}, {-150, 150}, {300, 56}, 40);
    hud->LevelCompleteReward =
        k.label(complete, "LevelCompleteReward", "0", {0.5f, 0.5f}, {150, 150}, {300, 56}, 48);
    k.label(complete, "BalanceCaption", "COINS", {0.5f, 0.5f}, {-150, 80}, {300, 56}, 40);
    hud->TotalCompleteReward =
        k.label(complete, "TotalCompleteReward", "0", {0.5f, 0.5f}, {150, 80}, {300, 56}, 48);
    hud->DoubleRewardBtn =
        k.button("DoubleRewardBtn", complete, "DOUBLE REWARD", {0.5f, 0.5f}, {0, -30}, {460, 90},
                 {0.9f, 0.65f, 0.1f, 1}, bind(&UIManager_Pro::WatchVideoDoubleReward));
    hud->NextButton = k.button("NextButton", complete, "NEXT LEVEL", {0.5f, 0.5f}, {0, -140}, {460, 90},
                               kGreen, bind(&UIManager_Pro::NextLevel));
    k.button("Restart", complete, "RESTART", {0.5f, 0.5f}, {-250, -250}, {300, 80}, kButton,
             bind(&UIManager_Pro::Restart));
    k.button("Home", complete, "HOME", {0.5f, 0.5f}, {250, -250}, {300, 80}, kRed,
             bind(&UIManager_Pro::Home));

    auto* fail = k.panel("FailPanel", canvas, {0.15f, 0.02f, 0.02f, 0.85f});
    hud->FailPanel = fail;
    k.label(fail, "Title", "LEVEL FAILED", {0.5f, 0.5f}, {0, kTitleY}, {900, 100}, 76);
    k.label(fail, "BalanceCaption", "COINS", {0.5f, 0.5f}, {-150, 140}, {300, 56}, 40);
    hud->TotalFailReward = k.label(fail, "TotalFailReward", "0", {0.5f, 0.5f}, {150, 140}, {300, 56}, 48);
    k.button("Restart", fail, "RESTART", {0.5f, 0.5f}, {0, 30}, {460, 90}, kGreen,
             bind(&UIManager_Pro::Restart));
    hud->SkipLevelBtn = k.button("SkipLevelBtn", fail, "SKIP LEVEL", {0.5f, 0.5f}, {0, -80}, {460, 90},
                                 kButton, bind(&UIManager_Pro::SkipLevel));
    k.button("Home", fail, "HOME", {0.5f, 0.5f}, {0, -190}, {460, 90}, kRed, bind(&UIManager_Pro::Home));

    auto* wasted = k.panel("WastedPanel", canvas, {0.3f, 0, 0, 0.5f});
    hud->WastedPanel = wasted;
    k.label(wasted, "Title", "WASTED", {0.5f, 0.5f}, {0, 0}, {900, 160}, 120);

    auto* repair = k.panel("CarRepairPanel", canvas, {0, 0, 0, 0.7f});
    hud->CarRepairPanel = repair;
    k.label(repair, "Title", "YOUR CAR IS WRECKED", {0.5f, 0.5f}, {0, 120}, {1100, 100}, 64);
    k.button("Repair", repair, "REPAIR", {0.5f, 0.5f}, {0, -40}, {400, 90}, kGreen,
             bind(&UIManager_Pro::ContinueRepair));

    // The low-fuel warning is a small card above the screen's middle, not a screen-wide panel:
    // the pedals and the wheel must stay pressable while the tank runs dry and a clock runs.
    auto* fuel = k.node("FUELPANEL", root, {0.5f, 0.5f}, {0, 170}, {600, 190});
    fuel->setActive(false);
    hud->FUELPANEL = fuel;
    k.box("Warning", fuel, {0.5f, 0.5f}, {0, 45}, {600, 90}, {0.9f, 0.55f, 0.1f, 0.9f});
    k.label(fuel, "Text", "LOW FUEL", {0.5f, 0.5f}, {0, 45}, {600, 90}, 52);
    k.button("Refuel", fuel, "REFUEL", {0.5f, 0.5f}, {0, -55}, {300, 80}, kGreen, [] {
        if (gm()) gm()->fuelRefil();
    });

    hud->mobilePanel = k.panel("mobilePanel", canvas, {0, 0, 0, 0.6f});
    hud->mobileSelectionPanel = k.panel("mobileSelectionPanel", canvas, {0, 0, 0, 0.6f});
    hud->CarSelectPAnel = k.panel("CarSelectPAnel", canvas, {0, 0, 0, 0.6f});
    hud->CarOfferPanel = k.panel("CarOfferPanel", canvas, {0, 0, 0, 0.6f});
    hud->rampBtn = &k.button("rampBtn", root, "RAMP", kActionAnchor, {kActionX, kActionRow[2]}, kActionSize,
                             kButton, [] {})
                        ->gameObject();
    hud->rampBtn->setActive(!opt.mission);

    hud->GameGoing = opt.mission;
    // A level's clock starts with the drive, not with the fly-over and the start ad.
    hud->WaitForStart = opt.mission;
    return Hud{hud, gearText, joystick, jump, ballButton};
}

}  // namespace gameplay_scene
