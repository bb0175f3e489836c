// The simulated services' settings file ("ads-sim.json" in the data folder).
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setStderrEnabled(false), true);
    (void)quiet;
    sdk::SimSettings settings;
    settings.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
