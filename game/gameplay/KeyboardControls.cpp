#include "game/gameplay/KeyboardControls.h"

#include "engine/character/third_person_character.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"

namespace {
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
    if (!in || !gm) return;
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
        if (gm->CurrentPlayer)
            if (auto* c = gm->CurrentPlayer->getComponent<eng::ThirdPersonCharacter>()) {
                c->input.move = {side, forward};
                c->input.run = in->getKey("left shift");
                c->input.jump = in->getKey("space");
            }
        if (use && hud && hud->GetInCar && hud->GetInCar->gameObject().activeInHierarchy()) gm->GetInCar();
        return;
    }
    if (auto* v = gm->CurrentPlayer->getComponent<eng::VehicleController>()) {
        v->input.throttle = forward > 0 ? forward : 0;
        v->input.brake = forward < 0 ? -forward : 0;
        v->input.steering = side;
        v->input.handbrake = in->getKey("space") ? 1.0f : 0.0f;
        if (forward < 0)
            gm->brakedown();
        else
            gm->breakup();
    }
    if (use) {
        if (hud && hud->swapbtn && hud->swapbtn->activeInHierarchy())
            gm->SwapButtonClick();
        else if (hud && hud->GetOutOfCar && hud->GetOutOfCar->gameObject().activeInHierarchy())
            gm->GetOutOfCar();
    }
}
