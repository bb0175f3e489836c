/*
 * Counts updates over unscaled time and shows their average rate.
 */
#include "game/core/FPSDisplay.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/controls.h"

void FPSDisplay::onEnable() {
    if (!label) label = getComponent<eng::Text>();
    // A fresh start keeps counts from before a disable out of the average.
    frames_ = 0;
    elapsed_ = 0;
}

void FPSDisplay::onUpdate() {
    ++frames_;
    elapsed_ += world().time().unscaledDeltaTime();
    if (elapsed_ < refreshSeconds) return;
    // 30 frames in 0.5 seconds show as 60.
    if (label) label->text = "FPS: " + std::to_string(static_cast<int>(std::lround(frames_ / elapsed_)));
    frames_ = 0;
    elapsed_ = 0;
}
