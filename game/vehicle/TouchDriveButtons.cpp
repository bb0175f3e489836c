/*
 * Turns the on-screen controls into one drive command per frame. onUpdate() first applies the
 * settings tab and the layout of the current control mode, then copies the controls' inputs into
 * the public fields. Only with an active vehicle that accepts input does it build the readings
 * from those fields and write the combined command. Tilt is the exception: it is sampled while the
 * layout is applied. The tab and mode operations just store a choice, which a later onUpdate()
 * reads back.
 */
#include "game/vehicle/TouchDriveButtons.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/vehicle/nosController.h"

namespace {

template <class T>
eng::GameObject* objectOf(const eng::Ref<T>& r) {
    // Any control component resolves to the object it sits on, and an unset reference to null,
    // which the helpers below treat as nothing to do.
    auto* c = r.get();
    return c ? &c->gameObject() : nullptr;
}
// A reference to a plain object already is the object. This overload wins over the template, so
// the helpers below take both kinds of reference.
eng::GameObject* objectOf(const eng::Ref<eng::GameObject>& r) { return r.get(); }

template <class R>
bool activeSelf(const R& r) {
    auto* o = objectOf(r);
    // A missing object counts as inactive. This is the object's own flag, whatever the state of
    // its parents.
    return o && o->activeSelf();
}

template <class R>
void setActive(const R& r, bool on) {
    if (auto* o = objectOf(r)) o->setActive(on);
}

template <class R>
void deactivateIfActive(const R& r) {
    if (activeSelf(r)) setActive(r, false);
}

// HUD controls sit by their layout rectangle; plain objects by their position.
void moveTo(eng::GameObject* control, eng::GameObject* marker) {
    // Without a marker the control stays where it is.
    if (!control || !marker) return;
    auto* a = control->getComponent<eng::RectTransform>();
    auto* b = marker->getComponent<eng::RectTransform>();
    // The anchors go along with the anchored position because that position is relative to them;
    // copied alone it would land elsewhere under different anchors.
    if (a && b) {
        a->anchorMin = b->anchorMin;
        a->anchorMax = b->anchorMax;
        a->anchoredPosition = b->anchoredPosition;
    }
    control->transform().setPosition(marker->transform().position());
}

float inputOf(const eng::Ref<PedalButton>& b) {
    // A control the scene doesn't have contributes nothing to the sums.
    auto* p = b.get();
    return p ? p->input : 0.0f;
}

}  // namespace

vehiclelink::DriveCommand TouchDriveButtons::combine(const DriveReadings& r) {
    vehiclelink::DriveCommand c;
    c.throttle = r.gas + r.gradualGas;
    c.brake = r.brake;
    // Left counts as negative and right as positive, so holding both arrows fully cancels out. The
    // sum isn't clamped here: a full arrow plus full tilt the same way gives 2.
    c.steering = -r.left + r.right + r.steeringWheel + r.gyro + r.joystick;
    c.handbrake = r.handbrake;
    // Nitro input up to 0.4 still gives the neutral multiplier 1.0; 0.6 gives 1.5 and 1 gives 2.5.
    // Two full nitro controls add up to 5 before the cap brings that back to 2.5.
    c.boost = std::min(std::max((r.nos + r.nosSteeringWheel) * 2.5f, 1.0f), 2.5f);
    return c;
}

void TouchDriveButtons::onStart() {
    // On anything but the mobile controller the touch controls are hidden and the component
    // disables itself, so onUpdate() neither shows them again nor writes inputs over those of
    // another controller.
    if (vehiclelink::controllerIsMobile(world())) return;
    setActive(gasButton, false);
    setActive(gradualGasButton, false);
    setActive(leftButton, false);
    setActive(rightButton, false);
    setActive(brakeButton, false);
    setActive(steeringWheel, false);
    setActive(handbrakeButton, false);
    setActive(NOSButton, false);
    setActive(NOSButtonSteeringWheel, false);
    setActive(gearButton, false);
    setActive(joystick, false);
    setEnabled(false);
}

