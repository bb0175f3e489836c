/*
 * Exercises the rating panel from opening to the platform review flow, with the review service
 * answering locally. rateUsManager opens the panel, ReviewHandling turns a star fill into lit
 * stars and either closes the panel or activates the object that runs the review, and
 * PromoAdsRemove is a second way to open the same panel. They share the RateUsStatus preference,
 * which stops later prompts once an answer is stored, as well as the world's time scale and
 * listener volume, which have to return to 1 when the panel is done.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/ReviewPrompts.h"
#include "tests/support/fixture.h"

class ReviewTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        sdk::Services::of(*world).settings().loadLatency = 0;
        world->build([&] {
            opener = world->createObject("RateUs")->addComponent<rateUsManager>();
            panel = world->createObject("Rating panel");
            handling = panel->addComponent<ReviewHandling>();
            handling->ReviewPannel = panel;
            hand = world->createObject("Hand", panel);
            handling->Hand = hand;
            for (int i = 0; i < 5; ++i) {
                auto* star = world->createObject("Star" + std::to_string(i), panel);
                // Stars start dark, so lit() counts just those that FillStars has turned on.
                star->setActive(false);
                handling->AllStars.push_back(star);
            }
            review = world->createObject("Review");
            review->addComponent<ReviewManger>();
            review->setActive(false);
            handling->ReviewObject = review;
            opener->rateUsObject = panel;
            panel->setActive(false);
        });
        frame();
    }
    int lit() {
        int n = 0;
        for (auto& s : handling->AllStars) n += s->activeSelf();
        return n;
    }
    int reviewCalls(const std::string& action) {
        int n = 0;
        for (auto& e : sdk::Services::of(*world).journal()) n += e.service == "review" && e.action == action;
        return n;
    }
    rateUsManager* opener = nullptr;
    ReviewHandling* handling = nullptr;
    eng::GameObject *panel = nullptr, *hand = nullptr, *review = nullptr;
};

TEST_F(ReviewTest, OpeningThePanelSlowsAndMutesTheGame) {
    EXPECT_EQ(rateUsManager::instance, opener);
    opener->activeRateUs();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.3f);
    EXPECT_EQ(world->listenerVolume, 0.0f);
}

TEST_F(ReviewTest, WithoutAPanelTheGameIsNeitherSlowedNorMuted) {
    opener->rateUsObject = nullptr;
    opener->activeRateUs();
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_EQ(world->listenerVolume, 1.0f);
}

TEST_F(ReviewTest, TwoStarsCloseThePanelWithoutReviewAndNeverAskAgain) {
    opener->activeRateUs();
    // The fill is a fraction of five stars: 0.4 * 5 lights two, which is below the three that
    // start the review flow.
    handling->FillStars(0.4f);
    EXPECT_EQ(lit(), 2);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_EQ(world->listenerVolume, 1.0f);
    EXPECT_EQ(world->prefs().getInt("RateUsStatus"), 5);
    // The close is delayed by about half a second: the panel is still up at 0.45 s and gone by
    // 0.55 s, while the game speed and sound came back at once.
    run(0.45);
    EXPECT_TRUE(panel->activeSelf());
    run(0.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(review->activeSelf());
    run(0.5);
    EXPECT_EQ(reviewCalls("request"), 0);

    // The stored status now blocks the opener, so the game must not be slowed for a panel that
    // stays hidden.
    opener->activeRateUs();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(ReviewTest, StarCountsFollowTheTappedStar) {
    for (auto [fill, stars] : {std::pair{0.2f, 1}, {0.6f, 3}, {0.8f, 4}, {1.0f, 5}}) {
        // Stars lit by the previous case would add to the count, so each case begins with dark
        // stars and an active panel.
        for (auto& s : handling->AllStars) s->setActive(false);
        panel->setActive(true);
        handling->FillStars(fill);
        EXPECT_EQ(lit(), stars) << fill;
    }
}

TEST_F(ReviewTest, ThreeOrMoreStarsStartTheReviewFlowAndSuppressTheAppOpenAd) {
    auto* appOpen = world->createObject("AppOpen")->addComponent<AppOpenAdController>();
    opener->activeRateUs();
    handling->FillStars(1.0f);
    EXPECT_EQ(lit(), 5);
    // The same flag that full-screen ads raise: while it is set, coming back from the review
    // dialog does not bring up an app-open ad.
    EXPECT_TRUE(appOpen->AdShowing);
    EXPECT_TRUE(review->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    EXPECT_EQ(world->listenerVolume, 1.0f);
    run(0.2);
    EXPECT_EQ(reviewCalls("request"), 1);
    EXPECT_EQ(reviewCalls("launch"), 1);
    auto* dialog = sdk::Services::of(*world).currentDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->button("4 \xE2\x98\x85")->click();
    dialog->button("Submit")->click();
    run(0.1);
    EXPECT_EQ(sdk::Services::of(*world).currentDialog(), nullptr);
    EXPECT_EQ(reviewCalls("submit"), 1);
    EXPECT_EQ(review->getComponent<ReviewManger>()->_playReviewInfo, nullptr);
}

TEST_F(ReviewTest, AFailedReviewRequestEndsQuietly) {
    sdk::Services::of(*world).settings().reviewFail = "request";
    // A fill of 0.6 is three stars, the lowest count that requests a review. The status is stored
    // as 5 here and for two stars as well, so it marks the game as rated and does not hold the
    // star count.
    handling->FillStars(0.6f);
    run(0.2);
    EXPECT_EQ(reviewCalls("request"), 1);
    EXPECT_EQ(reviewCalls("launch"), 0);
    EXPECT_EQ(world->prefs().getInt("RateUsStatus"), 5);
}

TEST_F(ReviewTest, PromoPanelOpensTheRatingPanelOnlyUntilRated) {
    auto* promoObj = world->createObject("Promo");
    // The promo object stays inactive until its fields are set, because activating it is what
    // decides whether to open the rating panel.
    promoObj->setActive(false);
    auto* promo = promoObj->addComponent<PromoAdsRemove>();
    promo->isReview = true;
    promo->ReviewPanel = panel;
    promoObj->setActive(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.3f);

    handling->FillStars(0.2f);
    run(0.6);
    // Switching the object off and on repeats the activation check, this time with a rating
    // stored.
    promoObj->setActive(false);
    promoObj->setActive(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
}

// From the second completed level on; "Not now" closes it unrated and it asks again three
// completed levels later.
TEST_F(ReviewTest, PromoPanelAsksFromTheSecondCompletedLevelAndNotNowWaits) {
    auto* promoObj = world->createObject("Promo");
    promoObj->setActive(false);
    auto* promo = promoObj->addComponent<PromoAdsRemove>();
    promo->isReview = true;
    promo->ReviewPanel = panel;
    promo->MinCompletedLevels = 2;
    std::string asked;
    // With a minimum of 2, level 1 does not ask and level 2 does. "Not now" then waits three
    // completed levels, so 3 and 4 stay quiet, 5 asks and 6 is quiet again, giving "010010".
    for (int level = 1; level <= 6; ++level) {
        review_prompt::NoteLevelCompleted(*world);
        promoObj->setActive(true);
        asked += panel->activeSelf() ? '1' : '0';
        if (panel->activeSelf()) {
            EXPECT_FLOAT_EQ(world->time().timeScale(), 0.3f);
            handling->NotNow();
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
            EXPECT_FLOAT_EQ(world->listenerVolume, 1.0f);
        }
        promoObj->setActive(false);
    }
    EXPECT_EQ(asked, "010010");
    EXPECT_EQ(world->prefs().getInt("RateUsStatus"), 0);  // not rated: "Not now" is no answer
}

TEST_F(ReviewTest, RatedGameKeepsNoRateUsInstance) {
    world->prefs().setInt("RateUsStatus", 5);
    // The preference is written before the restart so that the new world starts as already rated.
    // The objects made in SetUp belong to the earlier world, hence the second manager.
    makeWorld(true);
    auto* second = world->createObject("RateUs")->addComponent<rateUsManager>();
    frame();
    EXPECT_EQ(rateUsManager::instance, nullptr);
    EXPECT_FALSE(second->gameObject().persistent());
}

TEST_F(ReviewTest, StarButtonsSendTheirAnalyticsEvent) {
    handling->starClick("RateUs_Star_4");
    auto text = eng::files::readText(sdk::analytics::eventsFilePath(*world));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"name\":\"RateUs_Star_4\""), std::string::npos);
}
