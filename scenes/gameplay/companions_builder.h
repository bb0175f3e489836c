#pragma once
// Figures of the gameplay scene: the walking character's body (legs, arms, head on pivots, with
// walk, run, jump and throw poses), the companion dog that follows it, and the ball template.
#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace gameplay_scene {

struct FigureColors {
    eng::Color skin, shirt, pants;
};

// Limbs and an Animator (Idle, Walk, Run, Jump, BallThrow) under a character whose origin is
// at its feet; returns the animator.
eng::Animator* buildCharacterFigure(eng::World& world, eng::GameObject* character,
                                    const FigureColors& colors);

// The dog beside `player`, with its bark and the ball template "Ball".
eng::GameObject* buildDog(eng::World& world, eng::GameObject* player, eng::Animator* playerAnim);

}  // namespace gameplay_scene