void TouchDriveButtons::onUpdate() {
    showTabs();
    // The layout comes before the reading because it sets gyroInput, which readings() uses. It
    // still works with the canUseNos of the previous frame, since that is refreshed further down.
    showControlsFor(vehiclelink::mobileControllerKind(world()));
    readInputs();

    auto& w = world();
    // Without an active vehicle canUseNos keeps its last value, and the nitro buttons follow that.
    if (!vehiclelink::activePlayerVehicle(w)) return;
    canUseNos = vehiclelink::nitroEnabled(w);
    if (!vehiclelink::acceptsPlayerInput(w)) return;

    auto command = combine(readings());
    vehiclelink::writeInputs(w, command);
}

void TouchDriveButtons::showTabs() {
    auto& prefs = world().prefs();
    int box = prefs.getInt("box", 0);
    // Outside 1..3, as with the default 0 before a tab was chosen, the tabs stay as the scene has
    // them.
    if (box < 1 || box > 3) return;
    setActive(soundbox, box == 1);
    setActive(soundimg, box == 1);
    setActive(musicbox, box == 2);
    setActive(musicimg, box == 2);
    setActive(controlbox, box == 3);
    setActive(controlimg, box == 3);
}

void TouchDriveButtons::showControlsFor(int kind) {
    switch (kind) {
        case vehiclelink::SteeringWheel:
            gyroInput = 0;
            // The brake is moved only on the frame that brings up the wheel, not on every frame of
            // this mode.
            if (!activeSelf(steeringWheel)) {
                setActive(steeringWheel, true);
                moveTo(objectOf(brakeButton), PostnForSteering.get());
            }
            if (objectOf(NOSButtonSteeringWheel) && activeSelf(NOSButtonSteeringWheel) != canUseNos)
                setActive(NOSButtonSteeringWheel, canUseNos);
            deactivateIfActive(joystick);
            deactivateIfActive(leftButton);
            deactivateIfActive(rightButton);
            break;
        case vehiclelink::Tilt:
            gyroInput = vehiclelink::accelerometerX(world()) * vehiclelink::tiltSensitivity(world());
            // Tilt needs no arrows, so the brake takes the left arrow's place. The position can be
            // read even while that arrow is hidden.
            moveTo(objectOf(brakeButton), objectOf(leftButton));
            deactivateIfActive(steeringWheel);
            if (objectOf(NOSButton) && activeSelf(NOSButton) != canUseNos) setActive(NOSButton, canUseNos);
            deactivateIfActive(NOSButtonSteeringWheel);  // the wheel layout's own nitro
            deactivateIfActive(joystick);
            deactivateIfActive(leftButton);
            deactivateIfActive(rightButton);
            break;
        case vehiclelink::TouchArrows:
            gyroInput = 0;
            deactivateIfActive(steeringWheel);
            if (objectOf(NOSButton) && activeSelf(NOSButton) != canUseNos) setActive(NOSButton, canUseNos);
            deactivateIfActive(NOSButtonSteeringWheel);  // the wheel layout's own nitro
            deactivateIfActive(joystick);
            moveTo(objectOf(brakeButton), PostnForSteering.get());
            setActive(leftButton, true);
            if (!activeSelf(rightButton)) setActive(rightButton, true);
            break;
        default:  // the joystick layout is the scene's own
            break;
    }
}

void TouchDriveButtons::readInputs() {
    // Both throttle controls are merged here, so readings() leaves gradualGas at 0 and combine()
    // doesn't count it twice.
    gasInput = inputOf(gasButton) + inputOf(gradualGasButton);
    brakeInput = inputOf(brakeButton);
    leftInput = inputOf(leftButton);
    rightInput = inputOf(rightButton);
    handbrakeInput = inputOf(handbrakeButton);
    // Only the boost is taken from this combination, so it doesn't matter that the wheel and
    // joystick are read after it.
    NOSInput = combine(readings()).boost;
    // When no wheel is set, the field keeps its previous value instead of dropping to 0; the
    // joystick below behaves the same way.
    if (auto* wheel = steeringWheel.get()) steeringWheelInput = wheel->input();
    if (auto* stick = joystick.get()) joystickInput = stick->horizontal();
}

