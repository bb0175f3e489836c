#pragma once
// An animator's parameters: named bools and triggers that scene animations react to.
// Headless it only keeps the values; the renderer may play clips from them.
#include <map>
#include <string>

#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
public:
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void setTrigger(const std::string& name) { ++triggers_[name]; }
    int triggerCount(const std::string& name) const {
        auto it = triggers_.find(name);
        return it == triggers_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
};

}  // namespace eng
