#pragma once
// A whole number drawn with one picture per digit (scoreboards, counters) instead of a font.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {
class Image;
}

enum class SpriteDigitAlignment : int { LEFT = 0, RIGHT = 1, CENTER = 2 };

class SpriteDigit : public eng::Component {
public:
    SpriteDigitAlignment Alignment = SpriteDigitAlignment::LEFT;
    // Picture of digit d at index d.
    std::vector<std::string> DigitSprites;
    // The row of slots, slot 0 at the left; its length is the most digits shown.
    std::vector<eng::Ref<eng::Image>> DigitImage;
    bool HideIfZero = true;

    // Least significant digit first, one entry per slot.
    std::vector<int> digits;
    eng::Vec3 basePosition{};
    float digitSpriteWidth = 0;
    eng::Vec3 rightVector{1, 0, 0};

    void DisplayNumber(long long number);

protected:
    void onCreate() override;

private:
    eng::Vec3 localPosition() const;
    void setLocalPosition(eng::Vec3 p);
    void showSlot(size_t slot, int digit);
};
