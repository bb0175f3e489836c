#include "scenes/scene_list.h"

#include "engine/core/world.h"

namespace scenes {
void registerAll(eng::World&, const std::vector<std::string>&) {}
}  // namespace scenes
