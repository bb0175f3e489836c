// People on the pavements of the real gameplay city: where they walk, how they are recycled
// around the player, what a car does to them, and the root motion that carries them.
#include "engine/traffic/pedestrians.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/effects/vUseRootMotion.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

using eng::Pedestrian;
using eng::Vec3;

// The street grid of assets/gameplay/city.json: lines every 80 m from -200, 14 m roads with a
// 3 m pavement each side.
constexpr float kOrigin = -200, kSpacing = 80, kHalfRoad = 7, kPavement = 3;

// Distance from the nearest street centre line along one axis.
float offLine(float v) {
    float k = std::round((v - kOrigin) / kSpacing);
    k = std::fmin(std::fmax(k, 0), 5);
    return std::fabs(v - (kOrigin + kSpacing * k));
}

// On a pavement, or on the road within a zebra crossing (12 m from a junction, 3.2 m wide).
bool onPavement(Vec3 p) {
    const float tol = 0.15f;
    for (float across : {offLine(p.x), offLine(p.z)})
        if (across > kHalfRoad - tol && across < kHalfRoad + kPavement + tol) return true;
    for (int axis = 0; axis < 2; ++axis) {
        float across = axis ? offLine(p.x) : offLine(p.z);  // on a road along the other axis
        float along = axis ? offLine(p.z) : offLine(p.x);
        if (across <= kHalfRoad + tol && std::fabs(along - 12) < 1.6f + tol) return true;
    }
    return false;
}

class PedestriansTest : public OpenWorldTest {
  protected:
    eng::PedestrianCrowd* crowd() {
        eng::GameObject* o = named("Pedestrians");
        return o ? o->getComponent<eng::PedestrianCrowd>() : nullptr;
    }
    std::vector<Pedestrian*> active() {
        std::vector<Pedestrian*> out;
        for (Pedestrian* p : crowd()->pedestrians())
            if (p->gameObject().activeInHierarchy()) out.push_back(p);
        return out;
    }
    // The active walker nearest to `at`.
    Pedestrian* nearest(Vec3 at) {
        Pedestrian* best = nullptr;
        for (Pedestrian* p : active())
            if (!best || eng::distance(p->transform().position(), at) <
                             eng::distance(best->transform().position(), at))
                best = p;
        return best;
    }
    void expectAllOnPavement(const char* when) {
        for (Pedestrian* p : active()) {
            Vec3 at = p->transform().position();
            EXPECT_TRUE(onPavement(at))
                << when << ": " << p->gameObject().name << " at " << at.x << ", " << at.z;
            EXPECT_TRUE(p->location().valid()) << when;
        }
    }
};

TEST_F(PedestriansTest, WalkersKeepToThePavementsAndAreRecycledAroundThePlayer) {
    openWorld();
    ASSERT_NE(crowd(), nullptr);
    seconds(1);
    const int wanted = crowd()->wantedCount();
    ASSERT_GT(wanted, 0) << "the default quality shows people";
    EXPECT_EQ((int)active().size(), wanted);
    std::vector<Vec3> start;
    for (Pedestrian* p : active()) start.push_back(p->transform().position());
    expectAllOnPavement("placed");
    seconds(12);
    expectAllOnPavement("after walking");
    int walked = 0;
    for (size_t i = 0; i < start.size(); ++i)
        if (eng::distance(active()[i]->transform().position(), start[i]) > 3) ++walked;
    EXPECT_GE(walked, wanted / 2) << "they walk somewhere, not just stand";

    // The player goes across town: the walkers left behind reappear around them.
    const Vec3 there{120, 0.05f, -120};
    walkTo(there);
    seconds(4);
    EXPECT_GE(crowd()->recycledCount(), wanted / 2);
    EXPECT_EQ((int)active().size(), wanted);
    for (Pedestrian* p : active())
        EXPECT_LT(eng::distance(p->transform().position(), there), crowd()->despawnDistance + 1);
    expectAllOnPavement("recycled");
}

TEST_F(PedestriansTest, TheLowQualitySettingSendsEveryoneHome) {
    openWorld();
    seconds(1);
    ASSERT_GT((int)active().size(), 0);
    tap("Pause");
    tapIn(hud->PausePanel.get(), "Settings");
    tapIn(hud->SettingsPanel.get(), "QualityLOW");
    EXPECT_EQ(world->app().qualityLevel, 0);
    seconds(0.1);
    EXPECT_EQ(active().size(), 0u);
    tapIn(hud->SettingsPanel.get(), "QualityHIGH");
    seconds(0.5);
    EXPECT_EQ((int)active().size(), crowd()->wantedCount());
}

