#pragma once
// Data assets by resource path, relative to the asset folder ("catalogs/WheelsData.json").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {
class World;
namespace assets {

std::string pathOf(const World& world, const std::string& resourcePath);
std::optional<std::string> loadText(const World& world, const std::string& resourcePath);
// Logs and returns nullopt when the asset is missing or not valid JSON.
std::optional<nlohmann::json> loadJson(const World& world, const std::string& resourcePath);
// The JSON reading of loadJson on text already read; logs and returns nullopt when invalid.
std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& resourcePath);

}  // namespace assets
}  // namespace eng
