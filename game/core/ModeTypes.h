#pragma once
// The game mode chosen in the menu for the next gameplay scene.
#include <string>

enum class ModeTypes : int { OpenWorld = 0, CheckPoint = 1, PickDrop = 2, Parking = 3, Drift = 4 };

constexpr int kModeTypesCount = 5;

const char* modeName(ModeTypes mode);
