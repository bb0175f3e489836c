#pragma once
// Until the vehicle package is wired in, the link reads and writes this plain record, kept
// as a system of the World so each World starts clean.
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "game/vehicle/VehicleLink.h"

namespace vehiclelink {

struct StandInVehicle {
    eng::Ref<eng::GameObject> object;
    bool nitro = false;
    bool canControl = true;
    bool externalController = false;
    float speed = 0;
    int gear = 0;
    eng::Vec3 velocity;
    float maxSpeed = 0;
    int resets = 0;
    DriveCommand last;
    int writes = 0;
};

class StandIn : public eng::WorldSystem {
public:
    bool mobile = true;
    int kind = TouchArrows;
    BehaviourPreset preset = BehaviourPreset::Custom;
    float sensitivity = 3;
    float gravity = 5;
    float tilt = 1.5f;
    int quality = 0;
    int cameraSwitches = 0;
    bool hasCamera = false;
    StandInVehicle vehicle;

    static StandIn& of(eng::World& world);
};

}  // namespace vehiclelink
