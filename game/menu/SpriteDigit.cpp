/*
 * Splits a number into decimal digits and spreads them over a fixed row of images, hiding the
 * slots it does not need. onCreate records the row's starting position and slot width;
 * DisplayNumber uses both to centre the row, so onCreate has to run first.
 */
#include "game/menu/SpriteDigit.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/controls.h"

// Interface rows move by their anchored position; a row in the 3D world by its transform.
eng::Vec3 SpriteDigit::localPosition() const {
    if (auto* rt = getComponent<eng::RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    return transform().localPosition();
}

void SpriteDigit::setLocalPosition(eng::Vec3 p) {
    if (auto* rt = getComponent<eng::RectTransform>()) {
        rt->anchoredPosition = {p.x, p.y};
        return;
    }
    transform().setLocalPosition(p);
}

void SpriteDigit::onCreate() {
    digits.assign(DigitImage.size(), 0);
    basePosition = localPosition();
    digitSpriteWidth = 0;
    if (!DigitImage.empty() && DigitImage[0]) {
        if (auto* rt = DigitImage[0]->getComponent<eng::RectTransform>()) digitSpriteWidth = rt->sizeDelta.x;
    }
}

void SpriteDigit::showSlot(size_t slot, int digit) {
    eng::Image* img = DigitImage[slot].get();
    if (!img) return;
    // A digit without a picture leaves the slot's current sprite in place.
    if (digit >= 0 && static_cast<size_t>(digit) < DigitSprites.size()) img->sprite = DigitSprites[digit];
    img->gameObject().setActive(true);
}

void SpriteDigit::DisplayNumber(long long number) {
    eng::Log::info("number " + std::to_string(number));
    const size_t slots = DigitImage.size();
    if (digits.size() != slots) digits.assign(slots, 0);

    size_t count = 0;
    // Stops when the slots are full, so 12345 in three slots shows 345; negative numbers skip the
    // loop and are treated like zero.
    while (number > 0 && count < slots) {
        digits[count++] = static_cast<int>(number % 10);
        number /= 10;
    }
    if (count == 0 && !HideIfZero && slots > 0) {
        digits[0] = 0;
        count = 1;
    }

    auto hide = [&](size_t slot) {
        if (DigitImage[slot]) DigitImage[slot]->gameObject().setActive(false);
    };
    if (Alignment == SpriteDigitAlignment::RIGHT) {
        const size_t first = slots - count;
        for (size_t s = 0; s < first; ++s) hide(s);
        // With five slots and 42, first is 3: slot 3 takes digits[1], the 4, and slot 4 takes
        // digits[0], the 2.
        for (size_t s = first; s < slots; ++s) showSlot(s, digits[count - 1 - (s - first)]);
        return;
    }
    for (size_t s = 0; s < slots; ++s) {
        if (s < count)
            showSlot(s, digits[count - 1 - s]);
        else
            hide(s);
    }
    // The shift starts from basePosition, so repeated calls do not add up: 42 in five slots of
    // width 20 moves the row 20 * 3 * 0.5 = 30 along rightVector.
    if (Alignment == SpriteDigitAlignment::CENTER)
        setLocalPosition(basePosition +
                         rightVector * (digitSpriteWidth * static_cast<float>(slots - count) * 0.5f));
}
