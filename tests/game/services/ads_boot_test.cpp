/*
 * Checks the ad object as the scene helper builds it, from start-up through to the dialogs that
 * the local services put on screen. Each test may first install services with its own options,
 * then creates the object and runs frames, because identifiers, initialisation and dialogs only
 * settle as time passes. The results are read from the mediation's fields, the stored preferences
 * and the services' current dialog.
 */
#include <gtest/gtest.h>

#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/ReviewPrompts.h"
#include "scenes/ads_object.h"
#include "tests/game/game_fixture.h"

namespace {

class AdsBootTest : public GameTest {};

TEST_F(AdsBootTest, TheBootSceneRunsTheMediationOnTheSceneIdentifiers) {
    auto* ads = dynamic_cast<AdsManager*>(scenes::ensureAdHandlerObject(*world));
    ASSERT_NE(ads, nullptr);
    run(0.2);
    EXPECT_TRUE(ads->TestModeAds);
    // AD_IDS is the set in use and AD_ID the production set. Test mode fills the first with local
    // identifiers and leaves the second untouched.
    EXPECT_EQ(ads->AD_IDS.PRIMARY_RAD_ID, "local-test/rewarded");
    EXPECT_EQ(ads->AD_ID.PRIMARY_RAD_ID, "sidestreet/rewarded");
    ASSERT_NE(AppOpenAdController::Instance, nullptr);
    EXPECT_EQ(AppOpenAdController::Instance->handler.get(), ads);
    // Initialisation and the first loads answer with a delay under the default settings, so
    // readiness is checked well after the identifiers.
    run(1.5);
    EXPECT_TRUE(ads->isPrimaryInitialized);
    EXPECT_TRUE(ads->RAD_CanShowAd());
    // A first run asks for consent.
    auto* dialog = sdk::Services::of(*world).currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name, "Consent form");
}

TEST_F(AdsBootTest, TestModeCanBeSwitchedOffFromTheCommandLine) {
    // The options must be installed before the handler object exists, since it settles on its
    // identifiers during its first frames.
    sdk::Services::install(*world, {"ads.test_mode=0", "ads.latency=0"});
    auto* ads = dynamic_cast<AdsManager*>(scenes::ensureAdHandlerObject(*world));
    run(0.1);
    EXPECT_FALSE(ads->TestModeAds);
    EXPECT_EQ(ads->AD_IDS.PRIMARY_RAD_ID, "sidestreet/rewarded");
}

}  // namespace

namespace {

TEST_F(AdsBootTest, TheRatingPanelOpensTheReviewDialogOnAThreeStarTap) {
    // Without this consent status a first run would open the consent form, and the dialog found at
    // the end would not be the review one.
    sdk::Services::install(*world, {"ads.latency=0", "consent.status=not_required"});
    scenes::ensureAdHandlerObject(*world);
    frame();
    ASSERT_NE(rateUsManager::instance, nullptr);
    rateUsManager::instance->activeRateUs();
    // The open panel slows the game to 0.3 and the tap must bring it back to 1.
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.3f);
    eng::GameObject* star3 = world->find("Star3");
    ASSERT_NE(star3, nullptr);
    star3->getComponent<eng::Button>()->click();
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1.0f);
    run(0.6);
    EXPECT_EQ(world->find("RatingPanel"), nullptr);
    auto* dialog = sdk::Services::of(*world).currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name, "Review dialog");
    // The stored value is 5 after a tap on the third star, so it does not record the number of
    // stars.
    EXPECT_EQ(world->prefs().getInt("RateUsStatus"), 5);
    EXPECT_TRUE(AppOpenAdController::Instance->AdShowing);
}

}  // namespace
