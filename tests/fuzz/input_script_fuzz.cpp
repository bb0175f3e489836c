// The scripted-input reader (--script FILE).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setStderrEnabled(false), true);
    (void)quiet;
    eng::InputScript script;
    script.parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& s : script.steps())
        if (!std::isfinite(s.at)) std::abort();  // a step must have a time it can be reached at
    return 0;
}
