#pragma once
// Audio clips from the asset folder ("audio/coin.wav"): 16-bit PCM or 32-bit float WAV.
#include <string>

#include "engine/audio/audio.h"

namespace eng {
class World;

// A missing or unreadable file gives a silent one-second clip and one log line, never a crash.
ClipRef loadClip(const World& world, const std::string& resourcePath);
// Decodes WAV bytes; returns nullptr when they are not a WAV file we can read.
std::shared_ptr<AudioClip> decodeWav(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace eng