DriveReadings TouchDriveButtons::readings() const {
    DriveReadings r;
    r.gas = gasInput;  // already both throttle controls
    r.brake = brakeInput;
    r.left = leftInput;
    r.right = rightInput;
    r.handbrake = handbrakeInput;
    // A running boost is full nitro: the boost takes the nitro control's own input away, so
    // reading that alone would boost nothing.
    PedalButton* nos = NOSButton.get();
    r.nos = nos && nos->NosRuning ? 1.0f : inputOf(NOSButton);
    // The charge control boosts only while it spends a stored charge; without one it is inert.
    nosController* nitro = nosController::_instance;
    r.nosSteeringWheel = nitro && nitro->chargeRunning() ? inputOf(NOSButtonSteeringWheel) : 0.0f;
    r.steeringWheel = steeringWheelInput;
    r.gyro = gyroInput;
    r.joystick = joystickInput;
    return r;
}

// The tab numbers must match the ones showTabs() compares with: 1 sound, 2 music, 3 controls.
void TouchDriveButtons::sound() { world().prefs().setInt("box", 1); }
void TouchDriveButtons::music() { world().prefs().setInt("box", 2); }
void TouchDriveButtons::control() { world().prefs().setInt("box", 3); }

void TouchDriveButtons::SetMobileController(int index) {
    // The index is passed on as the control kind itself, unlike the ID of SetContolles(), which
    // goes through a table first.
    if (index < 0 || index > 3) return;
    vehiclelink::setMobileControllerKind(world(), index);
}

void TouchDriveButtons::SetContolles(int ID) {
    // This table is the driving buttons' own: 0 arrows, 1 wheel, 2 tilt. The HUD's settings
    // read the same key with theirs (0 wheel, 1 arrows, 2 tilt).
    static constexpr int kKinds[] = {vehiclelink::TouchArrows, vehiclelink::SteeringWheel, vehiclelink::Tilt};
    // The check also guards the table lookup. An ID outside 0..2 changes neither the mode nor the
    // saved key.
    if (ID < 0 || ID > 2) return;
    vehiclelink::setMobileControllerKind(world(), kKinds[ID]);
    // The key stores the ID, not the kind it maps to, so a reader has to apply the same table.
    world().prefs().setInt("cnt", ID);
}

void TouchDriveButtons::changeControl() {
    vehiclelink::setMobileControllerKind(world(), vehiclelink::SteeringWheel);
}
void TouchDriveButtons::changeControlToArrow() {
    vehiclelink::setMobileControllerKind(world(), vehiclelink::TouchArrows);
}

// Each of these four operations pairs a behaviour preset with its own maximum speed: 100 for
// custom, 120 for fun, 80 for drift and 200 for racing.
void TouchDriveButtons::contrlchangecustom() {
    vehiclelink::setBehaviourPreset(world(), vehiclelink::BehaviourPreset::Custom);
    vehiclelink::setCurrentMaxSpeed(world(), 100);
}
void TouchDriveButtons::contrlchangefun() {
    vehiclelink::setBehaviourPreset(world(), vehiclelink::BehaviourPreset::Fun);
    vehiclelink::setCurrentMaxSpeed(world(), 120);
}
void TouchDriveButtons::contrlchangedrift() {
    vehiclelink::setBehaviourPreset(world(), vehiclelink::BehaviourPreset::Drift);
    vehiclelink::setCurrentMaxSpeed(world(), 80);
}
void TouchDriveButtons::contrlchangerace() {
    vehiclelink::setBehaviourPreset(world(), vehiclelink::BehaviourPreset::Racing);
    vehiclelink::setCurrentMaxSpeed(world(), 200);
}

void TouchDriveButtons::SetQuality(int index) { vehiclelink::setQualityLevel(world(), index); }

void TouchDriveButtons::ChangeCamera() { vehiclelink::nextCameraMode(world()); }
