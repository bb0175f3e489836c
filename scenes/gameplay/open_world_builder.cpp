/*
 * Builds the open world's extra HUD objects at run time and hangs their click handlers on them.
 * buildOpenWorldLife runs the builders one after another; each takes its parent panels from
 * UIManager_Pro and leaves out its part when they are null. The created objects are stored back
 * into UIManager_Pro, GameManager and MobileController, so those classes can show, hide and fill
 * them later. Click handlers capture slots, captions or checked references by value and find the
 * manager or phone controller when tapped, so no handler depends on the builders' locals or on the
 * content lists still existing.
 */
#include "scenes/gameplay/open_world_builder.h"

#include "engine/core/log.h"
#include "game/gameplay/SpawnArea.h"
#include "game/phone/MobileController.h"
#include "game/vehicle/AirControls.h"
#include "game/vehicle/PedalButton.h"
#include "scenes/gameplay/hud_kit.h"

namespace gameplay_scene {

using eng::Vec2;
using namespace hudkit;

namespace {

// Read on each click rather than captured, so a button may be built before the manager exists.
// Handlers test the result and do nothing while it is null.
GameManager* gm() {
    return GameManager::Instance;
}
// The same late lookup as gm(). It matters more here, because the phone controller registers
// itself only on its first frame, after its buttons have been built.
MobileController* phone() {
    return MobileController::instance;
}
// The search starts at the object itself and then climbs its parents, so an object that carries
// the Canvas is its own answer. A null argument skips the loop and gives null, which lets callers
// pass an unset panel and test only the result.
eng::GameObject* canvasOf(eng::GameObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<eng::Canvas>()) return o;
    return nullptr;
}
// A centred card with a title: the shared look of the open world's popups.
eng::GameObject* card(eng::World& w, const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos,
                      Vec2 size, const std::string& title) {
    // Returns the GameObject and not the image, so a caller that wants another colour has to fetch
    // the Image component again, as notice() does. The title is 40 units narrower than the card: a
    // 640 wide card gets a 600 wide title.
    auto* c = box(w, name, parent, anchor, pos, size, kCard);
    c->cornerRadius = 24;
    label(w, &c->gameObject(), "Title", title, {0.5f, 1}, {0, -45}, {size.x - 40, 60}, 44);
    return &c->gameObject();
}

// ---------------------------------------------------------------- call, offer, ramp, results

void buildCallPanel(eng::World& w, UIManager_Pro& hud) {
    eng::GameObject* panel = hud.mobilePanel.get();
    if (!panel) return;
    // The card is left active, unlike the offer card and the notices, so its visibility follows
    // mobilePanel, its parent.
    auto* c = card(w, "IncomingCall", panel, {0.5f, 0.5f}, {0, 0}, {760, 460}, "INCOMING CALL");
    box(w, "CallerIcon", c, {0.5f, 0.5f}, {0, 105}, {90, 90}, {0.2f, 0.75f, 0.4f, 1})->cornerRadius = 45;
    label(w, c, "Caller", "THE BOSS", {0.5f, 0.5f}, {0, 40}, {300, 50}, 30);
    label(w, c, "Message", "A job across town: hit every checkpoint before the clock runs out.", {0.5f, 0.5f},
          {0, -30}, {700, 60}, 28);
    button(w, "AcceptCall", c, "ACCEPT", {0.5f, 0.5f}, {-170, -140}, {280, 100}, kGreen, [] {
        if (gm()) gm()->Acceptmission();
    });
    button(w, "DeclineCall", c, "DECLINE", {0.5f, 0.5f}, {170, -140}, {280, 100}, kRed, [] {
        if (gm()) gm()->calldecline();
    });
}

void buildOfferPanel(eng::World& w, UIManager_Pro& hud, const std::vector<PhoneEntry>& offers) {
    // The old panel serves just to prove that the HUD sits on a canvas; the new card hangs under
    // UI_Main_Obj. A null old panel gives a null canvas, so the check below also guards the
    // setActive call on it.
    eng::GameObject* old = hud.CarOfferPanel.get();
    eng::GameObject* canvas = canvasOf(old);
    if (!canvas || !hud.UI_Main_Obj) return;
    // A card above the walking controls: the offer does not stop the game, so it leaves the
    // joystick and the jump button free.
    old->setActive(false);
    auto* panel = card(w, "CarOffer", hud.UI_Main_Obj.get(), {0.5f, 0.5f}, {0, 60}, {640, 380}, "CAR OFFER");
    panel->setActive(false);
    // From here on the HUD's handle means the new card, so code that shows or hides CarOfferPanel
    // acts on it and not on the hidden old panel.
    hud.CarOfferPanel = panel;
    // Emptied first so that index i in the button list matches offers[i].
    hud.OfferPanelCarsButton.clear();
    for (size_t i = 0; i < offers.size(); ++i) {
        const PhoneEntry& e = offers[i];
        // Copied out because the handler outlives the loop and must not hold a reference into the
        // offers list.
        int slot = e.slot;
        // Every offer button has the same place and size and starts hidden, so the card has room
        // for one visible offer at a time. Showing two would stack them on top of each other.
        auto* b = button(w, "OfferCar" + std::to_string(i), panel, "", {0.5f, 0.5f}, {0, 10}, {560, 200},
                         {0.12f, 0.14f, 0.2f, 1}, [slot] {
                             if (phone()) phone()->CarClicked(slot);
                         });
        picture(w, &b->gameObject(), e.picture, {-150, 10}, {220, 140}, e.tint);
        label(w, &b->gameObject(), "Name", e.name, {0.5f, 0.5f}, {120, 40}, {300, 50}, 34);
        label(w, &b->gameObject(), "Price", "FREE - WATCH AD", {0.5f, 0.5f}, {120, -30}, {300, 40}, 26);
        b->gameObject().setActive(false);
        hud.OfferPanelCarsButton.push_back(&b->gameObject());
    }
    button(w, "DeclineOffer", panel, "NO THANKS", {0.5f, 0}, {0, 55}, {300, 70}, kRed, [] {
        if (gm()) gm()->DeclineOffer();
    });
}

void bindRamp(eng::World& w, UIManager_Pro& hud, GameManager& g) {
    eng::GameObject* ramp = hud.rampBtn.get();
    if (!ramp) return;
    if (auto* b = ramp->getComponent<eng::Button>())
        b->onClick.addListener([] {
            if (gm()) gm()->RampButtonClick();
        });
    auto* count = box(w, "RampCount", ramp, {1, 1}, {-10, -10}, {44, 44}, {0.95f, 0.75f, 0.1f, 1});
    count->cornerRadius = 22;
    // The badge covers a corner of the ramp button, so it must not take taps meant for the button
    // beneath.
    count->raycastTarget = false;
    // The counter lives under the ramp button and disappears with it. The manager keeps the label
    // so it can change the number; "1" is just the starting text.
    g.RampBtnText = label(w, &count->gameObject(), "RampBtnText", "1", {0.5f, 0.5f}, {0, 0}, {44, 44}, 28);
    // At the foot of the action column beside the minimap, under the ramp button itself.
    auto* more = button(w, "RampAdButton", ramp->parent(), "+RAMP (AD)", {1, 1}, {-380, -365}, {180, 56},
                        {0.85f, 0.55f, 0.1f, 0.95f}, [] {
                            if (gm()) gm()->RampAd();
                        });
    // This button is a sibling of the ramp button, not a child, so the manager can show it while
    // the ramp button itself is hidden.
    g.RewardVideobtn = &more->gameObject();
}

void addContinueButtons(eng::World& w, UIManager_Pro& hud) {
    // In the open world a result belongs to a phone-call mission: continue roaming instead of
    // loading another level.
    auto cont = [](eng::GameObject* panel, eng::GameObject* replaced) {
        // Position used when there is no button to replace. Otherwise CONTINUE takes over the
        // anchored position of the button it stands in for, and that button is hidden.
        eng::Vec2 pos{0, -140};
        if (replaced) {
            pos = replaced->getComponent<eng::RectTransform>()->anchoredPosition;
            replaced->setActive(false);
        }
        return std::make_pair(panel, pos);
    };
    // Both cont() calls finish before the first pass of the loop, so Next and Skip are hidden even
    // if one of the result panels is null; a null panel merely gets no CONTINUE button.
    for (auto [panel, pos] :
         {cont(hud.CompletePanel.get(), hud.NextButton ? &hud.NextButton->gameObject() : nullptr),
          cont(hud.FailPanel.get(), hud.SkipLevelBtn ? &hud.SkipLevelBtn->gameObject() : nullptr)})
        if (panel)
            button(w, "ContinueButton", panel, "CONTINUE", {0.5f, 0.5f}, pos, {460, 90}, kGreen, [] {
                if (gm()) gm()->Continuebutton();
            });
}

// ---------------------------------------------------------------- the phone

eng::GameObject* appWindow(eng::World& w, eng::GameObject* phoneRoot, const std::string& name) {
    // The windows share the place and size of mainScreen, so the phone changes page by hiding one
    // node and showing another. They start hidden, leaving the home screen as the first page.
    auto* win = node(w, name, phoneRoot, {0.5f, 0.5f}, {0, -40}, {520, 700});
    win->setActive(false);
    return win;
}

// A grid of product tiles, three to a row.
void productGrid(eng::World& w, eng::GameObject* win, const std::vector<PhoneEntry>& entries, bool bikes) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const PhoneEntry& e = entries[i];
        // Columns sit at x = -170, 0 and 170, and each row is 170 lower than the last. Entry 4 is
        // column 1, row 1: x = 0, y = 80. The window is 700 high, so a fourth row at y = -260
        // still fits and a fifth does not: twelve entries are the limit.
        float x = -170.0f + 170.0f * static_cast<float>(i % 3);
        float y = 250.0f - 170.0f * static_cast<float>(i / 3);
        int slot = e.slot;
        // The object is named after the slot, not the list position, so two entries with the same
        // slot in one window would share a name.
        auto* b = button(w, "Product" + std::to_string(slot), win, "", {0.5f, 0.5f}, {x, y}, {160, 160},
                         {0.16f, 0.18f, 0.24f, 1}, [slot, bikes] {
                             if (!phone()) return;
                             // For bikes the slot is a bike number, a separate numbering from
                             // product slots, so the flag must match the list passed in. Air
                             // vehicles use product slots and go through CarClicked like cars.
                             if (bikes)
                                 phone()->BikeClicked(slot);
                             else
                                 phone()->CarClicked(slot);
                         });
        picture(w, &b->gameObject(), e.picture, {0, 18}, {140, 90}, e.tint);
        label(w, &b->gameObject(), "Name", e.name, {0.5f, 0.5f}, {0, -50}, {156, 36}, 22);
        auto* ad = box(w, "AdBadge", &b->gameObject(), {1, 1}, {-22, -18}, {40, 26}, {0.95f, 0.75f, 0.1f, 1});
        ad->raycastTarget = false;
        label(w, &ad->gameObject(), "Ad", "AD", {0.5f, 0.5f}, {0, 0}, {40, 26}, 18);
    }
}

