#pragma once
// What a driven car leaves behind: tyre smoke in the car's smoke colour from every wheel that
// slides or spins, skid marks on the ground under sliding wheels, and sparks where the car
// hits something hard. Reads the wheels after the vehicle has placed them each frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/particles.h"
#include "engine/vehicle/vehicle_controller.h"

class TyreEffects : public eng::Component {
  public:
    eng::Ref<eng::VehicleController> car;
    std::vector<eng::Ref<eng::ParticleSystem>> smoke;  // one per wheel, in the wheel order
    eng::Ref<eng::ParticleSystem> sparks;
    eng::Ref<eng::SkidMarks> marks;  // shared by every car; found in the scene when not set
    float markSlip = 0.35f;          // wheel slip from which a wheel marks the ground
    float markWidth = 0.24f;
    float sparkSpeed = 4;  // impact speed (m/s) from which a hit throws sparks
    int trackBase = 0;     // this car's first track number in `marks`

  protected:
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const eng::Collision& collision) override;
};
