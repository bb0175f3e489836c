/*
 * Builds the touch driving HUD from plain plates and wires it to the components that do the work.
 * Small helpers make the pictures; buildDrivingControls creates the controls first and then hands
 * them to TouchDriveButtons, the joystick layout, the nitro controller and the keyboard driver,
 * which all share the same objects. Listeners hold a Ref to their target and test it at each call,
 * so one that fires after its target is destroyed does nothing. controlsOf later recovers the main
 * controls from the TouchDriveButtons component.
 */
#include "scenes/driving/DrivingControls.h"

#include <string>

#include "engine/core/world.h"
#include "game/vehicle/CarAudio.h"
#include "game/vehicle/HudControls.h"
#include "game/vehicle/KeyboardDriving.h"
#include "game/vehicle/PedalButton.h"
#include "game/vehicle/SteeringWheelPicture.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "game/vehicle/TouchSteering.h"
#include "game/vehicle/VehicleLink.h"
#include "game/vehicle/nosController.h"

namespace scenes::driving {

namespace {

// Anchors are fractions of the parent, and positions count from them. Controls on the right
// therefore use negative x and keep their distance from the corner whatever the screen's width.
constexpr eng::Vec2 kBottomLeft{0, 0};
constexpr eng::Vec2 kBottomRight{1, 0};
constexpr eng::Vec2 kTopRight{1, 1};
// A mid grey at partial cover: it reads over sunlit pavement and over a road in deep shadow alike.
constexpr eng::Color kControl{0.3f, 0.33f, 0.38f, 0.6f};
constexpr eng::Color kGas{0.15f, 0.62f, 0.28f, 0.75f};
constexpr eng::Color kBrake{0.78f, 0.18f, 0.16f, 0.75f};
constexpr eng::Color kNitro{0.16f, 0.45f, 0.95f, 0.85f};

eng::GameObject* panel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor,
                       eng::Vec2 pos, eng::Vec2 size, eng::Color color) {
    auto* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place(anchor, pos, size);
    o->addComponent<eng::Image>()->color = color;
    return o;
}

// The text sits on a child stretched over the control, so it follows the control's size.
void label(eng::World& w, eng::GameObject* parent, const std::string& text, float size = 34) {
    auto* o = w.createObject(parent->name + "Label", parent);
    o->addComponent<eng::RectTransform>()->stretch();
    auto* t = o->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
}

// Puts a Button and a PedalButton on one object. Code further down relies on that pairing when it
// fetches the Button from a pedal with getComponent.
PedalButton* pedal(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                   eng::Vec2 size, eng::Color color, const char* text) {
    auto* o = panel(w, name, parent, anchor, pos, size, color);
    o->addComponent<eng::Button>();
    // A symbol (arrow, bolt) is drawn large as the control's icon; a word at label size.
    const bool icon = (static_cast<unsigned char>(text[0]) & 0x80) != 0;
    // The test above looks at the first byte: the UTF-8 arrow starts with 0xE2, whose top bit is
    // set, so it gets 72, while the G of "GAS" is plain ASCII and gets 34. An empty text reads its
    // terminating zero and also takes 34.
    label(w, o, text, icon ? 72 : 34);
    return o->addComponent<PedalButton>();
}

// A round plate that draws only; touches go to the control it sits on.
eng::Image* disc(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 pos, float size,
                 eng::Color color) {
    auto* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, pos, {size, size});
    auto* img = o->addComponent<eng::Image>();
    img->color = color;
    // A corner radius of half the side turns the square into a circle.
    img->cornerRadius = size * 0.5f;
    img->raycastTarget = false;
    return img;
}

// The rectangular partner of disc for drawing icons; it ignores touches too, so an icon never
// blocks its button.
eng::Image* bar(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                eng::Vec2 size, eng::Color color, float radius) {
    auto* o = w.createObject(name, parent);
    o->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, pos, size);
    auto* img = o->addComponent<eng::Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = false;
    return img;
}

