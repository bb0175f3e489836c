#pragma once
// Reference holders for car pieces the scene wires together, and the car's sound switch.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class CarAudioSourcesManager : public eng::Component {
public:
    std::vector<eng::Ref<eng::AudioSource>> CarAudioSources;
    // Mutes (or unmutes) every other sound in the scene, e.g. while a video ad plays.
    void MuteUnmuteSounds(bool _isMute);

protected:
    // A full-screen ad or the store's review sends the game to the background: all quiet.
    void onApplicationPause(bool paused) override { MuteUnmuteSounds(paused); }
};

class CarSettingsElement : public eng::Component {
public:
    std::vector<eng::Ref<eng::RectTransform>> VariableElements;
};

class CarsHolder : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> cars;
};

class RimsHolder : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> Rims;
};

// Spins a wheel or a showcase turntable about its own x axis.
class WheelSpin : public eng::Component {
public:
    float SpinSpeed = 200;  // degrees per second

protected:
    void onUpdate() override;
};
