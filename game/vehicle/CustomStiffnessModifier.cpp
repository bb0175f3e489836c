/*
 * Copies the wheel's friction curves once at start; without a WheelFriction on the object the
 * curves keep their defaults.
 */
#include "game/vehicle/CustomStiffnessModifier.h"

void CustomStiffnessModifier::onStart() {
    auto* w = getComponent<WheelFriction>();
    wheel_ = w;
    if (!w) return;
    InitialForwardCurve = ModifiedForwardCurve = w->forwardFriction;
    InitialSideCurve = ModifiedSideCurve = w->sidewaysFriction;
}
