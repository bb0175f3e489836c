#pragma once
// "Sandbox": the test city to drive and walk in with the keyboard (sidestreet --sandbox).
namespace eng {
class World;
}

namespace scenes {
void buildSandboxScene(eng::World& world);
}
