/*
 * Derives the canvas' top inset from the depth of the banners in screen pixels, anew on enabling
 * and in each late update.
 */
#include "game/services/BannerClearance.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/sdk/primary_ads.h"
#include "engine/ui/controls.h"

void BannerClearance::apply() {
    auto* canvas = getComponent<eng::Canvas>();
    auto* input = eng::Input::of(world());
    if (!canvas || !input) return;
    const eng::Vec2 screen = input->screenSize();
    const float scale = canvas->scaleFactor(screen);
    if (scale <= 0) return;
    // The canvas already keeps clear of the notch; the banners hang below it.
    const float cover =
        sdk::primary::topBannerCover(world(), screen.x, screen.y) - world().app().screen.insetTop;
    // With a cover of 120 pixels below the notch, scale 2 and gap 8, the inset is 120 / 2 + 8 = 68
    // units.
    canvas->topInset = std::max(minimumInset, cover > 0 ? cover / scale + gap : 0.0f);
}
