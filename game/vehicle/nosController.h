#pragma once
// The nitro: a full meter starts a five-second boost (throttle held, flames, wind, a wider
// view) and refills over five seconds. Stored charges ("nitro") let a press-and-hold control
// push the throttle, one charge per release; rewarded ads add charges.
#include "engine/core/component.h"
#include "engine/ui/controls.h"
#include "game/vehicle/PedalButton.h"

class nosController : public eng::Component {
public:
    static nosController* _instance;

    eng::Ref<PedalButton> gasBtn;
    eng::Ref<PedalButton> nosBtn;
    eng::Ref<eng::GameObject> Cam;
    eng::Ref<eng::GameObject> WindEffect;
    eng::Ref<eng::Button> nos;
    eng::Ref<eng::GameObject> adbtn;
    eng::Ref<eng::Image> NosFiller;
    eng::Ref<eng::Text> nosvalue;
    float timetemp = 0, sizetemp = 0;
    bool OneShot = false;
    eng::Ref<eng::GameObject> boostAdbtn;
    int nosTextValue = 0;

    static constexpr float kDrainSeconds = 5;
    static constexpr float kRefillSeconds = 5;

    void nosPressed();
    void nosReleased();
    void Boost();
    void BoostAd();
    void BoostADDED();
    void NitroAdd();
    void NitroAfterAd();

    int charges() const;
    float meter() const;

protected:
    void onStart() override;
    void onDestroy() override;

private:
    eng::Sequence drain(float duration);
    eng::Sequence refill(float duration);
    void setFill(float v);
    void moveFieldOfView(float toward, float dt);
};
