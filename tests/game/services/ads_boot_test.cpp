#include <gtest/gtest.h>

#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdController.h"
#include "scenes/ads_object.h"
#include "tests/game/game_fixture.h"

namespace {

class AdsBootTest : public GameTest {};

TEST_F(AdsBootTest, TheBootSceneRunsTheMediationOnTheSceneIdentifiers) {
    auto* ads = dynamic_cast<AdsManager*>(scenes::ensureAdHandlerObject(*world));
    ASSERT_NE(ads, nullptr);
    run(0.2);
    EXPECT_TRUE(ads->TestModeAds);
    EXPECT_EQ(ads->AD_IDS.PRIMARY_RAD_ID, "local-test/rewarded");
    EXPECT_EQ(ads->AD_ID.PRIMARY_RAD_ID, "sidestreet/rewarded");
    ASSERT_NE(AppOpenAdController::Instance, nullptr);
    EXPECT_EQ(AppOpenAdController::Instance->handler.get(), ads);
    run(1.5);
    EXPECT_TRUE(ads->isPrimaryInitialized);
    EXPECT_TRUE(ads->RAD_CanShowAd());
    // A first run asks for consent.
    auto* dialog = sdk::Services::of(*world).currentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject().name, "Consent form");
}

TEST_F(AdsBootTest, TestModeCanBeSwitchedOffFromTheCommandLine) {
    sdk::Services::install(*world, {"ads.test_mode=0", "ads.latency=0"});
    auto* ads = dynamic_cast<AdsManager*>(scenes::ensureAdHandlerObject(*world));
    run(0.1);
    EXPECT_FALSE(ads->TestModeAds);
    EXPECT_EQ(ads->AD_IDS.PRIMARY_RAD_ID, "sidestreet/rewarded");
}

}  // namespace
