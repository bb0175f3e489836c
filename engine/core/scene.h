#pragma once
// Scenes and templates are code that assembles objects from data. A scene has a name and a
// build index (its place in the list); a template has a resource path ("DataSaver").
#include <functional>
#include <string>
#include <vector>

namespace eng {

class World;
class GameObject;

using SceneBuilder = std::function<void(World&)>;
using TemplateBuilder = std::function<GameObject*(World&)>;

class SceneRegistry {
public:
    // Returns the build index of the added scene.
    int add(std::string name, SceneBuilder build);
    int indexOf(const std::string& name) const;  // -1 when unknown
    const std::string* nameAt(int index) const;
    const SceneBuilder* builder(int index) const;
    int count() const { return static_cast<int>(scenes_.size()); }

private:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<Entry> scenes_;
};

class TemplateRegistry {
public:
    void add(std::string path, TemplateBuilder build);
    const TemplateBuilder* find(const std::string& path) const;

private:
    std::vector<std::pair<std::string, TemplateBuilder>> templates_;
};

}  // namespace eng
