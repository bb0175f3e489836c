#pragma once
// The game's scene list and templates: build index, name and the code that assembles each.
namespace eng {
class World;
}

namespace scenes {
void registerAll(eng::World& world);
}
