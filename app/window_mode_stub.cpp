/*
 * Lets a build without a window link: windowed runs print a message and end with exit code 2.
 */
#include <cstdio>

#include "app/window_mode.h"
#include "engine/core/asset_reader.h"

int runWindowMode(eng::World&, const AppOptions&) {
    std::fprintf(stderr, "This build has no window support; run with --headless.\n");
    return 2;
}

std::string phoneDataFolder() {
    return {};
}

std::unique_ptr<eng::AssetReader> phoneAssetReader(const std::string&) {
    return nullptr;
}
