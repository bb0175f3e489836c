#pragma once
// The windowed game: implemented in window_mode.cpp on the desktop platform layer; builds
// without the platform layer fall back to a stub that explains how to run headless.
#include <memory>
#include <string>

#include "app/options.h"

namespace eng {
class World;
class AssetReader;
}  // namespace eng

int runWindowMode(eng::World& world, const AppOptions& options);
// The data folder a phone build uses when neither --data nor SIDESTREET_DATA_DIR names one: the
// platform's preference folder for the app (empty without a platform layer).
std::string phoneDataFolder();
// The reader a phone build takes its assets through: SDL's file streams (the package's assets
// on Android, `folder` elsewhere); null without a platform layer.
std::unique_ptr<eng::AssetReader> phoneAssetReader(const std::string& folder);