// The handbrake pictogram: a P inside a ring.
void handbrakeIcon(eng::World& w, eng::GameObject* parent) {
    // The ring is two discs: 82 of dark laid over 104 of yellow leaves a band 11 wide. The dark
    // one must come second to cover the first.
    disc(w, "HandbrakeRing", parent, {0, 0}, 104, {0.95f, 0.75f, 0.2f, 1});
    disc(w, "HandbrakeRingInner", parent, {0, 0}, 82, {0.08f, 0.09f, 0.11f, 1});
    auto* o = w.createObject("HandbrakeP", parent);
    o->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, 2}, {82, 82});
    auto* t = o->addComponent<eng::Text>();
    t->text = "P";
    t->fontSize = 54;
    t->bold = true;
    t->color = {0.95f, 0.75f, 0.2f, 1};
}

// A camera: body, lens and viewfinder bump.
void cameraIcon(eng::World& w, eng::GameObject* parent) {
    const eng::Color light{0.92f, 0.94f, 0.97f, 1}, dark{0.08f, 0.09f, 0.11f, 1};
    // The bump reaches down to 11 and the body up to 15, so they overlap and read as one shape.
    bar(w, "CameraBump", parent, {-8, 17}, {22, 12}, light, 3);
    bar(w, "CameraBody", parent, {0, -2}, {52, 34}, light, 7);
    disc(w, "CameraLens", parent, {0, -2}, 24, dark);
    disc(w, "CameraLensGlass", parent, {0, -2}, 12, light);
}

// A horn: mouthpiece, flared bell and two sound lines.
void hornIcon(eng::World& w, eng::GameObject* parent) {
    const eng::Color light{0.92f, 0.94f, 0.97f, 1};
    // The pipe ends at x -5, exactly where the bell begins, so no gap shows between them.
    bar(w, "HornPipe", parent, {-16, 0}, {22, 14}, light, 4);
    bar(w, "HornBell", parent, {4, 0}, {18, 40}, light, 6);
    bar(w, "HornWave1", parent, {24, 0}, {6, 26}, light, 3);
    bar(w, "HornWave2", parent, {34, 0}, {6, 40}, light, 3);
}

// The wheel: a rim, a hub and three spokes of plates that turn with the wheel's angle.
void wheelPicture(eng::World& w, eng::GameObject* wheelObj, TouchSteeringWheel* wheel) {
    const eng::Color rim{0.86f, 0.88f, 0.92f, 0.9f}, inner{0.1f, 0.1f, 0.12f, 0.55f};
    // The inner disc leaves a rim 35 wide, between radius 165 and 200.
    disc(w, "Rim", wheelObj, {0, 0}, 400, rim);
    disc(w, "RimInner", wheelObj, {0, 0}, 330, inner);
    auto* pic = wheelObj->addComponent<SteeringWheelPicture>();
    pic->wheel = wheel;
    // Spokes to the left, the right and down, as on a car's wheel.
    int n = 0;
    for (float a : {180.0f, 0.0f, 270.0f})
        for (float r : {70.0f, 105.0f, 140.0f}) {
            // Three discs per spoke, 38 wide and 35 apart, overlap into a bar. It starts under the
            // hub, whose radius is 55, and ends at 159, just short of the rim.
            auto* d = disc(w, "Spoke" + std::to_string(n++), wheelObj, {0, 0}, 38, rim);
            pic->pieces.push_back({d->gameObject().getComponent<eng::RectTransform>(), r, a});
        }
    disc(w, "Hub", wheelObj, {0, 0}, 110, rim);
    disc(w, "HubCap", wheelObj, {0, 0}, 60, {0.95f, 0.75f, 0.2f, 1});
    // The top mark shows how far the wheel is turned.
    auto* mark = disc(w, "TopMark", wheelObj, {0, 0}, 40, {0.95f, 0.45f, 0.15f, 1});
    // Radius 183 puts the mark in the middle of the rim, and 90 degrees is the top.
    pic->pieces.push_back({mark->gameObject().getComponent<eng::RectTransform>(), 183, 90});
    // The pieces were all created at the centre with their radius and angle only noted, so this
    // call comes once the list is complete.
    pic->turnTo(0);
}

