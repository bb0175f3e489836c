/*
 * Turns key states into presses on the on-screen controls, ahead of the pedals' own update, so a
 * key takes effect in the same frame. hold acts only when a key changes, with held_ remembering
 * the last state of each control, so idle keys do not cancel a finger. Steering goes to the arrows
 * when they are on screen, otherwise to the wheel or joystick. Disabling the component releases
 * whatever is still held.
 */
#include "game/vehicle/KeyboardDriving.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/vehicle/HudControls.h"

void KeyboardDriving::hold(const eng::Ref<PedalButton>& b, bool down, bool& was) {
    if (down == was) return;
    // Recorded even when the control is missing, so one that appears while the key is down waits
    // for the next press.
    was = down;
    auto* p = b.get();
    if (!p) return;
    p->pressing = down;
    // Compares addresses: the brake must be passed as the member itself, since a copy of the
    // reference would not match.
    if (&b != &brake) return;
    // The brake's pointer relay is what a finger fires (car and HUD brake lights); keys fire it too.
    if (auto* relay = p->getComponent<PointerRelay>())
        down ? relay->onDown.invoke() : relay->onUp.invoke();
    else
        down ? p->BreakDown() : p->BreakUp();
}

void KeyboardDriving::onUpdate() {
    auto* in = eng::Input::of(world());
    if (!in) return;
    auto key = [&](const char* a, const char* b) { return in->getKey(a) || in->getKey(b); };
    bool l = key("a", "left"), r = key("d", "right");
    hold(gas, key("w", "up"), held_.gas);
    hold(brake, key("s", "down"), held_.brake);
    hold(handbrake, key("space", "space"), held_.handbrake);
    // Arrows when they are on screen; otherwise the wheel or the stick takes the keys.
    bool arrows = left && left->gameObject().activeInHierarchy();
    // Including arrows in the state releases a held arrow if the arrows leave the screen
    // mid-press.
    hold(left, arrows && l, held_.left);
    hold(right, arrows && r, held_.right);
    float steer = (r ? 1.0f : 0.0f) - (l ? 1.0f : 0.0f);
    if (auto* w = wheel.get(); w && w->gameObject().activeInHierarchy()) w->steerWithKeys(arrows ? 0 : steer);
    if (auto* j = joystick.get(); j && j->gameObject().activeInHierarchy()) j->steerWithKeys(arrows ? 0 : steer);
    if (in->getKeyDown("left shift") || in->getKeyDown("n"))
        if (auto* n = nitro.get()) n->Boost();
}

void KeyboardDriving::onDisable() {
    hold(gas, false, held_.gas);
    hold(brake, false, held_.brake);
    hold(handbrake, false, held_.handbrake);
    hold(left, false, held_.left);
    hold(right, false, held_.right);
}
