#include <cstdio>

#include "app/window_mode.h"

int runWindowMode(eng::World&, const AppOptions&) {
    std::fprintf(stderr, "This build has no window support; run with --headless.\n");
    return 2;
}

std::string phoneDataFolder() {
    return {};
}
