/*
 * Keeps the ads switch in a World's preferences. The overloads without a World use the current
 * one; with none running, a read answers that ads are on, and a write is logged as an error and
 * lost.
 */
#include "game/services/Status.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

bool Status::GetAdsStatus(eng::World& world) {
    return world.prefs().getInt(RemoveAds, 0) == 0;
}

void Status::SetAdsStatus(eng::World& world, int value) {
    world.prefs().setInt(RemoveAds, value);
}

bool Status::GetAdsStatus() {
    eng::World* world = eng::World::current();
    return world ? GetAdsStatus(*world) : true;
}

void Status::SetAdsStatus(int value) {
    eng::World* world = eng::World::current();
    if (!world) {
        eng::Log::error("RemoveAds not stored: no game world is running");
        return;
    }
    SetAdsStatus(*world, value);
}