// For taps only: unlike pedal, it adds no PedalButton.
eng::Button* button(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                    eng::Vec2 size, const std::string& text, float fontSize = 30) {
    auto* o = panel(w, name, parent, anchor, pos, size, kControl);
    label(w, o, text, fontSize);
    return o->addComponent<eng::Button>();
}

// Needs c.buttons to be set already, and fills in the settings panel and its three pages. The
// panel goes on the canvas rather than under the controls' root, so it is not hidden along with
// them.
void buildSettings(eng::World& w, DrivingControls& c, eng::GameObject* canvas) {
    auto* tdb = c.buttons;
    auto* p =
        panel(w, "DriveSettings", canvas, {0.5f, 0.5f}, {0, 0}, {1100, 720}, {0.05f, 0.06f, 0.08f, 0.92f});
    c.settingsPanel = p;
    const eng::Vec2 top{0.5f, 1};
    // Pointers to members let one loop wire all three tabs: `select` is the method a tap calls,
    // `page` and `image` are where TouchDriveButtons keeps the page and its highlight, and `out`
    // is the matching field of the returned DrivingControls.
    struct Tab {
        const char* name;
        const char* text;
        float x;
        void (TouchDriveButtons::*select)();
        eng::Ref<eng::GameObject> TouchDriveButtons::*page;
        eng::Ref<eng::GameObject> TouchDriveButtons::*image;
        eng::GameObject* DrivingControls::*out;
    } const tabs[] = {
        {"SoundTab", "Sound", -360, &TouchDriveButtons::sound, &TouchDriveButtons::soundbox,
         &TouchDriveButtons::soundimg, &DrivingControls::soundPage},
        {"MusicTab", "Music", 0, &TouchDriveButtons::music, &TouchDriveButtons::musicbox,
         &TouchDriveButtons::musicimg, &DrivingControls::musicPage},
        {"ControlTab", "Controls", 360, &TouchDriveButtons::control, &TouchDriveButtons::controlbox,
         &TouchDriveButtons::controlimg, &DrivingControls::controlPage},
    };
    for (const auto& t : tabs) {
        auto* b = button(w, t.name, p, top, {t.x, -70}, {320, 100}, t.text);
        // Copied because the listener outlives this table, which is gone when the function
        // returns; the choices below copy `act` for the same reason.
        auto select = t.select;
        eng::Ref<TouchDriveButtons> ref = tdb;
        b->onClick.addListener([ref, select] {
            if (auto* d = ref.get()) (d->*select)();
        });
        auto* highlight = panel(w, (std::string(t.name) + "Highlight").c_str(), &b->gameObject(), {0.5f, 0},
                                {0, 6}, {300, 10}, {1, 0.8f, 0.2f, 1});
        auto* page = w.createObject(std::string(t.text) + "Page", p);
        // The page spans 340 below to 220 above the panel's centre, and the tabs start at 240, so
        // the two never overlap.
        page->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, -60}, {1040, 560});
        (tdb->*t.page) = page;
        (tdb->*t.image) = highlight;
        // The controls page is read back from here after the loop, so the tabs must be built
        // before the choices.
        c.*t.out = page;
        // Until a tab is picked the first one shows, never the three pages over each other.
        const bool first = t.out == &DrivingControls::soundPage;
        page->setActive(first);
        highlight->setActive(first);
    }
    // Controls page: control mode, driving preset, quality and camera.
    auto* page = c.controlPage;
    struct Choice {
        const char* name;
        const char* text;
        eng::Vec2 pos;
        std::function<void(TouchDriveButtons&)> act;
    };
    // Columns are 260 apart for buttons 240 wide, which leaves gaps of 20. The numbers given to
    // SetContolles do not line up with MobileKind, where 1 is Tilt and 2 is SteeringWheel; the
    // joystick goes through SetMobileController instead.
    const Choice choices[] = {
        {"ArrowsChoice", "Arrows", {-390, 180}, [](TouchDriveButtons& d) { d.SetContolles(0); }},
        {"WheelChoice", "Wheel", {-130, 180}, [](TouchDriveButtons& d) { d.SetContolles(1); }},
        {"TiltChoice", "Tilt", {130, 180}, [](TouchDriveButtons& d) { d.SetContolles(2); }},
        {"JoystickChoice", "Joystick", {390, 180}, [](TouchDriveButtons& d) { d.SetMobileController(3); }},
        {"CustomPreset", "Custom", {-390, 20}, [](TouchDriveButtons& d) { d.contrlchangecustom(); }},
        {"FunPreset", "Fun", {-130, 20}, [](TouchDriveButtons& d) { d.contrlchangefun(); }},
        {"DriftPreset", "Drift", {130, 20}, [](TouchDriveButtons& d) { d.contrlchangedrift(); }},
        {"RacingPreset", "Racing", {390, 20}, [](TouchDriveButtons& d) { d.contrlchangerace(); }},
        {"QualityLow", "Low", {-260, -140}, [](TouchDriveButtons& d) { d.SetQuality(0); }},
        {"QualityMedium", "Medium", {0, -140}, [](TouchDriveButtons& d) { d.SetQuality(1); }},
        {"QualityHigh", "High", {260, -140}, [](TouchDriveButtons& d) { d.SetQuality(2); }},
    };
    for (const auto& ch : choices) {
        auto* b = button(w, ch.name, page, {0.5f, 0.5f}, ch.pos, {240, 110}, ch.text);
        eng::Ref<TouchDriveButtons> ref = tdb;
        auto act = ch.act;
        b->onClick.addListener([ref, act] {
            if (auto* d = ref.get()) act(*d);
        });
    }
    auto* close = button(w, "CloseDriveSettings", p, {1, 1}, {-60, -60}, {90, 90}, "\u2715", 44);
    eng::Ref<eng::GameObject> panelRef = p;
    close->onClick.addListener([panelRef] {
        if (auto* o = panelRef.get()) o->setActive(false);
    });
    // Hidden once complete, so the settings stay closed until their button is pressed.
    p->setActive(false);
}

}  // namespace

