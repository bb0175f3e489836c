#pragma once
// Assets read through SDL's file streams. On Android SDL_RWFromFile opens a relative path in
// the package's own assets (through AAssetManager), so a phone build reads the APK with this
// reader and an empty root; on a desktop the root is the asset folder.
#include <string>

#include "engine/core/asset_reader.h"

namespace eng {

class SdlAssetReader : public AssetReader {
  public:
    explicit SdlAssetReader(std::string root) : root_(std::move(root)) {}
    std::optional<files::Bytes> read(const std::string& resourcePath) const override;
    bool exists(const std::string& resourcePath) const override;
    std::string describe() const override { return root_.empty() ? "the package's assets" : root_; }

  private:
    std::optional<std::string> locate(const std::string& resourcePath) const;
    std::string root_;
};

}  // namespace eng
