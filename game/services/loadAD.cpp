#include "game/services/loadAD.h"

#include "engine/core/world.h"

void loadAD::onEnable() {
    // Deactivation stops the sequence, so showing the overlay again starts a fresh second.
    startSequence(Hide());
}

eng::Sequence loadAD::Hide() {
    co_await eng::WaitRealtime{kSeconds};
    gameObject().setActive(false);
}
