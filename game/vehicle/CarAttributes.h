#pragma once
// Per-car data (price, health, suspension ranges, HUD colour) and the brake lights.
#include <string>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"

class CarAttributes : public eng::Component {
public:
    int CoinsPrice = 0;
    int HealthPoints = 0;
    int DummyHealthPoints = 0;
    int DummyMaxSpeed = 0;
    bool CanPurchaseWithShare = false;
    bool UnlockedByDefault = false;
    eng::Color HUDColor{255, 255, 255, 255};
    bool CanCustomizeColor = false;
    std::string BodyMaterial;
    std::string BodyDestroyedMaterial;
    eng::Ref<eng::GameObject> BodyRenderer;
    eng::Ref<eng::GameObject> DestroyedBodyRenderer;
    float MinSuspensionValue = 0.01f;
    float MaxSuspensionValue = 0.5f;
    float DefaultSuspensionValue = 0.14f;
    float MinCamberValue = 3;
    float MaxCamberValue = 6;
    eng::Ref<eng::GameObject> BrakeFlare;

    void BrakeOn();
    void BrakeOff();

protected:
    void onEnable() override { BrakeOff(); }
};

// The intact and the damaged body of a car; the last car to start is the one switched.
class CarBodiesHolder : public eng::Component {
public:
    static CarBodiesHolder* instance;
    eng::Ref<eng::GameObject> NormalBody;
    eng::Ref<eng::GameObject> DamagedBody;
    std::vector<eng::Ref<eng::GameObject>> Wheels;
    eng::Ref<eng::GameObject> CarExitChecker;

    void SwitchFromDamagedToNormal();
    void SwitchFromNormalToDamaged();

protected:
    void onStart() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
