// The save record reader: any bytes are rejected or read, never read past; a record that
// reads writes back to bytes that read to the same record.
#include <cstdint>
#include <cstdlib>

#include "game/core/SaveFileCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    savefile::DecodeResult r = savefile::decode(data, size);
    if (!r.ok) return 0;
    const auto bytes = savefile::encode(r.data);
    savefile::DecodeResult again = savefile::decode(bytes);
    if (!again.ok || savefile::encode(again.data) != bytes) std::abort();
    return 0;
}
