#pragma once
// The sound card: an SDL audio device fed by the Mixer. Without a device (a headless machine,
// CI) open() logs one line and the game runs silently.
#include <memory>

#include "engine/platform/mixer.h"

namespace eng {

class AudioDevice {
  public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Returns false (after one log line) when no device can be opened.
    bool open();
    bool isOpen() const;
    void close();
    // Hands the World's sources to the mixer (call once per frame).
    void update(const World& world);
    void setPaused(bool paused);
    Mixer& mixer() { return mixer_; }
    int sampleRate() const { return rate_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Mixer mixer_;
    int rate_ = 0;
};

}  // namespace eng
