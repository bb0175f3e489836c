#pragma once
// In a drift level scene: keeps the level chosen in the picker and removes the others.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class levelmanagerb : public eng::Component {
public:
    static levelmanagerb* instance;

    // One object per level (at least 10), index = level index.
    std::vector<eng::Ref<eng::GameObject>> levels;
    eng::Ref<eng::GameObject> Particle3d;

    void ActivateLevel();

protected:
    void onCreate() override;
    void onDestroy() override;
};
