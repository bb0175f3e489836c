/*
 * Keeps two lists of builder functions, scenes found by position or name and templates found by
 * path. Lookups are linear and return pointers into the vectors, so a later add can invalidate
 * them; World copies a builder before running it.
 */
#include "engine/core/scene.h"

namespace eng {

int SceneRegistry::add(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return count() - 1;
}

// Duplicate names are accepted by add(), and the earliest entry wins here.
int SceneRegistry::indexOf(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (scenes_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

const std::string* SceneRegistry::nameAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &scenes_[static_cast<size_t>(index)].name;
}

const SceneBuilder* SceneRegistry::builder(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &scenes_[static_cast<size_t>(index)].build;
}

void TemplateRegistry::add(std::string path, TemplateBuilder build) {
    // A path registered again keeps its place and takes the newer builder.
    for (auto& [p, b] : templates_)
        if (p == path) {
            b = std::move(build);
            return;
        }
    templates_.emplace_back(std::move(path), std::move(build));
}

const TemplateBuilder* TemplateRegistry::find(const std::string& path) const {
    for (auto& [p, b] : templates_)
        if (p == path) return &b;
    return nullptr;
}

}  // namespace eng
