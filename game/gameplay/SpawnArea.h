#pragma once
// Keeps the phone's spawn-area sensor (a trigger volume carrying `DetectSpawn`) a few metres in
// front of whatever the player controls, on foot or driving.
#include "engine/core/component.h"

class SpawnAreaFollower : public eng::Component {
public:
    float distance = 7.0f;  // metres ahead of the player's centre
    float height = 1.0f;    // metres above the player's origin

protected:
    void onFixedUpdate() override;
};
