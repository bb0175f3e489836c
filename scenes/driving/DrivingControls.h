#pragma once
// The HUD's driving controls, laid out for two thumbs on a landscape phone: steering on the
// left (arrows, wheel or joystick, by control mode), pedals, handbrake and nitro on the
// right, the gear next to the throttle, and a settings panel with three tabs. Call inside
// World::build with the HUD's canvas; the gameplay HUD keeps the returned handles.
#include "engine/core/game_object.h"
#include "engine/ui/controls.h"

class TouchDriveButtons;
class nosController;
class PedalButton;
class TouchSteeringWheel;
class TouchJoystick;
class GearDisplay;
class PointerRelay;

namespace scenes::driving {

struct DrivingControls {
    eng::GameObject* root = nullptr;
    TouchDriveButtons* buttons = nullptr;
    nosController* nitro = nullptr;
    PedalButton* gas = nullptr;
    PedalButton* brake = nullptr;
    PedalButton* left = nullptr;
    PedalButton* right = nullptr;
    PedalButton* handbrake = nullptr;
    PedalButton* nos = nullptr;
    PedalButton* nosWheel = nullptr;
    TouchSteeringWheel* wheel = nullptr;
    TouchJoystick* joystick = nullptr;
    eng::Image* nitroMeter = nullptr;
    eng::Button* nitroAd = nullptr;  // rewarded video for nitro charges
    eng::GameObject* windEffect = nullptr;
    GearDisplay* gear = nullptr;
    PointerRelay* horn = nullptr;
    eng::Button* settingsButton = nullptr;
    eng::Button* cameraButton = nullptr;
    eng::GameObject* settingsPanel = nullptr;
    // The pages of the settings tabs; the HUD adds its own sliders to the sound and music pages.
    eng::GameObject* soundPage = nullptr;
    eng::GameObject* musicPage = nullptr;
    eng::GameObject* controlPage = nullptr;
};

DrivingControls buildDrivingControls(eng::World& world, eng::GameObject* canvas);

// The handles of controls already in a scene (the HUD keeps only the driving buttons).
DrivingControls controlsOf(TouchDriveButtons& buttons);

// The camera picture of the view buttons (driving and walking), drawn into the button.
void drawCameraIcon(eng::World& world, eng::GameObject* button);

// Where a finger should go to press a control (the centre of its rectangle), for bots and tests.
eng::Vec2 screenPointOf(const eng::GameObject& control, eng::Vec2 screenSize);

}  // namespace scenes::driving
