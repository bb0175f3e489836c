#include "game/audio/CarSoundClips.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace carsounds {

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// A small deterministic noise source, so every run sounds the same.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

eng::ClipRef make(const char* name, std::vector<float> s) {
    return eng::AudioClip::fromSamples(name, kRate, 1, std::move(s));
}

// 400 samples per period of the fundamental (44100 / 400 = 110.25 Hz); the firing pulse
// repeats every second period, so a loop of whole 800-sample blocks joins without a click.
eng::ClipRef engineLoop() {
    constexpr int kPeriod = 400, kBlocks = 28;
    std::vector<float> s(static_cast<size_t>(kPeriod) * 2 * kBlocks);
    for (size_t i = 0; i < s.size(); ++i) {
        const float ph = kTwoPi * static_cast<float>(i % kPeriod) / kPeriod;
        const float ph2 = kTwoPi * static_cast<float>(i % (2 * kPeriod)) / (2 * kPeriod);
        float v = 0.55f * std::sin(ph) + 0.25f * std::sin(2 * ph + 0.3f) + 0.14f * std::sin(3 * ph + 1.1f) +
                  0.08f * std::sin(5 * ph + 0.7f);
        v *= 0.8f + 0.2f * std::sin(ph2);  // the uneven beat of the cylinders
        s[i] = 0.6f * v;
    }
    return make("EngineLoop", std::move(s));
}

// A screech: two close tones near 900 Hz beating against each other, with some hiss.
eng::ClipRef squealLoop() {
    const int n = kRate / 2;  // 0.5 s; both tones make whole cycles in it
    std::vector<float> s(n);
    Noise noise;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.45f * std::sin(kTwoPi * 880 * t) + 0.35f * std::sin(kTwoPi * 934 * t) +
                  0.12f * std::sin(kTwoPi * 1760 * t);
        s[i] = 0.5f * v + 0.08f * noise.next();
    }
    return make("TyreSqueal", std::move(s));
}

// A rush of air: low-passed noise that swells within each half second.
eng::ClipRef nitroLoop() {
    const int n = kRate;  // 1 s
    std::vector<float> s(n);
    Noise noise;
    float lp = 0;
    for (int i = 0; i < n; ++i) {
        lp += 0.18f * (noise.next() - lp);
        const float swell = 0.75f + 0.25f * std::sin(kTwoPi * 2.0f * static_cast<float>(i) / kRate);
        s[i] = 0.9f * lp * swell;
    }
    // Fade the last few milliseconds into the first sample so the loop joins smoothly.
    const int fade = 441;
    for (int i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / fade;
        s[n - fade + i] = s[n - fade + i] * (1 - k) + s[i] * k;
    }
    return make("NitroRush", std::move(s));
}

// Two detuned square-ish tones, as a car horn.
eng::ClipRef hornLoop() {
    const int n = kRate / 2;
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        auto sq = [](float x) { return std::tanh(4 * std::sin(x)); };
        s[i] = 0.28f * sq(kTwoPi * 400 * t) + 0.24f * sq(kTwoPi * 500 * t);
    }
    return make("Horn", std::move(s));
}

// A crunch: a low thump under a burst of noise that dies away.
eng::ClipRef hitShot() {
    const int n = kRate * 35 / 100;
    std::vector<float> s(n);
    Noise noise;
    float lp = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        lp += 0.35f * (noise.next() - lp);
        const float thump = std::sin(kTwoPi * (70 - 60 * t) * t) * std::exp(-t * 14);
        s[i] = 0.7f * thump + 0.8f * lp * std::exp(-t * 11);
    }
    return make("Hit", std::move(s));
}

// A gear change: a short mechanical clunk.
eng::ClipRef gearShot() {
    const int n = kRate / 8;
    std::vector<float> s(n);
    Noise noise;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::exp(-t * 45);
        s[i] = env * (0.5f * std::sin(kTwoPi * 180 * t) + 0.35f * noise.next());
    }
    return make("GearChange", std::move(s));
}

}  // namespace

const Clips& clips() {
    static const Clips c{engineLoop(), squealLoop(), nitroLoop(), hornLoop(), hitShot(), gearShot()};
    return c;
}

}  // namespace carsounds