// Order matters in places: TouchDriveButtons exists before the settings that call it, the gas and
// nitro pedals before the nitro controller that takes them, and the settings panel before the
// button that opens it.
DrivingControls buildDrivingControls(eng::World& w, eng::GameObject* canvas) {
    DrivingControls c;
    auto* root = w.createObject("DrivingControls", canvas);
    root->addComponent<eng::RectTransform>()->stretch();
    c.root = root;
    c.buttons = root->addComponent<TouchDriveButtons>();
    auto* tdb = c.buttons;

    // Left thumb: arrows, or the wheel, or the joystick, in the same corner.
    c.left = pedal(w, "LeftArrow", root, kBottomLeft, {150, 170}, {210, 210}, kControl, "\u25C0");
    // With centres 250 apart and plates 210 wide, a gap of 40 keeps a thumb from pressing both
    // arrows at their edges.
    c.right = pedal(w, "RightArrow", root, kBottomLeft, {400, 170}, {210, 210}, kControl, "\u25B6");
    // This almost invisible plate is what catches the touches, because the discs drawn on it
    // ignore them.
    auto* wheelObj = panel(w, "SteeringWheel", root, kBottomLeft, {300, 280}, {420, 420}, {0, 0, 0, 0.01f});
    wheelObj->getComponent<eng::Image>()->cornerRadius = 210;
    c.wheel = wheelObj->addComponent<TouchSteeringWheel>();
    wheelPicture(w, wheelObj, c.wheel);
    auto* stickObj =
        panel(w, "Joystick", root, kBottomLeft, {300, 260}, {340, 340}, {0.1f, 0.1f, 0.12f, 0.5f});
    stickObj->getComponent<eng::Image>()->cornerRadius = 170;
    c.joystick = stickObj->addComponent<TouchJoystick>();
    stickObj->setActive(false);

    // Right thumb: throttle at the edge, brake inside it, handbrake further in, nitro above.
    c.gas = pedal(w, "GasPedal", root, kBottomRight, {-150, 220}, {200, 330}, kGas, "GAS");
    // Gas, brake and handbrake are spaced so that 40 units stay free between neighbouring plates.
    c.brake = pedal(w, "BrakePedal", root, kBottomRight, {-390, 170}, {200, 230}, kBrake, "BRAKE");
    // A zero-size marker at the brake pedal's own position. It keeps that place on record even if
    // the pedal itself is moved.
    auto* brakeSpot = w.createObject("BrakeSpotForSteering", root);
    brakeSpot->addComponent<eng::RectTransform>()->place(kBottomRight, {-390, 170}, {0, 0});
    // The empty text leaves the plate free for the pictogram drawn next.
    c.handbrake = pedal(w, "Handbrake", root, kBottomRight, {-620, 130}, {180, 160}, kControl, "");
    handbrakeIcon(w, &c.handbrake->gameObject());
    // Nitro sits inboard, clear of the HUD's get-out and swap buttons at the right edge.
    auto* meter = panel(w, "NitroMeter", root, kBottomRight, {-620, 330}, {170, 170}, {0.3f, 0.7f, 1, 0.9f});
    // The meter is a disc of 170 behind a button of 140, so a ring 15 wide stays visible and shows
    // the fill as a sweep. Its touches are switched off so that the button alone reacts.
    c.nitroMeter = meter->getComponent<eng::Image>();
    c.nitroMeter->fillMethod = eng::FillMethod::Radial360;
    c.nitroMeter->cornerRadius = 85;
    c.nitroMeter->raycastTarget = false;
    c.nos = pedal(w, "NitroButton", root, kBottomRight, {-620, 330}, {140, 140}, kNitro, "\u26A1");
    // Below the action buttons' column, which ends above it on the shortest (19.5:9) screen.
    c.nosWheel = pedal(w, "NitroButtonWheel", root, kBottomRight, {-390, 420}, {110, 110}, kNitro, "\u26A1");
    // The gear plate fills the space between brake and charge control: it starts 10 above the
    // brake's top edge at 285 and ends at 365, where the charge control begins. Resizing one of
    // them means moving the others.
    auto* gearObj = panel(w, "Gear", root, kBottomRight, {-390, 330}, {110, 70}, kControl);
    gearObj->getComponent<eng::Image>()->raycastTarget = false;
    auto* gearText = gearObj->addComponent<eng::Text>();
    gearText->fontSize = 44;
    gearText->bold = true;
    c.gear = gearObj->addComponent<GearDisplay>();
    c.gear->label = gearText;

    // controlsOf reads these same fields back, so a control left out here would be missing there.
    tdb->gasButton = c.gas;
    tdb->brakeButton = c.brake;
    tdb->leftButton = c.left;
    tdb->rightButton = c.right;
    tdb->steeringWheel = c.wheel;
    tdb->joystick = c.joystick;
    tdb->handbrakeButton = c.handbrake;
    tdb->NOSButton = c.nos;
    tdb->NOSButtonSteeringWheel = c.nosWheel;
    tdb->PostnForSteering = brakeSpot;
    tdb->gearButton = gearObj;

    auto* stickLayout = root->addComponent<JoystickModeLayout>();
    stickLayout->joystick = stickObj;
    // The wheel and both arrows share the joystick's corner, so they are listed to give way to it.
    stickLayout->hiddenWithJoystick = {wheelObj, &c.left->gameObject(), &c.right->gameObject()};
    stickLayout->brake = &c.brake->gameObject();
    stickLayout->brakeSpot = brakeSpot;

    // The brake lights follow the brake pedal.
    auto* brakeRelay = c.brake->gameObject().addComponent<PointerRelay>();
    eng::Ref<PedalButton> brake = c.brake;
    brakeRelay->onDown.addListener([brake] {
        if (auto* b = brake.get()) b->BreakDown();
    });
    brakeRelay->onUp.addListener([brake] {
        if (auto* b = brake.get()) b->BreakUp();
    });

    // Nitro: a tap on a full meter boosts; the wheel layout's control spends stored charges.
    c.nitro = root->addComponent<nosController>();
    // A boost presses the very pedal the player uses, so no separate throttle path is needed.
    c.nitro->gasBtn = c.gas;
    c.nitro->nosBtn = c.nos;
    c.nitro->nos = c.nos->getComponent<eng::Button>();
    // The controller keeps its meter level in this image, so without it the level reads 0 and
    // Boost never starts.
    c.nitro->NosFiller = c.nitroMeter;
    // Wind streaks across the screen while a boost runs.
    auto* wind = w.createObject("WindEffect", root);
    wind->addComponent<eng::RectTransform>()->stretch();
    auto* streaks = wind->addComponent<eng::Image>();
    streaks->color = {0.85f, 0.93f, 1, 0.12f};
    streaks->raycastTarget = false;
    streaks->cornerRadius = 0;
    wind->setActive(false);
    c.nitro->WindEffect = wind;
    c.windEffect = wind;
    eng::Ref<nosController> nitro = c.nitro;
    // A full-meter boost runs its course after one tap, so a click is enough. The charge control
    // below needs separate down and up events, because a charge lasts only while it is held.
    c.nos->getComponent<eng::Button>()->onClick.addListener([nitro] {
        if (auto* n = nitro.get()) n->Boost();
    });
    auto* chargeRelay = c.nosWheel->gameObject().addComponent<PointerRelay>();
    chargeRelay->onDown.addListener([nitro] {
        if (auto* n = nitro.get()) n->nosPressed();
    });
    chargeRelay->onUp.addListener([nitro] {
        if (auto* n = nitro.get()) n->nosReleased();
    });
    // The stored charges under the charge control, and a rewarded video above it that earns more.
    auto* count = w.createObject("NitroCharges", &c.nosWheel->gameObject());
    // Both the count and the ad button are children of the charge control, so they appear and
    // disappear with it.
    count->addComponent<eng::RectTransform>()->place({0.5f, 0}, {0, 22}, {120, 36});
    auto* countText = count->addComponent<eng::Text>();
    countText->fontSize = 26;
    countText->bold = true;
    c.nitro->nosvalue = countText;
    // "+2" holds on both paths of watchAdForNitro: with charges left two are added, and with none
    // the count is set to 2.
    auto* ad = button(w, "NitroAdButton", &c.nosWheel->gameObject(), {0.5f, 1}, {0, 45}, {170, 62}, "AD +2");
    ad->gameObject().getComponent<eng::Image>()->color = {0.95f, 0.65f, 0.1f, 0.9f};
    ad->onClick.addListener([nitro] {
        if (auto* n = nitro.get()) n->watchAdForNitro();
    });
    c.nitro->boostAdbtn = &ad->gameObject();
    c.nitroAd = ad;

    // The horn, between the steering and the pedals: sounds while held.
    auto* hornObj = panel(w, "Horn", root, kBottomLeft, {610, 90}, {110, 110}, kControl);
    hornObj->getComponent<eng::Image>()->cornerRadius = 55;
    hornObj->addComponent<eng::Button>();
    hornIcon(w, hornObj);
    c.horn = hornObj->addComponent<PointerRelay>();
    eng::World* world = &w;
    // The car is looked up at each press rather than once here, since the active vehicle can
    // change while the HUD stays. With no car, or one without CarAudio, the horn does nothing.
    auto hornOf = [world]() -> CarAudio* {
        auto* car = vehiclelink::activePlayerVehicle(*world);
        return car ? car->getComponent<CarAudio>() : nullptr;
    };
    c.horn->onDown.addListener([hornOf] {
        if (auto* a = hornOf()) a->Horn(true);
    });
    c.horn->onUp.addListener([hornOf] {
        if (auto* a = hornOf()) a->Horn(false);
    });

    // The keyboard driver is given the same control objects as the touch code, not a second set.
    auto* keys = root->addComponent<KeyboardDriving>();
    keys->gas = c.gas;
    keys->brake = c.brake;
    keys->left = c.left;
    keys->right = c.right;
    keys->handbrake = c.handbrake;
    keys->wheel = c.wheel;
    keys->joystick = c.joystick;
    keys->nitro = c.nitro;

    // Camera and settings sit in the top bar, left of the coin balance.
    c.cameraButton = button(w, "CameraButton", root, kTopRight, {-410, -45}, {70, 70}, "");
    // The icon is 52 wide on a plate of 70 and ignores touches, so the whole plate works as the
    // button.
    cameraIcon(w, &c.cameraButton->gameObject());
    eng::Ref<TouchDriveButtons> ref = tdb;
    c.cameraButton->onClick.addListener([ref] {
        if (auto* d = ref.get()) d->ChangeCamera();
    });
    // Must run before the settings button is wired, because the listener captures the panel this
    // call creates.
    buildSettings(w, c, canvas);
    c.settingsButton = button(w, "DriveSettingsButton", root, kTopRight, {-320, -45}, {70, 70}, "\u2699", 50);
    eng::Ref<eng::GameObject> panelRef = c.settingsPanel;
    c.settingsButton->onClick.addListener([panelRef] {
        // The same button opens and closes the panel, while the cross inside it only closes.
        if (auto* p = panelRef.get()) p->setActive(!p->activeSelf());
    });
    return c;
}

