/*
 * Turns WAV bytes from the asset reader into float clips. Loading passes the bytes to the decoder,
 * which walks the RIFF chunks, remembers the format and converts the first data chunk it meets. A
 * null result from the decoder becomes a silent clip, so callers of the loader need no check for a
 * failed decode.
 */
#include "engine/audio/clip_loader.h"

#include <cstring>

#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
uint32_t u32(const uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting a value of 128 or more by 24 would
    // overflow a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::shared_ptr<AudioClip> decodeWav(const std::string& name, const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0, format = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = u32(&b[pos + 4]);
        size_t body = pos + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap; a
        // chunk that claims more bytes than remain rejects the file.
        if (size > b.size() - body) return nullptr;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            format = u16(&b[body]);
            channels = u16(&b[body + 2]);
            rate = static_cast<int>(u32(&b[body + 4]));
            bits = u16(&b[body + 14]);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // Both are still zero when data comes before the format chunk, so that order is
            // refused too.
            if (channels <= 0 || rate <= 0) return nullptr;
            std::vector<float> samples;
            // Format 1 is integer PCM and 3 is IEEE float. Dividing by 32768 maps -32768 to
            // exactly -1 and 32767 to just under 1; float samples are copied without clamping.
            if (format == 1 && bits == 16) {
                samples.resize(size / 2);
                for (size_t i = 0; i < samples.size(); ++i)
                    samples[i] = static_cast<int16_t>(u16(&b[body + i * 2])) / 32768.0f;
            } else if (format == 3 && bits == 32) {
                samples.resize(size / 4);
                std::memcpy(samples.data(), &b[body], samples.size() * 4);
            } else {
                return nullptr;
            }
            return AudioClip::fromSamples(name, rate, channels, std::move(samples));
        }
        // RIFF pads odd chunks to an even length: a 5-byte chunk advances 6 bytes.
        pos = body + size + (size & 1);
    }
    return nullptr;
}

ClipRef loadClip(const World& world, const std::string& resourcePath) {
    auto bytes = world.assetReader().read(resourcePath);
    std::shared_ptr<AudioClip> clip;
    if (bytes) clip = decodeWav(resourcePath, *bytes);
    if (!clip) {
        Log::warning("Audio clip " + resourcePath + " is missing or unreadable; using silence");
        return AudioClip::silent(resourcePath, 1.0f);
    }
    return clip;
}

}  // namespace eng
