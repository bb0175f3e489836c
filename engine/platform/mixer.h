#pragma once
// The software mixer behind the sound card. Each frame the main thread hands it the voices the
// audio model wants playing (the main clip and the one-shots of every source, with their
// volume after mute and the listener volume); the audio thread mixes them. A voice keeps its
// own play position between hand-overs so playback stays smooth; it starts where the model
// says when it first appears, and ends when the model drops it or its clip runs out.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

class World;

struct VoiceRequest {
    uint64_t id = 0;  // stable while the same sound keeps playing
    ClipRef clip;
    double startPosition = 0;  // seconds into the clip when the voice first appears
    float volume = 1;          // after mute and the listener volume
    float pitch = 1;
    bool loop = false;
    bool paused = false;
};

class Mixer {
  public:
    // Main thread: the voices that should sound now.
    void sync(const std::vector<VoiceRequest>& voices);
    // Audio thread: adds every voice into `out` (interleaved, `channels` per frame) after
    // clearing it, advancing positions. Mono clips go to every channel.
    void mix(float* out, int frames, int channels, int sampleRate);
    int activeVoices() const;

  private:
    struct Voice {
        VoiceRequest request;
        double position = 0;  // in clip frames
        bool finished = false;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

// The voices of a World's audio sources, as the mixer wants them.
std::vector<VoiceRequest> collectVoices(const World& world);

}  // namespace eng
