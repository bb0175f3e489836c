/*
 * Spawns vehicles and props from the in-game phone by two routes. The app windows store a slot in
 * tempInt, show a rewarded video and then pass through CreateHeli to CreateNow, which turns the
 * slot into a template. The dial pad goes through CheckCallMethod to CheckCode, which looks the
 * code up and spawns directly, without tempInt. Steps are chained with delayed invokes, so tempInt
 * must keep its value until CreateNow runs. The spawn points are detached before a spawn is
 * requested and go back to the player in DisableWannaWatch or CheckCode.
 */
#include "game/phone/MobileController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelScripts.h"
#include "game/services/AdHandler.h"

MobileController* MobileController::instance = nullptr;

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void setInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (b) b->interactable = on;
}
// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
constexpr int kLastSlot = 39;
constexpr int kFirstBikeSlot = 36;
// Free-spot ray: from chest height, so a street under the player's feet is not the first hit.
constexpr float kSpotRayHeight = 1.0f;
constexpr float kSpotRayLength = 100.0f;
}  // namespace

// The first matching range wins, so the order of the tests matters. Slot 20 gives car 20, snapped
// to the ground; 21 gives car 0, snapped; 22 gives car 0 at the ground point, unsnapped; 23 and 24
// give car 0 in the air. Slot 25 and the bike slots 36 to 39 are products at the air point, 26 to
// 35 products at the ground point.
std::optional<ProductSpawn> productForSlot(int slot, const std::vector<PlayerCar>& cars,
                                           const std::vector<std::string>& products) {
    auto car = [&](int k, bool air, bool snap) -> std::optional<ProductSpawn> {
        if (k < 0 || k >= static_cast<int>(cars.size()) || cars[k].DummyTemplate.empty()) return std::nullopt;
        return ProductSpawn{cars[k].DummyTemplate, air, snap};
    };
    // Products are indexed by the slot itself, not by slot minus 25, so the list needs entries up
    // to the highest slot used.
    auto product = [&](bool air) -> std::optional<ProductSpawn> {
        if (slot >= static_cast<int>(products.size()) || products[slot].empty()) return std::nullopt;
        return ProductSpawn{products[slot], air, false};
    };
    if (slot < 0 || slot > kLastSlot) return std::nullopt;
    if (slot <= 20) return car(slot, false, true);
    if (slot == 21) return car(0, false, true);
    if (slot == 22) return car(0, false, false);
    if (slot <= 24) return car(0, true, false);
    if (slot == 25) return product(true);
    if (slot <= 35) return product(false);
    return product(true);
}

// With the street at height 2, slot 12 rests at 2, slot 10 at 3.2 and the others at 3.
float groundLiftForSlot(int slot) {
    if (slot == 12) return 0.0f;
    if (slot == 10) return 1.2f;
    return 1.0f;
}

void MobileController::onStart() {
    instance = this;
}