// Rebuilds the struct for callers that have only the component. Fields not assigned here, such as
// the horn, the gear display and the settings pages, stay as DrivingControls initialises them.
DrivingControls controlsOf(TouchDriveButtons& b) {
    DrivingControls c;
    c.root = &b.gameObject();
    c.buttons = &b;
    c.gas = b.gasButton.get();
    c.brake = b.brakeButton.get();
    c.left = b.leftButton.get();
    c.right = b.rightButton.get();
    c.handbrake = b.handbrakeButton.get();
    c.nos = b.NOSButton.get();
    c.nosWheel = b.NOSButtonSteeringWheel.get();
    c.wheel = b.steeringWheel.get();
    c.joystick = b.joystick.get();
    c.nitro = b.getComponent<nosController>();
    // The ad button is reached through the nitro controller, so both links are tested before they
    // are followed.
    if (c.nitro && c.nitro->boostAdbtn) c.nitroAd = c.nitro->boostAdbtn->getComponent<eng::Button>();
    return c;
}

// Gives the centre of the control's rectangle for the given screen size, so the result is valid
// for that size only. An object without a RectTransform yields the zero point.
eng::Vec2 screenPointOf(const eng::GameObject& control, eng::Vec2 screenSize) {
    auto* rt = control.getComponent<eng::RectTransform>();
    return rt ? rt->screenRect(screenSize).center() : eng::Vec2{};
}

// Opens the icon, otherwise private to this unit, to other builders. It adds plates as children of
// `button` and leaves the button's own components alone.
void drawCameraIcon(eng::World& w, eng::GameObject* button) {
    cameraIcon(w, button);
}

}  // namespace scenes::driving
