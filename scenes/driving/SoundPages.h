#pragma once
// The driving settings' Sound and Music tabs: sliders for the effect level, the music level
// and the master volume, kept in step with the pause menu's settings.
#include "scenes/driving/DrivingControls.h"

class UIManager_Pro;

namespace scenes::driving {

struct SoundPages {
    eng::Slider* effects = nullptr;
    eng::Slider* music = nullptr;
    eng::Slider* master = nullptr;
};

SoundPages addSoundPages(eng::World& world, DrivingControls& controls, UIManager_Pro& hud);

}  // namespace scenes::driving
