#pragma once
// Data assets by resource path, relative to the asset root ("catalogs/WheelsData.json"), read
// through the World's AssetReader.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/files.h"

namespace eng {
class World;
namespace assets {

// The file of an asset in the asset folder (desktop tools; the game reads through the reader).
std::string pathOf(const World& world, const std::string& resourcePath);
// Logs and returns nullopt when the asset is missing.
std::optional<files::Bytes> loadBytes(const World& world, const std::string& resourcePath);
std::optional<std::string> loadText(const World& world, const std::string& resourcePath);
// Logs and returns nullopt when the asset is missing or not valid JSON.
std::optional<nlohmann::json> loadJson(const World& world, const std::string& resourcePath);
// The JSON reading of loadJson on text already read; logs and returns nullopt when invalid.
std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& resourcePath);

}  // namespace assets
}  // namespace eng
