#pragma once
// "GamePlay": the city, the player (on foot and in the cars), the mission levels, the HUD and
// the controllers, from the data in assets/gameplay/ and the menu's car and character lists.
namespace eng {
class World;
}

namespace gameplay_scene {
void buildGamePlayScene(eng::World& world);
}
