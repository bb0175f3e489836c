// The asset reader's JSON step, which every data asset passes.
#include <cstdint>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setStderrEnabled(false), true);
    (void)quiet;
    eng::assets::parseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
