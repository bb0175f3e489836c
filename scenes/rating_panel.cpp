/*
 * Builds the rating dialog as a tree under one holder object and wires it up before it is first
 * shown. The holder carries the opener, while the dialog's canvas carries the ReviewHandling
 * component, which receives the panel, the lit stars, the hint and the review object as they are
 * made. Taps reach that component through button listeners. The canvas and the review object start
 * inactive, so nothing shows until the panel is activated.
 */
#include "scenes/rating_panel.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/services/ReviewPrompts.h"
#include "scenes/ui_helpers.h"

namespace scenes {

eng::GameObject* buildRatingPanel(eng::World& world, eng::GameObject* parent) {
    eng::GameObject* holder = world.createObject("RateUs", parent);
    auto* opener = holder->addComponent<rateUsManager>();

    eng::GameObject* panel = makeCanvas(world, "RatingPanel", 950, holder);
    makePanel(world, panel, "Shade", {0, 0, 0, 0.7f});
    auto* handling = panel->addComponent<ReviewHandling>();
    handling->ReviewPannel = panel;
    makeText(world, panel, "Title", "Enjoying Sidestreet?", {0.5f, 0.5f}, {0, 260}, {1400, 120}, 80)->bold =
        true;
    makeText(world, panel, "Question", "Tap the stars to rate the game.", {0.5f, 0.5f}, {0, 150}, {1400, 80},
             44);

    // The listeners capture this Ref and test it first, so a tap does nothing once it is empty.
    eng::Ref<ReviewHandling> ref(handling);
    for (int i = 0; i < 5; ++i) {
        eng::GameObject* star = world.createObject("Star" + std::to_string(i + 1), panel);
        // Subtracting 2 centres the row: the stars sit at x -440, -220, 0, 220 and 440, with 40
        // units between neighbours 180 wide.
        star->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {(i - 2) * 220.0f, -20}, {180, 180});
        auto* image = star->addComponent<eng::Image>();
        image->color = {0.35f, 0.35f, 0.4f, 1};
        image->cornerRadius = 90;
        auto* button = star->addComponent<eng::Button>();
        makeText(world, star, "Glyph", "\xE2\x98\x85", {0.5f, 0.5f}, {0, 0}, {180, 180}, 120)->color = {
            0.2f, 0.2f, 0.25f, 1};
        // The lit star, shown by FillStars.
        eng::Text* lit = makeText(world, star, "Lit", "\xE2\x98\x85", {0.5f, 0.5f}, {0, 0}, {180, 180}, 120);
        lit->color = {1, 0.8f, 0.1f, 1};
        lit->gameObject().setActive(false);
        // Pushed in loop order, so index 0 is the leftmost star.
        handling->AllStars.push_back(&lit->gameObject());
        // The third star, i = 2, gives a share of 0.6 and the event "RateUs_Star_3".
        float share = (i + 1) / 5.0f;
        std::string event = "RateUs_Star_" + std::to_string(i + 1);
        button->onClick.addListener([ref, share, event] {
            if (!ref) return;
            ref->starClick(event);
            ref->FillStars(share);
        });
    }
    eng::Text* hand =
        makeText(world, panel, "Hand", "\xE2\x86\x91 tap a star", {0.5f, 0.5f}, {0, -170}, {400, 80}, 44);
    handling->Hand = &hand->gameObject();

    eng::GameObject* notNow = world.createObject("NotNowButton", panel);
    notNow->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, -290}, {360, 100});
    notNow->addComponent<eng::Image>()->color = {0.3f, 0.32f, 0.38f, 1};
    notNow->addComponent<eng::Button>()->onClick.addListener([ref] {
        if (ref) ref->NotNow();
    });
    makeText(world, notNow, "Label", "Not now", {0.5f, 0.5f}, {0, 0}, {340, 90}, 40);

    // Parented to the holder, not the panel, so hiding the panel does not take the review object
    // down with it.
    eng::GameObject* review = world.createObject("Review", holder);
    review->addComponent<ReviewManger>();
    review->setActive(false);
    handling->ReviewObject = review;

    panel->setActive(false);
    opener->rateUsObject = panel;
    return panel;
}

}  // namespace scenes
