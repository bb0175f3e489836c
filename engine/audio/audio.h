#pragma once
// The audio model: clips, sources on objects, the listener volume (World::listenerVolume).
// Playback positions advance with real time, so "is it playing" is known headless; the
// desktop runtime mixes the same sources into the sound card.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system.h"

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1; may be empty headless
    float lengthSeconds = 0;

    static std::shared_ptr<AudioClip> silent(std::string name, float seconds);
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples);
};
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    void pause() { paused_ = true; }
    void unPause() { paused_ = false; }
    // Layered over whatever plays; never stops other sounds.
    void playOneShot(ClipRef oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    float time() const { return static_cast<float>(position_); }

    struct Voice {
        ClipRef clip;
        double position = 0;
        float volumeScale = 1;
        uint64_t id = 0;  // tells layered copies of the same clip apart
    };
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    double position() const { return position_; }
    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    uint64_t playGeneration() const { return generation_; }  // changes on every play()

    // Moves playback on by dt seconds of real time.
    void advance(double dt);

protected:
    void onCreate() override;
    void onEnable() override;
    // A disabled or deactivated source falls silent, as a muted speaker would.
    void onDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    uint64_t generation_ = 0;
    std::vector<Voice> oneShots_;
    uint64_t nextShotId_ = 1;
};

// Knows every active source and advances them once per frame; the mixer reads the same list.
class AudioSystem : public WorldSystem {
public:
    void afterLateUpdate(World& world) override;
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void add(AudioSource* s);
    void remove(AudioSource* s);

private:
    std::vector<AudioSource*> sources_;
};

}  // namespace eng
