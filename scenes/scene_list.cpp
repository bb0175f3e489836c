#include "scenes/scene_list.h"

#include "engine/core/world.h"

namespace scenes {
void registerAll(eng::World&) {}
}  // namespace scenes
