/*
 * Finds, reads and probes asset files through SDL streams. Both public calls first turn the
 * resource path into a file path with locate, which gives nothing when normalise rejects the path
 * or leaves it empty. A file that does not open gives an empty result without a log line, while
 * one that is too large or ends early is logged as well.
 */
#include "engine/platform/sdl_assets.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

std::optional<std::string> SdlAssetReader::locate(const std::string& resourcePath) const {
    auto rel = normalise(resourcePath);
    if (!rel || rel->empty()) return std::nullopt;
    return root_.empty() ? *rel : files::join(root_, *rel);
}

std::optional<files::Bytes> SdlAssetReader::read(const std::string& resourcePath) const {
    auto path = locate(resourcePath);
    if (!path) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    // The same bound as every other read of the game.
    if (size < 0 || static_cast<uint64_t>(size) > files::kMaxReadBytes) {
        Log::warning("Asset " + resourcePath + " cannot be read: " +
                     (size < 0 ? std::string(SDL_GetError()) : std::string("too large")));
        SDL_RWclose(rw);
        return std::nullopt;
    }
    files::Bytes bytes(static_cast<size_t>(size));
    // An empty file is a valid asset: the read is skipped because there is no buffer to fill, and
    // 0 bytes got equals 0 expected.
    size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    if (got != bytes.size()) {
        Log::warning("Asset " + resourcePath + " was cut short while reading");
        return std::nullopt;
    }
    return bytes;
}

bool SdlAssetReader::exists(const std::string& resourcePath) const {
    auto path = locate(resourcePath);
    if (!path) return false;
    SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

}  // namespace eng
