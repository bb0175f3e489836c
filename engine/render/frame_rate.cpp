/*
 * Averages the frame rate over windows of unscaled time, publishing frames divided by elapsed
 * seconds when a window fills.
 */
#include "engine/render/frame_rate.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"

namespace eng {

void FrameRateCounter::onEnable() {
    accumulated_ = 0;
    frames_ = 0;
}

void FrameRateCounter::onUpdate() {
    accumulated_ += world().time().unscaledDeltaTime();
    ++frames_;
    // The second test prevents division by zero when updateInterval is 0.
    if (accumulated_ < updateInterval || accumulated_ <= 0) return;
    fps_ = static_cast<float>(frames_ / accumulated_);
    accumulated_ = 0;
    frames_ = 0;
    if (auto* text = getComponent<Text>()) text->text = std::to_string(std::lround(fps_)) + " FPS";
}

}  // namespace eng