TEST_F(PedestriansTest, ACarComingAtAWalkerMakesItStepAsideAndOneThatHitsItKnocksItDown) {
    openWorld();
    getInParkedCar();
    auto* car = eng::VehicleSystem::of(*world).activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    seconds(1);
    Pedestrian* p = nearest(car->transform().position());
    ASSERT_NE(p, nullptr);

    // The car 14 m away along the walker's heading, coming at it at 10 m/s.
    auto aim = [&](float distance, float speed) {
        Vec3 at = p->transform().position();
        Vec3 dir = p->transform().forward();
        dir.y = 0;
        dir = dir.normalized();
        car->transform().setPositionAndRotation(at + dir * distance + Vec3{0, 0.6f, 0},
                                                eng::Quat::lookRotation(-dir));
        car->body()->setVelocity(-dir * speed);
        car->body()->setAngularVelocity({});
    };
    aim(14, 10);
    bool reacted = false;
    for (int i = 0; i < 40 && !reacted; ++i) {
        frame(0.02f);
        reacted = p->state() == Pedestrian::State::SteppingAside || p->state() == Pedestrian::State::Waiting;
    }
    EXPECT_TRUE(reacted) << "it gets out of the car's way, or stops";
    EXPECT_EQ(p->hits(), 0);

    // Right on top of it at speed: down it goes, away from the car, then it gets up and runs.
    aim(1.0f, 9);
    frame(0.02f);
    frame(0.02f);
    ASSERT_EQ(p->state(), Pedestrian::State::Down);
    EXPECT_EQ(p->hits(), 1);
    auto* bump = named("Pedestrians")->getComponent<eng::AudioSource>();
    ASSERT_NE(bump, nullptr);
    EXPECT_TRUE(bump->isPlaying()) << "the knock is heard";
    car->body()->setVelocity({});
    seconds(1);
    EXPECT_EQ(p->animator->currentState(), "Down");
    EXPECT_EQ(p->state(), Pedestrian::State::Down);
    seconds(2);
    EXPECT_EQ(p->state(), Pedestrian::State::Fleeing);
    EXPECT_EQ(p->animator->currentState(), "Run");
    seconds(8);
    EXPECT_NE(p->state(), Pedestrian::State::Down);
    EXPECT_NE(p->state(), Pedestrian::State::Fleeing) << "it calms down and walks on";
    EXPECT_TRUE(onPavement(p->transform().position()));
}

TEST_F(PedestriansTest, TheWalkStateCarriesAWalkerByItsClipsRootMotion) {
    openWorld();
    seconds(2);
    // A walker in the middle of a straight stretch of its walk.
    Pedestrian* p = nullptr;
    for (int tries = 0; tries < 200 && !p; ++tries) {
        for (Pedestrian* q : active())
            if (q->animator->currentState() == "Walk" && q->animator->timeInState() > 0.3f) p = q;
        if (!p) frame(0.02f);
    }
    ASSERT_NE(p, nullptr);
    eng::Animator& a = *p->animator;
    const eng::Animator::RootMotionClip* clip = nullptr;
    for (const auto& c : a.rootMotionClips)
        if (c.state == "Walk") clip = &c;
    ASSERT_NE(clip, nullptr);
    int checked = 0;
    for (int i = 0; i < 30; ++i) {
        Vec3 before = p->transform().position();
        eng::Quat turn = p->transform().rotation();
        float t0 = a.timeInState();
        frame(0.02f);
        if (a.currentState() != "Walk" || eng::angleBetween(turn, p->transform().rotation()) > 0.01f)
            continue;
        Vec3 expected = turn * (clip->displacementAt(a.timeInState()) - clip->displacementAt(t0));
        Vec3 moved = p->transform().position() - before;
        moved.y = 0;
        EXPECT_NEAR(moved.x, expected.x, 0.005f);
        EXPECT_NEAR(moved.z, expected.z, 0.005f);
        ++checked;
    }
    EXPECT_GT(checked, 10);

    // Without the behaviour on its walk state the walk moves nobody.
    for (auto* rm : p->gameObject().getComponents<vUseRootMotion>())
        if (rm->state == "Walk") rm->setEnabled(false);
    p->animator->setBool("Run", false);
    Vec3 held = p->transform().position();
    frame(0.02f);
    if (a.currentState() == "Walk") {
        EXPECT_LT(eng::distance(held, p->transform().position()), 1e-4f);
    }
}

}  // namespace
}  // namespace openworld_test
