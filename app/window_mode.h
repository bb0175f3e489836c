#pragma once
// The windowed game: implemented in window_mode.cpp on the desktop platform layer; builds
// without the platform layer fall back to a stub that explains how to run headless.
#include "app/options.h"

namespace eng {
class World;
}

int runWindowMode(eng::World& world, const AppOptions& options);
