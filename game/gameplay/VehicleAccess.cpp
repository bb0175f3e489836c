#include "game/gameplay/VehicleAccess.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

// Until the vehicle package is linked in, cars report no controller and the calls do nothing.
namespace vehicle_access {

bool fuel(eng::GameObject&, Fuel&) { return false; }
void setFuelConsumption(eng::GameObject&, bool) {}
int currentGear(eng::GameObject&) { return 0; }
eng::GameObject* activePlayerVehicle(eng::World&) { return nullptr; }
void useMobileControl(eng::World&) {}
void setMobileControllerKind(eng::World&, MobileControllerKind) {}
void zeroMotorTorque(eng::GameObject&) {}
bool hasVehicleController(eng::GameObject&) { return false; }

}  // namespace vehicle_access
