// The garage's stored files: a car's chosen look and a catalog's progress.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/garage/CarDataFile.h"

// Gives the same bytes to both parsers, which may refuse them. Progress that is accepted must keep
// each watched count within 0..kMaxWatched; anything else aborts, which the fuzzer records as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    garagefiles::parseCarData(text, "fuzz", &error);
    if (auto p = garagefiles::parseProgress(text, "fuzz", &error))
        for (const auto& e : *p)
            if (e.watched < 0 || e.watched > garagefiles::kMaxWatched) std::abort();
    return 0;
}
