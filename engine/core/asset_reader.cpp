/*
 * Turns a resource path into a relative one and looks it up below a single folder. Both read and
 * exists go through normalise first, so they accept the same paths.
 */
#include "engine/core/asset_reader.h"

#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace eng {

std::optional<std::string> AssetReader::normalise(const std::string& resourcePath) {
    std::string p = resourcePath;
    for (auto& c : p)
        if (c == '\\') c = '/';
    std::vector<std::string> parts;
    std::istringstream in(p);
    std::string part;
    while (std::getline(in, part, '/')) {
        // Dropping empty and "." parts removes leading and doubled slashes: "/a//./b" comes out as
        // "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            Log::warning("Asset path " + resourcePath + " leaves the asset folder; not read");
            return std::nullopt;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto& s : parts) out += (out.empty() ? "" : "/") + s;
    return out;
}

std::optional<files::Bytes> FolderAssetReader::read(const std::string& resourcePath) const {
    auto rel = normalise(resourcePath);
    // Paths such as "/" or "." normalise to empty text, which would name the folder itself.
    if (!rel || rel->empty()) return std::nullopt;
    return files::readFile(files::join(folder_, *rel));
}

bool FolderAssetReader::exists(const std::string& resourcePath) const {
    auto rel = normalise(resourcePath);
    return rel && !rel->empty() && files::exists(files::join(folder_, *rel));
}

}  // namespace eng
