// The preference file reader.
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

// Builds a new store for each input, so no values carry over; parse may refuse the text but must
// not crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setStderrEnabled(false), true);
    (void)quiet;
    eng::Prefs prefs("");  // memory only
    std::string error;
    prefs.parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
