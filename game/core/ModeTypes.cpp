/*
 * Turns a game mode into a fixed name, falling back to "OpenWorld" for a value outside the enum.
 */
#include "game/core/ModeTypes.h"

const char* modeName(ModeTypes mode) {
    switch (mode) {
        case ModeTypes::OpenWorld: return "OpenWorld";
        case ModeTypes::CheckPoint: return "CheckPoint";
        case ModeTypes::PickDrop: return "PickDrop";
        case ModeTypes::Parking: return "Parking";
        case ModeTypes::Drift: return "Drift";
    }
    return "OpenWorld";
}
