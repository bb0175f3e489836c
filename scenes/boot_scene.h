#pragma once
namespace eng {
class World;
}

namespace scenes {
// "Boot": the loading indicator, InitializeGame and the ad handler object.
void buildBootScene(eng::World& world);
// Stand-ins until the privacy question, the menu and gameplay are built.
void buildPrivacyPlaceholder(eng::World& world);
void buildGarageHubPlaceholder(eng::World& world);
void buildGamePlayPlaceholder(eng::World& world);
}  // namespace scenes