eng::GameObject* notice(eng::World& w, eng::GameObject* parent, const std::string& name,
                        const std::string& title, const std::string& text, eng::Color tint,
                        std::function<void()> ok) {
    auto* c = card(w, name, parent, {0.5f, 0.5f}, {0, 120}, {640, 300}, title);
    c->getComponent<eng::Image>()->color = tint;
    label(w, c, "Text", text, {0.5f, 0.5f}, {0, 10}, {600, 60}, 28);
    // A checked reference, so a tap does nothing to a card that has since been destroyed.
    eng::Ref<eng::GameObject> self = c;
    button(w, "OK", c, "OK", {0.5f, 0}, {0, 60}, {220, 70}, kBlue, [self, ok] {
        // The card closes before the extra action runs, so an action that opens it again has the
        // last word. Passing nullptr for ok makes an empty function, which is skipped.
        if (self) self->setActive(false);
        if (ok) ok();
    });
    c->setActive(false);
    return c;
}

MobileController* buildPhone(eng::World& w, UIManager_Pro& hud, GameManager& g,
                             const OpenWorldContent& content) {
    // Both come from UI_Main_Obj: without it, or without a canvas above it, no phone is built and
    // the caller gets null.
    eng::GameObject* canvas = canvasOf(hud.UI_Main_Obj.get());
    eng::GameObject* root = hud.UI_Main_Obj.get();
    if (!canvas || !root) return nullptr;

    // The phone object stays active from the start (its controller registers on its first
    // frame); the frame, upright in the middle of the screen, shows when the phone is opened.
    auto* holder = node(w, "Mobile", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    holder->getComponent<eng::RectTransform>()->stretch();
    auto* p = holder->addComponent<MobileController>();
    auto* frame =
        box(w, "PhoneFrame", holder, {0.5f, 0.5f}, {0, -20}, {580, 900}, {0.02f, 0.02f, 0.03f, 0.98f});
    frame->cornerRadius = 48;
    eng::GameObject* ph = &frame->gameObject();
    p->phoneFrame = ph;
    box(w, "Glass", ph, {0.5f, 0.5f}, {0, -10}, {540, 820}, {0.1f, 0.2f, 0.32f, 1})->cornerRadius = 30;
    p->openedWindowsText = label(w, ph, "openedWindowsText", "PHONE", {0.5f, 1}, {0, -70}, {400, 60}, 40);
    button(w, "PhoneClose", ph, "X", {1, 1}, {-70, -70}, {70, 70}, kRed, [] {
        if (phone()) phone()->DisableAllScreen();
    });

    // Home screen: one tile per app.
    auto* home = node(w, "mainScreen", ph, {0.5f, 0.5f}, {0, -40}, {520, 700});
    p->mainScreen = home;
    // The four windows must exist before the app table below, which copies their references, and
    // before the product grids that fill them.
    p->carWindows = appWindow(w, ph, "carWindows");
    p->bikeWindows = appWindow(w, ph, "bikeWindows");
    p->heliWindows = appWindow(w, ph, "heliWindows");
    p->callsWindows = appWindow(w, ph, "callsWindows");
    struct App {
        const char* name;
        const char* caption;
        const char* picture;
        eng::Color color;
        eng::Ref<eng::GameObject> window;
    } apps[] = {{"CarsApp", "CARS", "phone/car", {0.9f, 0.3f, 0.25f, 1}, p->carWindows},
                {"BikesApp", "BIKES", "phone/bike", {0.95f, 0.6f, 0.1f, 1}, p->bikeWindows},
                {"AirApp", "AIR", "phone/heli", {0.25f, 0.6f, 0.95f, 1}, p->heliWindows},
                {"DialApp", "DIAL", "phone/dial", {0.3f, 0.8f, 0.4f, 1}, p->callsWindows}};
    for (int i = 0; i < 4; ++i) {
        App a = apps[i];
        // Two by two layout: even indices go left, and the first two go on top. Index 2 lands at x
        // = -125, y = -130.
        float x = i % 2 == 0 ? -125.0f : 125.0f;
        float y = i < 2 ? 150.0f : -130.0f;
        std::string caption = a.caption;
        eng::Ref<eng::GameObject> win = a.window, homeRef = home;
        auto* b =
            button(w, a.name, home, "", {0.5f, 0.5f}, {x, y}, {210, 230}, a.color, [caption, win, homeRef] {
                // The controller is told first and the pages are switched afterwards, so whatever
                // AppClicked does to these two nodes, the home screen ends up hidden and the app's
                // window shown.
                if (phone()) phone()->AppClicked(caption);
                if (homeRef) homeRef->setActive(false);
                if (win) win->setActive(true);
            });
        picture(w, &b->gameObject(), a.picture, {0, 25}, {150, 110}, {1, 1, 1, 1});
        label(w, &b->gameObject(), "Name", caption, {0.5f, 0.5f}, {0, -75}, {200, 50}, 34);
    }

    productGrid(w, p->carWindows.get(), content.cars, false);
    productGrid(w, p->heliWindows.get(), content.air, false);
    productGrid(w, p->bikeWindows.get(), content.bikes, true);
    // Pictures are added in list order, not by bike number: entry i belongs to content.bikes[i].
    for (const auto& b : content.bikes) p->bikeRenders.push_back(b.picture);
    // An empty bike list gives an empty picture name instead of reading a first entry that is not
    // there. The preview's top edge is at y = -185, so it stays clear of three rows of tiles (nine
    // bikes) but would overlap a fourth.
    p->bikeSprite = picture(w, p->bikeWindows.get(), content.bikes.empty() ? "" : content.bikes[0].picture,
                            {0, -250}, {200, 130}, {1, 1, 1, 0.6f});

    // Dial pad: the number, twelve keys, delete and call.
    eng::GameObject* dial = p->callsWindows.get();
    box(w, "NumberBack", dial, {0.5f, 0.5f}, {0, 280}, {460, 90}, {0, 0, 0, 0.5f});
    auto* field =
        node(w, "inputField", dial, {0.5f, 0.5f}, {0, 280}, {460, 90})->addComponent<eng::InputField>();
    p->inputField = field;
    p->numText = label(w, dial, "numText", "", {0.5f, 0.5f}, {0, 280}, {460, 90}, 52);
    eng::Ref<eng::Text> num = p->numText;
    // Text flows one way, from the input field to the visible label. The field holds the number;
    // writing to numText directly would not change it.
    field->onValueChanged.addListener([num](const std::string& t) {
        if (num) num->text = t;
    });
    const char* keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
    for (int i = 0; i < 12; ++i) {
        std::string key = keys[i];
        // Three keys to a row, 150 apart across and 105 down. Key "0" has index 10, so column 1,
        // row 3: x = 0, y = -155. DEL and CALL sit below at y = -280.
        float x = -150.0f + 150.0f * static_cast<float>(i % 3);
        float y = 160.0f - 105.0f * static_cast<float>(i / 3);
        // Star and Hash replace the symbols in the object name only; the caption and the value
        // sent to DialPadClicked keep the real character.
        button(w,
               std::string("Key") + (key == "*"   ? "Star"
                                     : key == "#" ? "Hash"
                                                  : key),
               dial, key, {0.5f, 0.5f}, {x, y}, {130, 90}, {0.2f, 0.24f, 0.32f, 1}, [key] {
                   if (phone()) phone()->DialPadClicked(key);
               });
    }
    button(w, "ClearNumber", dial, "DEL", {0.5f, 0.5f}, {-150, -280}, {130, 90}, {0.45f, 0.45f, 0.5f, 1}, [] {
        if (phone()) phone()->ClearNumber();
    });
    auto* call = button(w, "makeCallBtn", dial, "CALL", {0.5f, 0.5f}, {75, -280}, {280, 90}, kGreen, [] {
        MobileController* m = phone();
        if (!m) return;
        m->MakeCall();
        // MakeCall has to come first, because the test reads the state it leaves behind: while the
        // "NO ROOM" notice is active, TempMethod is not run. The test sees only that the notice is
        // active, not which call opened it.
        if (!(m->ChangePostion && m->ChangePostion->activeSelf())) m->TempMethod();
    });
    // Both fields point at the same button, so hiding or disabling it through one also affects the
    // other.
    p->makeCallBtn = call;
    p->callBtn = call;
    // Fixed text, not taken from content.codes. It agrees with defaultDialCodes, where 101# is
    // slot 0 and *7025# is slot 25, and must be edited by hand if those codes change.
    label(w, dial, "CodeHint", "Try 101#  or  *7025#", {0.5f, 0.5f}, {0, -350}, {460, 40}, 24);

    // Screens over the phone and notices over the HUD.
    auto* processing =
        box(w, "processingScreen", ph, {0.5f, 0.5f}, {0, -10}, {540, 820}, {0.05f, 0.3f, 0.15f, 0.97f});
    label(w, &processing->gameObject(), "Calling", "CALLING...", {0.5f, 0.5f}, {0, 0}, {500, 80}, 54);
    processing->gameObject().setActive(false);
    p->processingScreen = &processing->gameObject();
    // The notices hang on the canvas and not on the phone frame, so they can appear while the
    // phone is closed. The processing screen above is a child of the frame and goes away with it.
    p->congratScreen =
        notice(w, canvas, "congratScreen", "DELIVERED!", "Your order is waiting in front of you.",
               {0.05f, 0.35f, 0.15f, 0.95f}, nullptr);
    p->errorScreen =
        notice(w, canvas, "errorScreen", "WRONG NUMBER", "That code does not exist. Try another one.",
               {0.4f, 0.06f, 0.06f, 0.95f}, nullptr);
    p->sorry = notice(w, canvas, "sorry", "SORRY", "Nothing to deliver right now.", kCard, [] {
        if (phone()) phone()->DisableSorry();
    });
    p->ChangePostion = notice(w, canvas, "ChangePostion", "NO ROOM",
                              "A parked car is in the way - move a little.", kCard, nullptr);
    // Not to be confused with ChangePostion just above: that is a card with an OK button, while
    // this is a plain line of HUD text with no button to dismiss it.
    p->changepos = label(w, root, "changepos", "MOVE TO A FREE SPOT", {0.5f, 0.5f}, {0, 250}, {900, 70}, 44);
    p->changepos->gameObject().setActive(false);

    // Both fields get the same list, in which the position of a code is its product slot.
    // Inserting a code in the middle would shift every later code to another product.
    p->cheatCodes = content.codes;
    p->codeTable = content.codes;
    p->products = content.products;

    // The HUD's phone button.
    eng::Ref<eng::GameObject> phoneRef = holder, frameRef = ph;
    auto* open =
        button(w, "PhoneButton", root, "PHONE", {1, 1}, {-840, -205}, {130, 90}, kBlue, [phoneRef, frameRef] {
            if (!phoneRef) return;
            phoneRef->setActive(true);
            if (frameRef) frameRef->setActive(true);
            if (auto* m = phoneRef->getComponent<MobileController>()) {
                // Every opening resets the phone to its home screen, whichever app was left open,
                // by showing mainScreen, hiding the four windows and restoring the title.
                eng::GameObject* homeScreen = m->mainScreen.get();
                if (homeScreen) homeScreen->setActive(true);
                for (auto* win :
                     {m->carWindows.get(), m->bikeWindows.get(), m->heliWindows.get(), m->callsWindows.get()})
                    if (win) win->setActive(false);
                if (m->openedWindowsText) m->openedWindowsText->text = "PHONE";
                // CarSpawnBtn is this same button, assigned right below, so opening the phone
                // hides the button that opened it.
                if (m->CarSpawnBtn) m->CarSpawnBtn->setActive(false);
            }
        });
    p->CarSpawnBtn = &open->gameObject();
    ph->setActive(false);

    // Spawn points riding with the player: cars and ground props a few metres ahead (inside the
    // spawn-area sensor), air vehicles and bikes a little farther.
    auto* rig = w.createObject("PhoneSpawnPoints");
    auto* follow = rig->addComponent<SpawnAreaFollower>();
    // With both offsets at zero, the distances ahead come from the two child positions alone: 7
    // for ground products and 13 for air vehicles and bikes.
    follow->distance = 0;
    follow->height = 0;
    auto* ground = w.createObject("transformToInstantiateProduct", rig);
    ground->transform().setLocalPosition({0, 0.8f, 7});
    auto* air = w.createObject("transformToInstantiateProductHeli", rig);
    air->transform().setLocalPosition({0, 0.6f, 13});
    p->transformToInstantiateProduct = ground;
    p->transformToInstantiateProductHeli = air;
    // The controller's realPlayer is the rig that follows the player, not the player object
    // itself.
    p->realPlayer = rig;
    (void)g;
    return p;
}

// Climb and descend for helicopters, on the left above the steering controls.
void buildAirControls(eng::World& w, UIManager_Pro& hud) {
    eng::GameObject* panel = hud.CarControlsPanel.get();
    if (!panel) return;
    // Makes one pedal, hidden until something activates it. The two are 100 high and their y
    // positions differ by 110, which leaves a gap of 10 between them.
    auto lift = [&](const char* name, const char* caption, float y) {
        auto* b = box(w, name, panel, {0, 0}, {420, y}, {160, 100}, {0.2f, 0.55f, 0.9f, 0.9f});
        b->gameObject().addComponent<eng::Button>();
        label(w, &b->gameObject(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, {160, 100}, 36);
        auto* p = b->gameObject().addComponent<PedalButton>();
        b->gameObject().setActive(false);
        return p;
    };
    // Sits on the panel rather than on a pedal, so hiding the pedals does not switch off the
    // component that refers to them.
    auto* air = panel->addComponent<AirControls>();
    air->up = lift("LiftUp", "UP", 655);
    air->down = lift("LiftDown", "DOWN", 545);
}

}  // namespace

// The position in the result is the product slot, so the three loops must stay in this order and
// their ranges must join without gaps: 0 to 8, 9 to 23, 24 to 28.
std::vector<std::string> defaultDialCodes() {
    std::vector<std::string> out;
    // Multiples of 101 repeat the slot's digit around a zero: slot 0 gives 101#, slot 8 gives
    // 909#. Slot 9 would give the four-digit 1010#, so the next range changes to 2000 plus the
    // slot, from 2009# to 2023#.
    for (int slot = 0; slot < 9; ++slot) out.push_back(std::to_string(101 * (slot + 1)) + "#");
    for (int slot = 9; slot < 24; ++slot) out.push_back(std::to_string(2000 + slot) + "#");
    // The leading star sets this group apart: slot 24 gives *7024# and slot 28 gives *7028#.
    for (int slot = 24; slot < 29; ++slot) out.push_back("*" + std::to_string(7000 + slot) + "#");
    return out;
}

// Call it once per HUD, after the HUD's panels have been assigned. A second call would add another
// phone and another set of buttons, and would attach a second listener to the ramp button, so one
// tap would count twice. The result is null when the phone could not be built, even if the other
// parts were.
MobileController* buildOpenWorldLife(eng::World& w, UIManager_Pro& hud, GameManager& g,
                                     const OpenWorldContent& content) {
    buildCallPanel(w, hud);
    buildOfferPanel(w, hud, content.offers);
    bindRamp(w, hud, g);
    addContinueButtons(w, hud);
    buildAirControls(w, hud);
    return buildPhone(w, hud, g, content);
}

}  // namespace gameplay_scene
