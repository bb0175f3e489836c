// Level bots: every mission level of the real gameplay scene is played from the menu's choice
// to its result by a simple driver on the real physics. A steering controller follows the
// level's street route (from assets/gameplay/levels.json) through the checkpoint gates; the
// level must complete before its countdown runs out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/assets.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MissionManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

using eng::Vec3;

namespace {

// Drives along a polyline: steers at a point a little ahead, slows down before corners.
class RouteDriver {
public:
    explicit RouteDriver(std::vector<Vec3> route) : route_(std::move(route)) {}

    void drive(eng::VehicleController& car, float dt) {
        Vec3 pos = car.transform().position();
        // move on along the route once a corner point is near
        while (next_ + 1 < route_.size() && flat(route_[next_] - pos).length() < 6.0f) ++next_;
        Vec3 target = lookAhead(pos, 9.0f);
        Vec3 fwd = flat(car.transform().forward()).normalized();
        Vec3 to = flat(target - pos).normalized();
        float angle = std::atan2(cross(fwd, to).y, dot(fwd, to)) * eng::kRad2Deg;  // + : target to the right
        float speed = car.forwardSpeed() / 3.6f;
        float cornerIn = flat(route_[next_] - pos).length();
        bool corner = next_ + 1 < route_.size() && turnAt(next_) > 30;
        float want = corner && cornerIn < 30 ? 7.0f : 15.0f;
        if (std::fabs(angle) > 35) want = std::min(want, 6.0f);
        eng::VehicleInput in;
        in.steering = eng::clampf(angle / 25.0f, -1, 1);
        if (speed < want)
            in.throttle = speed < want - 2 ? 1.0f : 0.5f;
        else if (speed > want + 1.5f)
            in.brake = eng::clampf((speed - want) / 5.0f, 0.2f, 1.0f);
        car.input = in;
        (void)dt;
    }
    bool finished() const { return next_ + 1 >= route_.size(); }

private:
    static Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
    // The angle the route turns at point i, degrees.
    float turnAt(size_t i) const {
        if (i == 0 || i + 1 >= route_.size()) return 0;
        Vec3 a = flat(route_[i] - route_[i - 1]).normalized(), b = flat(route_[i + 1] - route_[i]).normalized();
        return std::acos(eng::clampf(dot(a, b), -1, 1)) * eng::kRad2Deg;
    }
    Vec3 lookAhead(Vec3 pos, float distanceAhead) const {
        // project onto the current segment, then walk ahead along the route
        size_t i = next_ == 0 ? 0 : next_ - 1;
        Vec3 a = route_[i], b = route_[std::min(i + 1, route_.size() - 1)];
        Vec3 ab = flat(b - a);
        float len = ab.length();
        float t = len > 0 ? eng::clampf(dot(flat(pos - a), ab) / (len * len), 0, 1) : 1;
        Vec3 p = a + ab * t;
        float left = distanceAhead;
        size_t j = i + 1;
        while (j < route_.size()) {
            float d = flat(route_[j] - p).length();
            if (d >= left) return p + flat(route_[j] - p).normalized() * left;
            left -= d;
            p = route_[j];
            ++j;
        }
        return route_.back();
    }
    std::vector<Vec3> route_;
    size_t next_ = 1;
};

class LevelBotTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        scenes::registerAll(*world);
        auto data = eng::assets::loadJson(*world, "gameplay/levels.json");
        ASSERT_TRUE(data);
        levels = *data;
    }
    std::vector<Vec3> route(const nlohmann::json& l) {
        std::vector<Vec3> out;
        for (auto& p : l.at("route")) out.push_back({p[0].get<float>(), 0, p[1].get<float>()});
        return out;
    }
    // Starts the level as the menu does and returns the HUD.
    UIManager_Pro* start(ModeTypes mode, int n) {
        world->instantiate("DataSaver");
        DataHolder::Instance->CurrentModeType = mode;
        DataHolder::Instance->CurrentLevel = n;
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        frame(0.02f);
        return UIManager_Pro::Instance;
    }
    // Plays until a result; returns the game seconds used, or -1 on failure or timeout.
    float play(RouteDriver& driver, UIManager_Pro* hud, float limit) {
        const float dt = 0.02f;
        double started = world->time().time();
        while (world->time().time() - started < limit + 30) {
            auto* gm = GameManager::Instance;
            if (gm && !gm->onFoot() && gm->CurrentPlayer && gm->CurrentPlayer->activeInHierarchy())
                if (auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>()) driver.drive(*car, dt);
            frame(dt);
            if (hud->CompletePanel->activeSelf()) return static_cast<float>(world->time().time() - started);
            if (hud->FailPanel->activeSelf()) return -1;
        }
        return -1;
    }
    nlohmann::json levels;
};

TEST_F(LevelBotTest, EveryCheckpointLevelIsCompletedWithinItsTime) {
    const nlohmann::json list = levels.at("checkpointLevels");
    ASSERT_GE(list.size(), 11u);
    for (int n = 1; n < (int)list.size(); ++n) {
        SCOPED_TRACE("checkpoint level " + std::to_string(n));
        makeWorld();
        SetUp();
        UIManager_Pro* hud = start(ModeTypes::CheckPoint, n);
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->GameGoing);
        float limit = hud->TotalTime;
        int coins = DataHolder::Instance->GData.Currency;
        RouteDriver driver(route(list[n]));
        float used = play(driver, hud, limit);
        ASSERT_GT(used, 0) << "level " << n << " not completed; checkpoints passed "
                           << hud->collectingCheckpoint->text << ", time left " << hud->TotalTime;
        EXPECT_LT(used, limit);
        EXPECT_EQ(DataHolder::Instance->GData.Currency, coins + 100 * n);
        std::printf("checkpoint level %d: %.1f s of %.0f s\n", n, used, limit);
    }
}

TEST_F(LevelBotTest, EveryPickUpAndDropLevelCarriesItsPassengerToCompletion) {
    const nlohmann::json list = levels.at("pickDropLevels");
    ASSERT_GE(list.size(), 6u);
    for (int n = 1; n < (int)list.size(); ++n) {
        SCOPED_TRACE("pick-up-and-drop level " + std::to_string(n));
        makeWorld();
        SetUp();
        UIManager_Pro* hud = start(ModeTypes::PickDrop, n);
        ASSERT_NE(hud, nullptr);
        float limit = hud->TotalTime;
        RouteDriver driver(route(list[n]));
        float used = play(driver, hud, limit);
        ASSERT_GT(used, 0) << "level " << n << " not completed, time left " << hud->TotalTime;
        EXPECT_LT(used, limit);
        std::printf("pick-up-and-drop level %d: %.1f s of %.0f s\n", n, used, limit);
    }
}

}  // namespace
