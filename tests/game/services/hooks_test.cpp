/*
 * Checks two small components: loadAD, which hides its own object after a one-second wait, and
 * CrossPromotion, which activates a promotion panel. The overlay is built inactive on first use,
 * so a test starts the wait by activating it and then steps time to just before and just after the
 * limit.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/services/CrossPromotion.h"
#include "game/services/loadAD.h"
#include "tests/support/fixture.h"

class HooksTest : public testing_support::WorldTest {
  protected:
    eng::GameObject* overlay() {
        if (!overlay_) {
            overlay_ = world->createObject("Loading overlay");
            overlay_->setActive(false);
            overlay_->addComponent<loadAD>();
        }
        return overlay_;
    }
    eng::GameObject* overlay_ = nullptr;
};

TEST_F(HooksTest, LoadAdOverlayHidesAfterOneRealSecondEvenWhilePaused) {
    // Scaled time stands still at zero, so the overlay can hide only if its wait counts real time:
    // 0.95 s is too early, 1.05 s is enough.
    world->time().setTimeScale(0);
    overlay()->setActive(true);
    run(0.95);
    EXPECT_TRUE(overlay()->activeSelf());
    run(0.1);
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(HooksTest, DeactivatingTheOverlayCancelsItsWaitAndReactivatingStartsAFreshOne) {
    overlay()->setActive(true);
    run(0.6);
    overlay()->setActive(false);
    run(0.1);
    overlay()->setActive(true);
    run(0.6);  // 1.3 s since the first activation, 0.6 s since this one
    EXPECT_TRUE(overlay()->activeSelf());
    // 0.6 + 0.45 = 1.05 s since the reactivation.
    run(0.45);
    EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(HooksTest, CrossPromotionAlwaysOpensTheFirstPanel) {
    auto* button = world->createObject("Promo button")->addComponent<CrossPromotion>();
    std::vector<eng::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        panels.push_back(world->createObject("Promo " + std::to_string(i)));
        panels.back()->setActive(false);
        button->AdsArray.push_back(panels.back());
    }
    // Repeated twenty times so that a random or rotating choice would almost surely activate one
    // of the other panels.
    for (int i = 0; i < 20; ++i) button->CallCrossPromoAd();
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf() || panels[2]->activeSelf());

    eng::LogCapture log;
    button->AdsArray.clear();
    button->CallCrossPromoAd();
    EXPECT_TRUE(log.contains("CrossPromotion: no promotion panel to show"));
}
