// Mission levels of the real gameplay scene driven only through the screen: a bot puts fingers
// on the HUD's pedals and wheel (or arrows, or tilts the device) via the input system, never
// writing the car's inputs, and follows each level's street route to the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/assets.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "engine/sdk/services.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIManager_Pro.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

using eng::Vec3;

namespace {

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Picks the point to aim at and the speed to hold along a level's route.
class RouteFollower {
  public:
    explicit RouteFollower(std::vector<Vec3> r) : route_(std::move(r)) {}
    void steer(scenes::driving::OnScreenDriver& bot, const eng::Transform& car) {
        Vec3 pos = car.position();
        while (next_ + 1 < route_.size() && flat(route_[next_] - pos).length() < 6.0f) ++next_;
        Vec3 target = lookAhead(pos, 9.0f);
        float cornerIn = flat(route_[next_] - pos).length();
        bool corner = next_ + 1 < route_.size() && turnAt(next_) > 30;
        float want = corner && cornerIn < 30 ? 7.0f : 15.0f;  // m/s
        Vec3 fwd = flat(car.forward()), to = flat(target - pos);
        float angle = std::atan2(cross(fwd, to).y, dot(fwd, to)) * eng::kRad2Deg;
        if (std::fabs(angle) > 35) want = std::min(want, 6.0f);
        bot.cruiseSpeed = want * 3.6f;
        bot.driveTo(target);
    }

  private:
    float turnAt(size_t i) const {
        if (i == 0 || i + 1 >= route_.size()) return 0;
        Vec3 a = flat(route_[i] - route_[i - 1]).normalized(),
             b = flat(route_[i + 1] - route_[i]).normalized();
        return std::acos(eng::clampf(dot(a, b), -1, 1)) * eng::kRad2Deg;
    }
    Vec3 lookAhead(Vec3 pos, float ahead) const {
        size_t i = next_ == 0 ? 0 : next_ - 1;
        Vec3 a = route_[i], b = route_[std::min(i + 1, route_.size() - 1)];
        Vec3 ab = flat(b - a);
        float len = ab.length();
        float t = len > 0 ? eng::clampf(dot(flat(pos - a), ab) / (len * len), 0, 1) : 1;
        Vec3 p = a + ab * t;
        for (size_t j = i + 1; j < route_.size(); ++j) {
            float d = flat(route_[j] - p).length();
            if (d >= ahead) return p + flat(route_[j] - p).normalized() * ahead;
            ahead -= d;
            p = route_[j];
        }
        return route_.back();
    }
    std::vector<Vec3> route_;
    size_t next_ = 1;
};

class TouchLevelBotTest : public testing_support::WorldTest {
  protected:
    void load() {
        scenes::registerAll(*world);
        // A later launch: consent was given before, no form covers the game.
        sdk::Services::of(*world).settings().consentStatus = sdk::ConsentSetting::Obtained;
        sdk::Services::of(*world).settings().adAnswer = sdk::Answer::Skip;  // the player closes ads at once
        auto data = eng::assets::loadJson(*world, "gameplay/levels.json");
        ASSERT_TRUE(data);
        levels = *data;
    }
    // Starts checkpoint level n with the HUD's stored control choice (its own table:
    // 0 wheel, 1 arrows, 2 tilt) and a bot on the screen; returns seconds used or -1.
    float playLevel(int n, int cnt) {
        makeWorld();
        load();
        world->prefs().setInt("cnt", cnt);
        // No consent dialog over the controls (a player would have answered it in the menu).
        sdk::Services::of(*world).settings().consentFormAvailable = false;
        sdk::Services::of(*world).settings().fillRate = 0;  // and no full-screen ad over them
        world->instantiate("DataSaver");
        DataHolder::Instance->CurrentModeType = ModeTypes::CheckPoint;
        DataHolder::Instance->CurrentLevel = n;
        eng::Input::ensure(*world).setScreenSize({1920, 1080});
        world->loadSceneNow(world->scenes().indexOf("GamePlay"));
        frame(0.02f);
        auto* hud = UIManager_Pro::Instance;
        auto* buttons = world->findObjectOfType<TouchDriveButtons>(true);
        if (!hud || !buttons) return -2;
        scenes::driving::OnScreenDriver* bot = nullptr;
        world->build(
            [&] { bot = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
        bot->controls = scenes::driving::controlsOf(*buttons);
        bot->fullLockAngle = 25;
        RouteFollower follower(route(levels.at("checkpointLevels")[static_cast<size_t>(n)]));
        float limit = hud->TotalTime;
        double started = world->time().time();
        // Bounded by real time too: a clock held by an ad must not keep the loop going.
        const double startedReal = world->time().unscaledTime();
        while (world->time().time() - started < limit + 30 &&
               world->time().unscaledTime() - startedReal < limit + 90) {
            auto* gm = GameManager::Instance;
            if (gm && !gm->onFoot() && gm->CurrentPlayer)
                follower.steer(*bot, gm->CurrentPlayer->transform());
            frame(0.02f);
            if (gm && gm->Mapline)
                if (auto* line = gm->Mapline->getComponent<eng::LineRenderer>();
                    line && line->isActiveAndEnabled())
                    routePoints = std::max(routePoints, line->positionCount());
            if (hud->CompletePanel->activeSelf()) {
                clockLeft = hud->TotalTime;
                return static_cast<float>(world->time().time() - started);
            }
            if (hud->FailPanel->activeSelf()) return -1;
        }
        return -1;
    }
    std::vector<Vec3> route(const nlohmann::json& l) {
        std::vector<Vec3> out;
        for (auto& p : l.at("route")) out.push_back({p[0].get<float>(), 0, p[1].get<float>()});
        return out;
    }
    nlohmann::json levels;
    int routePoints = 0;  // the most points the minimap route showed during the run
    float clockLeft = 0;  // the level clock's seconds left at the finish
};

TEST_F(TouchLevelBotTest, LevelOneInEachMenuControlChoice) {
    for (int cnt : {0, 1, 2}) {
        float used = playLevel(1, cnt);
        EXPECT_GT(used, 0) << "control choice " << cnt;
        EXPECT_GE(routePoints, 7) << "the minimap route led to the checkpoints";
        std::printf("level 1, control choice %d: %.1f s\n", cnt, used);
    }
}

TEST_F(TouchLevelBotTest, EveryCheckpointLevelOnTheWheel) {
    load();
    size_t count = levels.at("checkpointLevels").size();
    for (int n = 1; n < static_cast<int>(count); ++n) {
        float used = playLevel(n, 0);
        EXPECT_GT(used, 0) << "checkpoint level " << n;
        std::printf("checkpoint level %d on the wheel: %.1f s, %.1f s left on the clock\n", n, used, clockLeft);
    }
}

}  // namespace
