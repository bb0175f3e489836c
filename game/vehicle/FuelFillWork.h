#pragma once
// The refuel progress bar: shown while the tank fills, it runs the game at normal speed and
// fills in five seconds of game time.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class FuelFillWork : public eng::Component {
public:
    eng::Ref<eng::Image> Filler;
    bool fill = false;

protected:
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};
