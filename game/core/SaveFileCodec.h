#pragma once
// "save.data": one MS-NRBF stream (the .NET binary serialization format) holding one
// PlayerSaveData class record, all integers little-endian:
//   SerializationHeader (0) RootId 1, HeaderId -1, version 1.0
//   BinaryLibrary (12) id 2, our library identity text
//   ClassWithMembersAndTypes (5) id 1, "PlayerSaveData", 10 member names, type info, library 2
//   the ten values inline (3 x int32, 2 x float32, 5 x bool byte), MessageEnd (11)
//
// What the reader keeps:
// - Structure is all or nothing. A stream that is truncated, not MS-NRBF, has a record of
//   the wrong kind where the class record belongs, a root class that is not PlayerSaveData,
//   a length or count running past the end, or no MessageEnd after the values is rejected
//   as a whole; the caller keeps its record (and falls back to its backup).
// - Members are taken by name. A member the record lacks, or one whose type cannot hold the
//   value (a text where a number belongs, an integer that does not fit), keeps its default
//   and adds a warning. Integers of any width that fit, and double for a float, are accepted.
// - Unknown members are skipped; any library identity text is accepted.
// The reader never reads past the buffer it is given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/PlayerSaveData.h"

namespace savefile {

// The identity text our writer puts in the library record.
inline constexpr const char* kLibraryName =
    "Sidestreet, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<uint8_t> encode(const PlayerSaveData& data);

struct DecodeResult {
    bool ok = false;
    PlayerSaveData data;                // defaults overlaid with the members read (when ok)
    std::string error;                  // why the stream was rejected (when !ok)
    std::vector<std::string> warnings;  // members left at their defaults (when ok)
};

DecodeResult decode(const uint8_t* bytes, size_t size);
inline DecodeResult decode(const std::vector<uint8_t>& bytes) {
    return decode(bytes.data(), bytes.size());
}

}  // namespace savefile
