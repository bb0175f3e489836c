#pragma once
// Where the game's data files come from, by resource path relative to the asset root
// ("gameplay/levels.json"). On a desktop a folder stands behind it; on a phone the package's
// own asset store can (Android's AAssetManager, see docs/android.md). Every asset the game
// reads goes through the World's reader; nothing is written through it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/files.h"

namespace eng {

class AssetReader {
  public:
    virtual ~AssetReader() = default;
    // The bytes of the asset; nullopt when it does not exist or cannot be read.
    virtual std::optional<files::Bytes> read(const std::string& resourcePath) const = 0;
    virtual bool exists(const std::string& resourcePath) const = 0;
    // Where the assets come from, for log lines.
    virtual std::string describe() const = 0;

    // A resource path as the readers take it: leading slashes dropped, "\" read as "/";
    // nullopt (with a log line) for one that climbs out of the asset root with "..".
    static std::optional<std::string> normalise(const std::string& resourcePath);
};

// The assets in a folder of the file system.
class FolderAssetReader : public AssetReader {
  public:
    explicit FolderAssetReader(std::string folder) : folder_(std::move(folder)) {}
    std::optional<files::Bytes> read(const std::string& resourcePath) const override;
    bool exists(const std::string& resourcePath) const override;
    std::string describe() const override { return folder_; }
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace eng
