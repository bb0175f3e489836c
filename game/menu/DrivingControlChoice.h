#pragma once
// The driving-control choice of the settings, handed to the vehicle settings of the run.
#include "engine/core/system.h"

namespace eng {
class World;
}

// The menu's numbering of the choices (also stored under "cnt" by the menu).
enum class MobileControllerKind : int { SteeringWheel = 0, TouchScreenButtons = 1, Gyro = 2 };

// Holds the chosen kind for the run, for the vehicle controls of the gameplay scene.
class DrivingControlChoice : public eng::WorldSystem {
public:
    MobileControllerKind kind = MobileControllerKind::TouchScreenButtons;
    static DrivingControlChoice& of(eng::World& world);
};

// Sets the vehicle settings' mobile controller kind for the rest of the run.
void setMobileControllerKind(eng::World& world, MobileControllerKind kind);
MobileControllerKind mobileControllerKind(eng::World& world);
