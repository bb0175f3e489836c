/*
 * Reads the stored mode when created: 1 trims the levels to the chosen one and turns the particles
 * on, 2 just turns the particles on, and other values change nothing.
 */
#include "game/menu/levelmanagerb.h"

#include "engine/core/world.h"

levelmanagerb* levelmanagerb::instance = nullptr;

void levelmanagerb::onCreate() {
    instance = this;
    const int mode = world().prefs().getInt("Mode", 0);
    if (mode == 1) {
        ActivateLevel();
        if (Particle3d) Particle3d->setActive(true);
    } else if (mode == 2) {
        if (Particle3d) Particle3d->setActive(true);
    }
}

void levelmanagerb::onDestroy() {
    if (instance == this) instance = nullptr;
}

void levelmanagerb::ActivateLevel() {
    const int chosen = world().prefs().getInt("levelNo", 0);
    // With levelNo 3, index 3 is activated and the others below 10 are destroyed; entries from
    // index 10 on are left alone.
    for (int i = 0; i < 10 && i < static_cast<int>(levels.size()); ++i) {
        eng::GameObject* level = levels[i].get();
        if (!level) continue;
        if (i == chosen)
            level->setActive(true);
        else
            world().destroy(level);
    }
}
