/*
 * Opens an SDL playback device whose callback pulls samples from the mixer on SDL's audio thread.
 * The game thread calls open once, then update passes the current voices to the mixer, which both
 * threads share. A failed open leaves the device id at 0, and update and setPaused then do
 * nothing.
 */
#include "engine/platform/audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    int channels = 2;
    bool reported = false;  // the missing device is logged once
};

namespace {
// Without sound hardware or a sound server, asking the drivers only fills the terminal with
// their complaints; say it once ourselves instead. An explicit SDL_AUDIODRIVER is always tried.
bool soundOutputLikely() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;
    if (files::exists("/dev/snd") || std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        return files::exists(std::string(run) + "/pulse/native") ||
               files::exists(std::string(run) + "/pipewire-0");
    return false;
}
}  // namespace

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() {
    // Closing here ends the callback before the mixer and Impl it reads are destroyed.
    close();
}

bool AudioDevice::open() {
    if (impl_->device) return true;
    auto missing = [this](const std::string& why) {
        // Every failed attempt returns false through here, but only the first one logs.
        if (!impl_->reported) Log::info("No audio device (" + why + "); the game runs silently");
        impl_->reported = true;
        return false;
    };
    if (!soundOutputLikely()) return missing("no sound hardware or sound server found");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return missing(SDL_GetError());
    impl_->subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.userdata = this;
    want.callback = [](void* user, Uint8* stream, int len) {
        auto* self = static_cast<AudioDevice*>(user);
        int ch = self->impl_->channels;
        // len counts bytes: 8192 bytes of stereo float are 8192 / 4 / 2 = 1024 frames.
        int frames = len / static_cast<int>(sizeof(float)) / ch;
        self->mixer_.mix(reinterpret_cast<float*>(stream), frames, ch, self->rate_);
    };
    // Only the frequency may differ from the request; SDL converts the sample format and channel
    // count itself.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!impl_->device) {
        // Copied first, because shutting the subsystem down may change SDL's error text.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->subsystem = false;
        return missing(why);
    }
    // SDL opens the device paused, so the rate and channel count are in place before the unpause
    // below lets the callback read them.
    rate_ = have.freq;
    impl_->channels = have.channels;
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

bool AudioDevice::isOpen() const {
    return impl_->device != 0;
}

void AudioDevice::close() {
    // The device goes before its subsystem, and clearing both fields makes a second close
    // harmless.
    if (impl_->device) SDL_CloseAudioDevice(impl_->device);
    impl_->device = 0;
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
}

void AudioDevice::update(const World& world) {
    if (impl_->device) mixer_.sync(collectVoices(world));
}

void AudioDevice::setPaused(bool paused) {
    if (impl_->device) SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
}

}  // namespace eng
