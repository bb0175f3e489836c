#pragma once
// "GamePlay": the city, the player (on foot and in the cars), the mission levels, the HUD and
// the controllers, from the data in assets/gameplay/ and the menu's car and character lists.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace gameplay_scene {
// `settings` (the app's --set values) may choose what a directly opened scene plays:
// "gameplay.mode=N" (0 open world, 1 checkpoint, 2 pick-up and drop), "gameplay.level=N",
// "gameplay.car=N". They apply only when the scene is the first one of the run; coming from
// the menu, the menu's choice counts.
void buildGamePlayScene(eng::World& world, const std::vector<std::string>& settings = {});
}  // namespace gameplay_scene
