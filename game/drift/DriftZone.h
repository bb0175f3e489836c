#pragma once
// Scene events around the drift counter: a trigger volume that reports the player's car
// entering and leaving (the drift pad, multiplier gates), and an obstacle whose hit costs
// the running score.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class PlayerTriggerRelay : public eng::Component {
public:
    std::string playerTag = "Player";
    eng::Event<> onPlayerEnter;
    eng::Event<> onPlayerExit;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

class PlayerHitRelay : public eng::Component {
public:
    std::string playerTag = "Player";
    eng::Event<> onPlayerHit;
    void onCollisionEnter(const eng::Collision& collision) override;
};
