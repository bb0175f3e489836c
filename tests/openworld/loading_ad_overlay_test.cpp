// The "Loading Ad..." overlay in front of an interstitial holds the game: the driven car and
// the level's clock stand still behind it and go on once it has closed.
#include "engine/core/vecmath.h"
#include "game/services/AdHandler.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

class LoadingAdOverlayTest : public OpenWorldTest {
  protected:
    bool overlayUp() { return named("LoadingAds") != nullptr; }
    eng::Vec3 carAt() { return gm->CurrentPlayer->transform().position(); }
};

TEST_F(LoadingAdOverlayTest, TheDrivenCarAndTheClockWaitBehindTheOverlay) {
    openWorld();
    eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
    ASSERT_NE(parked, nullptr);
    walkTo(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
    seconds(0.1);
    tap("GetInCar");
    ASSERT_FALSE(gm->onFoot());
    ASSERT_TRUE(overlayUp()) << "getting in asks for an interstitial";
    // The player floors it at once.
    auto& in = eng::Input::ensure(*world);
    in.key("w", true);
    frame(0.02f);
    const eng::Vec3 held = carAt();
    const double clock = world->time().time();
    seconds(1.2);
    ASSERT_TRUE(overlayUp());
    EXPECT_LT(distance(carAt(), held), 0.01f) << "the car drives on behind the overlay";
    EXPECT_NEAR(world->time().time(), clock, 1e-9) << "the game's clock runs behind the overlay";
    seconds(0.6);
    EXPECT_FALSE(overlayUp()) << "the overlay closes 1.7 s after it opened";
    seconds(1.0);
    EXPECT_GT(distance(carAt(), held), 1.0f) << "the car stays held after the overlay";
    EXPECT_GT(world->time().time(), clock + 0.5);
    in.key("w", false);
}

TEST_F(LoadingAdOverlayTest, ALevelsCountdownStandsStillBehindTheOverlay) {
    startLevel(ModeTypes::CheckPoint, 2);
    for (int i = 0; i < 600 && gm->onFoot(); ++i) frame(0.02f);  // the start fly-over
    ASSERT_FALSE(gm->onFoot());
    for (int i = 0; i < 300 && overlayUp(); ++i) frame(0.02f);  // the start ad's overlay
    seconds(0.5);
    ASSERT_TRUE(hud->CountdownRunning());
    // Pacing that lets an interstitial come while the level's clock runs (a scene setting).
    AdHandler* ads = world->findObjectOfType<AdHandler>();
    ASSERT_NE(ads, nullptr);
    ads->Pacing = AdPacing{0, 1, true};
    tap("Pause");
    tap("Resume");  // resuming asks for an interstitial
    ASSERT_TRUE(overlayUp());
    const float left = hud->TotalTime;
    seconds(1.2);
    EXPECT_FLOAT_EQ(hud->TotalTime, left) << "the level's time runs out behind the overlay";
    seconds(1.5);
    ASSERT_FALSE(overlayUp());
    EXPECT_LT(hud->TotalTime, left - 0.5f) << "the countdown goes on after the overlay";
}

}  // namespace
}  // namespace openworld_test
