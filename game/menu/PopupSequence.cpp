/*
 * Each late update leaves at most one popup active: the first active one in list order stays,
 * later ones are hidden and flagged in waiting_, and a full-screen form or ad hides them all. Once
 * nothing shows and Home is still active, the lowest flagged index reopens.
 */
#include "game/menu/PopupSequence.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/services.h"
#include "game/services/AdHandler.h"

eng::GameObject* PopupSequence::Showing() const {
    for (auto& p : Popups)
        if (p && p->activeSelf()) return p.get();
    return nullptr;
}

bool PopupSequence::coveredByFullScreen() const {
    if (sdk::Services::of(world()).fullScreenBusy()) return true;
    AdHandler* ads = world().findObjectOfType<AdHandler>();
    return ads && ads->Covered();
}

void PopupSequence::onLateUpdate() {
    // Resizing keeps the flags already set; added entries start as not waiting.
    waiting_.resize(Popups.size(), false);
    const bool covered = coveredByFullScreen();
    bool oneShown = false;
    for (size_t i = 0; i < Popups.size(); ++i) {
        eng::GameObject* p = Popups[i].get();
        if (!p || !p->activeSelf()) continue;
        if (covered || oneShown) {
            p->setActive(false);
            if (!waiting_[i]) eng::Log::info("Popup " + p->name + " waits for the one before it");
            waiting_[i] = true;
        } else {
            oneShown = true;
        }
    }
    if (covered || oneShown) return;
    if (Home && !Home->activeInHierarchy()) {
        waiting_.assign(Popups.size(), false);
        return;
    }
    for (size_t i = 0; i < Popups.size(); ++i)
        if (waiting_[i]) {
            // The flag is cleared before the null test, so a destroyed popup gives its turn to the
            // next one.
            waiting_[i] = false;
            if (eng::GameObject* p = Popups[i].get()) {
                p->setActive(true);
                return;
            }
        }
}
