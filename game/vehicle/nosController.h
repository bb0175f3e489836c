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
    static constexpr float kChargeSeconds = 5;      // the longest a held charge boosts
    static constexpr float kViewReturnSeconds = 1;  // after a boost the view eases back this fast
    // The rewarded video for nitro: with no charges left it sets the count, else it adds to it.
    void watchAdForNitro();
    // True while the charge control holds a stored charge (its boost counts only then).
    bool chargeRunning() const { return chargeRunning_; }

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
    void onUpdate() override;
    void onDestroy() override;

  private:
    eng::Sequence drain(float duration);
    eng::Sequence refill(float duration);
    void setFill(float v);
    void moveFieldOfView(float toward, float dt);
    eng::Sequence restoreView();
    void spendCharge();
    bool chargeRunning_ = false;
    float chargeHeld_ = 0;
    bool haveBaseView_ = false;
    float baseView_ = 0;
};
