/*
 * Loads assets in layers: loadJson calls loadText, which calls loadBytes, which asks the World's
 * reader. Each layer hands nullopt up without logging again, so a missing asset is reported in
 * loadBytes and bad JSON in parseJson.
 */
#include "engine/core/assets.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng::assets {

std::string pathOf(const World& world, const std::string& resourcePath) {
    // Leading slashes go so that join does not double them.
    std::string rel = resourcePath;
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    return files::join(world.assetsPath(), rel);
}

std::optional<files::Bytes> loadBytes(const World& world, const std::string& resourcePath) {
    auto bytes = world.assetReader().read(resourcePath);
    if (!bytes) Log::error("Missing asset " + resourcePath);
    return bytes;
}

std::optional<std::string> loadText(const World& world, const std::string& resourcePath) {
    auto bytes = loadBytes(world, resourcePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> loadJson(const World& world, const std::string& resourcePath) {
    auto text = loadText(world, resourcePath);
    if (!text) return std::nullopt;
    return parseJson(*text, resourcePath);
}

std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& resourcePath) {
    try {
        // parse throws on malformed text; catching it here turns the failure into nullopt, so
        // callers need no try block.
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::error("Asset " + resourcePath + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace eng::assets
