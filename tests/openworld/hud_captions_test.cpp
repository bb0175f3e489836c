// Captions and bursts of the driving HUD mean something where the player sees them.
#include "game/drift/ScoreManager.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

class HudCaptionsTest : public OpenWorldTest {};

TEST_F(HudCaptionsTest, TheDriftCaptionShowsTheBankedTotalAndStaysAwayWhileNothingIsBanked) {
    startLevel(ModeTypes::CheckPoint, 1);
    // Until the level puts the player at the wheel and the driving HUD is up.
    for (int i = 0; i < 1500 && !hud->totalDriftiamge->activeInHierarchy(); ++i) frame(0.02f);
    ASSERT_TRUE(hud->totalDriftiamge->activeInHierarchy());
    frame(0.02f);
    eng::Transform* caption = hud->totalDriftiamge->transform().find("DriftScore");
    ASSERT_NE(caption, nullptr);
    auto* text = caption->gameObject().getComponent<eng::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->enabled()) << "a checkpoint drive shows a drift caption that reads " << text->text;

    ASSERT_NE(ScoreManager::instance, nullptr);
    ScoreManager::instance->TotalScoreCounter = 150;
    frame(0.02f);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text, "DRIFT 150");
}

TEST_F(HudCaptionsTest, TheGearReadsNAtRestANumberDrivingAndRInReverse) {
    openWorld();
    getInParkedCar();
    ASSERT_TRUE(gm->GearText);
    const eng::Text* gear = gm->GearText.get();
    ASSERT_TRUE(gear->isActiveAndEnabled()) << "the driving HUD shows no gear";
    EXPECT_EQ(gear->text, "N") << "a car at rest is in neutral";
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    seconds(1.5);
    in.key("w", false);
    EXPECT_EQ(gear->text, "1");
    // The brake held at rest backs the car up.
    in.key("s", true);
    bool reversed = false;
    for (int i = 0; i < 400 && !reversed; ++i) {
        frame(0.02f);
        reversed = gear->text == "R";
    }
    in.key("s", false);
    EXPECT_TRUE(reversed) << "backing up shows \"" << gear->text << "\"";
}

TEST_F(HudCaptionsTest, TheCheckpointCoinBurstSpringsFromTheCoinCounter) {
    startLevel(ModeTypes::CheckPoint, 1);
    ASSERT_TRUE(hud->CoinParticle);
    auto* rt = hud->CoinParticle->getComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const auto burst = rt->screenRect(kScreen);
    eng::Transform* icon = rt->gameObject().transform().parent()->find("CoinIcon");
    ASSERT_NE(icon, nullptr);
    const auto coin = icon->gameObject().getComponent<eng::RectTransform>()->screenRect(kScreen);
    EXPECT_LT(burst.width, kScreen.x / 10) << "the burst spreads over the whole screen";
    EXPECT_NEAR(burst.center().x, coin.center().x, 5);
    EXPECT_NEAR(burst.center().y, coin.center().y, 5);
}

// A timed level shows its number; free roaming has none to show.
class LevelCaptionTest : public OpenWorldTest, public ::testing::WithParamInterface<ModeTypes> {};

TEST_P(LevelCaptionTest, ShowsInATimedLevelOnly) {
    const bool timed = GetParam() != ModeTypes::OpenWorld;
    startLevel(GetParam(), 3);
    frame(0.02f);
    ASSERT_TRUE(hud->LevelTxt);
    // (activeSelf: a start fly-over hides the whole HUD for a while)
    EXPECT_EQ(hud->LevelTxt->gameObject().activeSelf(), timed);
    eng::Transform* caption = hud->LevelTxt->transform().parent()->find("LevelCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject().activeSelf(), timed);
    if (timed) {
        EXPECT_EQ(hud->LevelTxt->text, "3");
    }
}
INSTANTIATE_TEST_SUITE_P(Modes, LevelCaptionTest,
                         ::testing::Values(ModeTypes::CheckPoint, ModeTypes::OpenWorld));

}  // namespace
}  // namespace openworld_test
