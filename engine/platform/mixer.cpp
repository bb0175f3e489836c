/*
 * Turns the world's audio sources into mixed float samples. collectVoices lists what should sound,
 * sync matches that list by id against the running voices, and mix resamples and adds those voices
 * into an output buffer. The voice list is shared between threads: sync replaces it and mix
 * advances its positions, both under the mutex. A voice missing from the next list stops.
 */
#include "engine/platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace eng {

void Mixer::sync(const std::vector<VoiceRequest>& wanted) {
    std::lock_guard lock(mutex_);
    std::vector<Voice> next;
    next.reserve(wanted.size());
    for (auto& w : wanted) {
        // mix dereferences the clip without a check, so requests without samples must not get into
        // the list.
        if (!w.clip || w.clip->samples.empty()) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.request.id == w.id; });
        if (it != voices_.end()) {
            if (it->finished) {
                // Dropping it instead would make the next sync see an unknown id and play the
                // sound again from the start.
                next.push_back(*it);  // stays silent until the model lets it go
                continue;
            }
            // The copy keeps the playback position and original clip; only the settings below
            // follow the request, and its startPosition is ignored.
            Voice v = *it;
            v.request.volume = w.volume;
            v.request.pitch = w.pitch;
            v.request.loop = w.loop;
            v.request.paused = w.paused;
            next.push_back(v);
        } else {
            Voice v;
            v.request = w;
            // Positions count clip frames, not seconds: starting 0.5 s into a 22050 Hz clip gives
            // 11025.
            v.position = std::max(0.0, w.startPosition) * w.clip->sampleRate;
            next.push_back(v);
        }
    }
    voices_ = std::move(next);
}

void Mixer::mix(float* out, int frames, int channels, int sampleRate) {
    // Cleared first because voices are added on top, and skipped ones must leave silence.
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        const AudioClip& clip = *v.request.clip;
        if (v.finished || v.request.paused || sampleRate <= 0) continue;
        const int cc = clip.channels;
        const auto clipFrames = static_cast<double>(clip.samples.size() / static_cast<size_t>(cc));
        if (clipFrames < 1) {
            v.finished = true;
            continue;
        }
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5. The lower bound keeps zero or negative pitch moving forward.
        const double step =
            static_cast<double>(clip.sampleRate) / sampleRate * std::max(0.01f, v.request.pitch);
        const float vol = v.request.volume;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= clipFrames) {
                if (!v.request.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot so loops stay in time: 100.3 in a 100-frame clip resumes at
                // 0.3.
                v.position = std::fmod(v.position, clipFrames);
            }
            auto i0 = static_cast<size_t>(v.position);
            // The last frame blends into the first when looping and into itself otherwise, so no
            // read passes the end.
            size_t i1 = i0 + 1 < static_cast<size_t>(clipFrames) ? i0 + 1 : (v.request.loop ? 0 : i0);
            auto t = static_cast<float>(v.position - static_cast<double>(i0));
            for (int c = 0; c < channels; ++c) {
                // Output channels beyond the clip's last reuse that last one, so a mono clip plays
                // on both stereo sides.
                int src = std::min(c, cc - 1);
                float a = clip.samples[i0 * cc + src], b = clip.samples[i1 * cc + src];
                out[static_cast<size_t>(f) * channels + c] += (a + (b - a) * t) * vol;
            }
            v.position += step;
        }
    }
    // Soft limit: many layered sounds saturate gently instead of wrapping.
    for (size_t i = 0, n = static_cast<size_t>(frames) * channels; i < n; ++i) {
        float x = out[i];
        out[i] = x > 1 || x < -1 ? std::tanh(x) : x;
    }
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return !v.finished && !v.request.paused; }));
}

std::vector<VoiceRequest> collectVoices(const World& world) {
    std::vector<VoiceRequest> out;
    float listener = clamp01(world.listenerVolume);
    for (auto* s : world.findObjectsOfType<AudioSource>(true)) {
        bool audible = s->isActiveAndEnabled();
        // A muted source is silent but its position runs on; an inactive one is also paused below,
        // so it can resume where it was.
        float vol = (s->mute || !audible) ? 0.0f : clamp01(s->volume) * listener;
        auto base = s->instanceId() << 20;
        if (s->playing() && s->clip) {
            // The lowest id bit separates the main sound (0) from one-shots (1). Instance 3 with
            // generation 2 gives 6291460, and its one-shot 2 gives 6291461. A changed generation
            // makes a new id, which sync starts as a new voice.
            out.push_back({(base | (s->playGeneration() & 0xFFFF)) << 1, s->clip, s->position(), vol,
                           s->pitch, s->loop, s->paused() || !audible});
        }
        for (auto& shot : s->oneShots())
            out.push_back({((base | (shot.id & 0xFFFFF)) << 1) | 1, shot.clip, shot.position,
                           vol * shot.volumeScale, s->pitch, false, !audible});
    }
    return out;
}

}  // namespace eng
