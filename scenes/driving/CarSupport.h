#pragma once
// The drivable cars' support pieces: the car data and brake lights (CarAttributes), the intact
// and the wrecked body (CarBodiesHolder, switched when the car is wrecked and repaired), and
// the HUD's refuel bar (FuelFillWork) shown while the tank is refilled.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

class GameManager;
class UIManager_Pro;

namespace scenes::driving {

// `cars` is the menu's car list ("cars" of menu/cars.json), in the order of the player cars;
// a car without an entry gets the defaults. `hud` (may be null) holds the repair panel.
void addCarSupport(eng::World& world, GameManager& gm, UIManager_Pro* hud, const nlohmann::json& cars);

// The refuel bar on `canvas`, shown by the low-fuel panel's REFUEL button; returns it (inactive).
eng::GameObject* addRefuelBar(eng::World& world, UIManager_Pro& hud, eng::GameObject* canvas);

}  // namespace scenes::driving
