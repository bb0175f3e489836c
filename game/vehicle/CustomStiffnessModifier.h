#pragma once
// Tyre stiffness targets for a wheel. It keeps copies of the wheel's friction curves taken on
// its first frame; nothing changes the wheel yet (the transition is authored data for later).
#include "engine/core/component.h"

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

// A wheel that exposes its friction curves (our cars simulate their wheels inside the vehicle
// controller, so scene objects carry this only where a wheel is modelled on its own).
class WheelFriction : public eng::Component {
public:
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
};

class CustomStiffnessModifier : public eng::Component {
public:
    float EndForwardStiffness = 0;
    float EndSideStiffness = 0;
    float TransitionsSpeed = 0;
    bool StartTransition = false;

    const WheelFrictionCurve& initialForwardCurve() const { return InitialForwardCurve; }
    const WheelFrictionCurve& initialSideCurve() const { return InitialSideCurve; }
    bool hasWheel() const { return wheel_ != nullptr; }

protected:
    void onStart() override;

private:
    WheelFrictionCurve InitialForwardCurve, InitialSideCurve, ModifiedForwardCurve, ModifiedSideCurve;
    eng::Ref<WheelFriction> wheel_;
};
