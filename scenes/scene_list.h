#pragma once
// The game's scene list and templates: build index, name and the code that assembles each.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace scenes {

// Headless runs start here: the privacy question needs a player.
inline constexpr const char* kHeadlessStartScene = "Boot";

// `settings` are the app's --set KEY=VALUE overrides, for services that read them.
void registerAll(eng::World& world, const std::vector<std::string>& settings = {});

}  // namespace scenes