// The pointer is cleared only while it still names this object, so a phone that started later
// keeps its registration.
void MobileController::onDestroy() {
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- app windows

void MobileController::AppClicked(const std::string& name) {
    if (openedWindowsText) openedWindowsText->text = name;
}

void MobileController::CarClicked(int num) {
    world().time().setTimeScale(1);
    tempInt = num;
    CallSingleCarOrBike();
}

void MobileController::BikeClicked(int num) {
    world().time().setTimeScale(1);
    if (bikeSprite && num >= 0 && num < static_cast<int>(bikeRenders.size()))
        bikeSprite->sprite = bikeRenders[num];
    // Bike 0 becomes slot 36 and bike 3 slot 39; bike 4 would be slot 40, for which productForSlot
    // returns nothing.
    tempInt = num + kFirstBikeSlot;
    eng::Log::info("bike slot " + std::to_string(tempInt));
    CallSingleCarOrBike();
}

void MobileController::CallSingleCarOrBike() {
    GameManager* gm = GameManager::Instance;
    // When the spawn area is occupied no video is offered: the phone closes after 0.1 seconds and
    // the change-position hint shows until displayChangepostext hides it a second later.
    if (DetectSpawn::instance && DetectSpawn::instance->Detecterbool) {
        invoke(&MobileController::DisableWannaWatch, 0.1f);
        invoke(&MobileController::displayChangepostext, 1.0f);
        if (gm) gm->AcceptOffer();
        if (changepos) changepos->gameObject().setActive(true);
        eng::Log::info("change pos");
        return;
    }
    // This has to come before the video: the points must stop following the player at the moment
    // of the request.
    detachSpawnPoints();
    invoke(&MobileController::EnableButtonAfter, 2.0f);
    AdHandler* ads = gm ? gm->AdsHandler.get() : nullptr;
    if (!ads) ads = world().findObjectOfType<AdHandler>();
    if (!ads) {
        eng::Log::warning("No ad handler: the phone cannot offer its rewarded video");
        return;
    }
    // The video may finish after this phone is destroyed, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    eng::Ref<MobileController> self = this;
    ads->ShowRewardedVideo([self] {
        if (auto* phone = self.get()) phone->CreateHeli();
    });
}

// Takes the same path as the video callback but without a video. CreateHeli and CreateNow are each
// delayed by 0.1 seconds, so the object appears about 0.2 seconds after the call.
void MobileController::SpawnNow() {
    invoke(&MobileController::CreateHeli, 0.1f);
    detachSpawnPoints();
    setInteractable(callBtn, false);
    invoke(&MobileController::EnableButtonAfter, 0.1f);
}

// Looks along the player's forward direction, not downwards, and ignores trigger colliders. A
// missing game manager or player returns false just like a miss, so callers cannot tell the two
// apart; hit is meaningful only after true.
bool MobileController::spotRay(eng::RaycastHit& hit) {
    GameManager* gm = GameManager::Instance;
    eng::GameObject* from = gm ? gm->PlayerBasic.get() : nullptr;
    if (!from) return false;
    const eng::Transform& t = from->transform();
    return eng::Physics::raycast(world(), t.position() + eng::Vec3{0, kSpotRayHeight, 0}, t.forward(), hit,
                                 kSpotRayLength, layer, eng::QueryTriggerInteraction::Ignore);
}

bool MobileController::CanSpawnHere() {
    eng::RaycastHit hit;
    // No hit, or no player to look from, counts as free; only an object tagged DemoCar blocks the
    // spot.
    if (!spotRay(hit)) return true;
    return !(hit.collider && hit.collider->gameObject().compareTag("DemoCar"));
}

void MobileController::CanSpawn() {
    eng::RaycastHit hit;
    if (!spotRay(hit)) return;
    if (hit.collider && hit.collider->gameObject().compareTag("DemoCar")) {
        eng::Log::info(" change pos");
        return;
    }
    invoke(&MobileController::CreateHeli, 0.1f);
    detachSpawnPoints();
    invoke(&MobileController::EnableButtonAfter, 2.0f);
}

void MobileController::SpwanRandomCarOnVideo() {
    if (!CanSpawnHere()) {
        setActive(ChangePostion, true);
        return;
    }
    tempInt = world().random().range(0, 20);
    detachSpawnPoints();
}

void MobileController::displayChangepostext() {
    if (changepos) changepos->gameObject().setActive(false);
}

// ---------------------------------------------------------------- spawning

void MobileController::CreateHeli() {
    invoke(&MobileController::CreateNow, 0.1f);
    invoke(&MobileController::DisableWannaWatch, 0.1f);
    if (GameManager* gm = GameManager::Instance) gm->AcceptOffer();
}

// Returns null when the template cannot be created. Without a spawn point the new object keeps the
// position its template gave it. The object is not activated here; CreateNow does that for snapped
// cars.
eng::GameObject* MobileController::spawnAt(const std::string& templatePath, const Obj& point) {
    eng::GameObject* o = world().instantiate(templatePath);
    if (!o) {
        eng::Log::error("The phone has no product template " + templatePath);
        return nullptr;
    }
    if (point)
        o->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
    return o;
}

void MobileController::CreateNow() {
    GameManager* gm = GameManager::Instance;
    // Stands in for the car list when there is no game manager: car slots then spawn nothing,
    // while product slots still work.
    static const std::vector<PlayerCar> kNoCars;
    auto spawn = productForSlot(tempInt, gm ? gm->PlayersCars : kNoCars, products);
    if (!spawn) {
        eng::Log::warning("Product slot " + std::to_string(tempInt) + " spawns nothing");
        return;
    }
    eng::GameObject* o = spawnAt(
        spawn->templatePath, spawn->air ? transformToInstantiateProductHeli : transformToInstantiateProduct);
    // Only slots 0 to 21 continue; everything else stays exactly as spawnAt placed it.
    if (!o || !spawn->activateAndSnap) return;
    o->setActive(true);
    // The parked car comes to rest on whatever is below the spawn point (street, kerb, roof).
    eng::RaycastHit hit;
    // Each call casts again from the object's current position and overwrites hit. As down() is
    // the first operand in all three tests below, three casts run each time, but the tempInt
    // conditions exclude each other, so at most one branch moves the car. With nothing below, it
    // stays at the spawn point.
    auto down = [&] {
        return eng::Physics::raycast(world(), o->transform().position(), {0, -1, 0}, hit, eng::kUnlimited,
                                     eng::kAllLayers, eng::QueryTriggerInteraction::Ignore);
    };
    if (down() && tempInt != 10 && tempInt != 12) {
        o->transform().setPosition(hit.point + eng::Vec3{0, groundLiftForSlot(tempInt), 0});
        eng::Log::info("this one is working");
    }
    if (down() && tempInt == 12) {
        o->transform().setPosition(hit.point + eng::Vec3{0, groundLiftForSlot(12), 0});
        eng::Log::info("this 12 case one is working");
    }
    if (down() && tempInt == 10) {
        o->transform().setPosition(hit.point + eng::Vec3{0, groundLiftForSlot(10), 0});
        eng::Log::info("this 12 case one is working");
    }
}

// Ends a request: the screens close and the spawn points ride with the player again, ready for the
// next one.
void MobileController::DisableWannaWatch() {
    DisableAllScreen();
    OffMobilePanels();
    attachSpawnPoints();
}

void MobileController::detachSpawnPoints() {
    for (auto* p : {transformToInstantiateProduct.get(), transformToInstantiateProductHeli.get()})
        if (p) p->transform().setParent(nullptr, true);
}

// Without a realPlayer the points are left as they are.
void MobileController::attachSpawnPoints() {
    eng::Transform* parent = realPlayer ? &realPlayer->transform() : nullptr;
    for (auto* p : {transformToInstantiateProduct.get(), transformToInstantiateProductHeli.get()})
        if (p && parent) p->transform().setParent(parent, true);
}

// ---------------------------------------------------------------- dial pad

void MobileController::DialPadClicked(const std::string& text) {
    if (inputField) inputField->setText(inputField->text() + text);
}

void MobileController::ClearNumber() {
    // The empty check is required, because pop_back on an empty string is undefined.
    if (!inputField || inputField->text().empty()) return;
    std::string t = inputField->text();
    t.pop_back();
    inputField->setText(t);
}

void MobileController::ClearAllNumber() {
    if (inputField && !inputField->text().empty()) inputField->setText("");
}

void MobileController::MakeCall() {
    if (!numText || blank(numText->text) || CanSpawnHere()) return;
    setInteractable(callBtn, true);
    setActive(ChangePostion, true);
}

void MobileController::TempMethod() {
    CheckCallMethod();
}

void MobileController::CheckCallMethod() {
    // The button stays disabled until CheckCode answers, so a second press cannot queue another
    // answer for the same call.
    if (makeCallBtn) makeCallBtn->setEnabled(false);
    setActive(processingScreen, true);
    invoke(&MobileController::CheckCode, codeAnswerSeconds);
}

// If a code is listed twice, the lowest slot wins.
int MobileController::codeSlot(const std::string& code) const {
    for (size_t i = 0; i < codeTable.size(); ++i)
        if (codeTable[i] == code) return static_cast<int>(i);
    return -1;
}

void MobileController::CheckCode() {
    setActive(processingScreen, false);
    // The call has its answer: the call button works again (left disabled, the phone could
    // dial only once per visit).
    if (makeCallBtn) makeCallBtn->setEnabled(true);
    std::string code = inputField ? inputField->text() : std::string();
    // cheatCodes decides whether a code is accepted, codeTable which product it brings. A code
    // found only in cheatCodes shows the congratulation but spawns nothing.
    bool accepted = std::find(cheatCodes.begin(), cheatCodes.end(), code) != cheatCodes.end();
    if (accepted) {
        setActive(congratScreen, true);
        detachSpawnPoints();
        invoke(&MobileController::ClearAllNumber, 1.0f);
        invoke(&MobileController::DisableAllScreen, 1.0f);
        gameObject().setActive(false);
        int slot = codeSlot(code);
        // Here the slot indexes products directly even below 25, where productForSlot would choose
        // a car. The result is not activated or snapped to the ground.
        if (slot >= 0 && slot < static_cast<int>(products.size()) && !products[slot].empty())
            spawnAt(products[slot],
                    slot >= 25 ? transformToInstantiateProductHeli : transformToInstantiateProduct);
    } else {
        setActive(errorScreen, true);
        invoke(&MobileController::DisableAllScreen, 1.0f);
        invoke(&MobileController::ClearAllNumber, 1.0f);
    }
    // Both outcomes end here; after an accepted code this undoes the detaching above, once the
    // product has been placed.
    attachSpawnPoints();
}

// ---------------------------------------------------------------- screens

void MobileController::DisableSorry() {
    setActive(sorry, false);
    // This restores interactable, a separate switch from the enabled state that CheckCallMethod
    // and CheckCode change.
    setInteractable(makeCallBtn, true);
}

// Also brings back the car and ball buttons, so it is the full way out of the phone, used after a
// spawn and after either answer to a code.
void MobileController::DisableAllScreen() {
    setActive(CarSpawnBtn, true);
    setActive(BallThrowBtn, true);
    setActive(mainScreen, false);
    setActive(carWindows, false);
    setActive(bikeWindows, false);
    setActive(heliWindows, false);
    // Nothing is left to show on the phone: it goes back into the pocket.
    setActive(phoneFrame, false);
}

// Closes the app windows only; the phone frame and the car and ball buttons keep their state,
// unlike in DisableAllScreen.
void MobileController::OffMobilePanels() {
    setActive(mainScreen, false);
    setActive(carWindows, false);
    setActive(heliWindows, false);
    setActive(bikeWindows, false);
}
