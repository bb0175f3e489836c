/*
 * Turns keys, the joystick and the jump button into this frame's actions. Escape is handled first,
 * then the frame goes either to walking, which writes the character's input, or to driving, where
 * only E is read. Both modes share the single read of E, and the walking branch returns before the
 * driving one. E works only while the matching HUD button is visible, so the keyboard can't do
 * what the screen doesn't offer.
 */
#include "game/gameplay/KeyboardControls.h"

#include "engine/character/third_person_character.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

namespace {
// Two keys for one direction count once and opposite directions cancel: "up" with "w" gives 1, and
// adding "s" gives 0.
float axis(const eng::Input& in, const char* plus1, const char* plus2, const char* minus1,
           const char* minus2) {
    float v = 0;
    if (in.getKey(plus1) || in.getKey(plus2)) v += 1;
    if (in.getKey(minus1) || in.getKey(minus2)) v -= 1;
    return v;
}
}  // namespace

void KeyboardControls::onUpdate() {
    eng::Input* in = eng::Input::of(world());
    GameManager* gm = GameManager::Instance;
    UIManager_Pro* hud = UIManager_Pro::Instance;
    if (!gm) return;
    if (!in) {
        // Headless: only the on-screen walking controls.
        if (gm->onFoot() && gm->CurrentPlayer && (joystick || jump))
            if (auto* c = gm->CurrentPlayer->getComponent<eng::ThirdPersonCharacter>()) {
                c->input.move = joystick ? joystick->value() : eng::Vec2{};
                c->input.run = joystick && joystick->running();
                c->input.jump = jump && jump->held();
            }
        return;
    }
    // With the pause panel closed, Escape pauses only while time runs, so it does nothing when
    // something else has already stopped time.
    if (hud && in->getKeyDown("escape")) {
        if (hud->PausePanel && hud->PausePanel->activeSelf())
            hud->Resume();
        else if (world().time().timeScale() > 0)
            hud->Pause();
    }
    float forward = axis(*in, "up", "w", "down", "s");
    float side = axis(*in, "right", "d", "left", "a");
    bool use = in->getKeyDown("e");
    if (gm->onFoot()) {
        // A level result stops the walk as it stops the car: the player stands until they
        // choose how to go on.
        if (hud && hud->ResultShown()) {
            if (auto* c = gm->CurrentPlayer ? gm->CurrentPlayer->getComponent<eng::ThirdPersonCharacter>()
                                            : nullptr)
                c->input = {};
            return;
        }
        if (gm->CurrentPlayer)
            if (auto* c = gm->CurrentPlayer->getComponent<eng::ThirdPersonCharacter>()) {
                eng::Vec2 touch = joystick ? joystick->value() : eng::Vec2{};
                // Keys and stick add up, then are clamped per axis: key 1 plus stick 0.6 gives 1,
                // key 1 against stick -0.4 gives 0.6.
                eng::Vec2 move{eng::clampf(side + touch.x, -1, 1), eng::clampf(forward + touch.y, -1, 1)};
                c->input.move = move;
                c->input.run = in->getKey("left shift") || (joystick && joystick->running());
                c->input.jump = in->getKey("space") || (jump && jump->held());
            }
        if (use && hud && hud->GetInCar && hud->GetInCar->gameObject().activeInHierarchy()) gm->GetInCar();
        return;
    }
    // Driving keys hold the on-screen pedals (KeyboardDriving, with the driving controls), so
    // the car has one source of input: the driving controls' combination.
    if (use) {
        // When both buttons are visible, the swap wins over getting out.
        if (hud && hud->swapbtn && hud->swapbtn->activeInHierarchy())
            gm->SwapButtonClick();
        else if (hud && hud->GetOutOfCar && hud->GetOutOfCar->gameObject().activeInHierarchy())
            gm->GetOutOfCar();
    }
}
