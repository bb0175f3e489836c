#pragma once
// The templates instantiated from the resource folder: "DataSaver" and "SoundManager".
namespace eng {
class World;
}

namespace scenes {
void registerTemplates(eng::World& world);
}
