/*
 * Keeps the playback clocks of sound sources. Enabled sources register with AudioSystem, which
 * advances them after the late update; advance() moves the main clip and the layered one-shots and
 * drops the shots that have ended. Disabling a source unregisters it and clears its playback, so
 * enabling it again does not resume the sound.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->lengthSeconds = seconds;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sampleRate = sampleRate;
    c->channels = std::max(1, channels);
    c->samples = std::move(samples);
    // 88200 interleaved samples in 2 channels at 44100 Hz last 1 second. Both divisors are held at
    // 1 or more.
    c->lengthSeconds = static_cast<float>(c->samples.size()) / static_cast<float>(c->channels) /
                       static_cast<float>(std::max(1, sampleRate));
    return c;
}

void AudioSource::onCreate() {
    if (playOnAwake && clip) play();
}

void AudioSource::onEnable() {
    if (auto* sys = world().system<AudioSystem>()) sys->add(this);
}

void AudioSource::onDisable() {
    if (auto* sys = world().system<AudioSystem>()) sys->remove(this);
    stop();
}

void AudioSource::play() {
    playing_ = clip != nullptr;
    paused_ = false;
    position_ = 0;
    // One-shots carry on through a play(); only stop() clears them early.
    ++generation_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::playOneShot(ClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back({std::move(oneShot), 0, volumeScale, nextShotId_++});
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::advance(double dt) {
    // A pause also freezes the one-shots, yet isPlaying() stays true while some remain.
    if (paused_) return;
    if (playing_ && clip) {
        position_ += dt * pitch;
        if (position_ >= clip->lengthSeconds) {
            // Subtracting the length keeps the overshoot: a 2 s clip that reaches 2.1 continues at
            // 0.1. A clip of zero length must take the other branch, as the subtraction would
            // never end.
            if (loop && clip->lengthSeconds > 0) {
                while (position_ >= clip->lengthSeconds) position_ -= clip->lengthSeconds;
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (auto& v : oneShots_) v.position += dt * pitch;
    std::erase_if(oneShots_, [](const Voice& v) { return !v.clip || v.position >= v.clip->lengthSeconds; });
}

void AudioSystem::add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::afterLateUpdate(World& world) {
    double dt = world.time().unscaledDeltaTime();
    for (auto* s : std::vector(sources_)) s->advance(dt);
}

}  // namespace eng
