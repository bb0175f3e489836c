#include "engine/platform/audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace eng {

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    int channels = 2;
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    if (impl_->device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("No audio device (") + SDL_GetError() + "); the game runs silently");
        return false;
    }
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
        int frames = len / static_cast<int>(sizeof(float)) / ch;
        self->mixer_.mix(reinterpret_cast<float*>(stream), frames, ch, self->rate_);
    };
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!impl_->device) {
        Log::info(std::string("No audio device (") + SDL_GetError() + "); the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->subsystem = false;
        return false;
    }
    rate_ = have.freq;
    impl_->channels = have.channels;
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

bool AudioDevice::isOpen() const { return impl_->device != 0; }

void AudioDevice::close() {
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
