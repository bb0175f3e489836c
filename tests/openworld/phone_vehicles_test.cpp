// The phone's bike and helicopter in the real open world: spawned after the rewarded video,
// entered like a car and driven or flown with the on-screen controls only.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "scenes/driving/OnScreenDriver.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

// Drives both deliveries through taps and held touches, the way a player would. Each test runs in
// a fixed order: order() puts the vehicle in the world and the player beside it, getIn() makes it
// the current player, and only then can driven() and bot() find what they need. The bot works the
// pedals and steering from a target and a cruise speed. The helicopter test adds the lift buttons
// with fingers of its own and moves through climb, crossing and descent until the skids touch the
// roof.
class PhoneVehiclesTest : public OpenWorldTest {
  protected:
    void SetUp() override {
        OpenWorldTest::SetUp();
        world->prefs().setInt("cnt", 0);  // the steering wheel
        openWorld(false, 1);
        auto& s = sdk::Services::of(*world).settings();
        s.adAnswer = sdk::Answer::Watch;
        s.adSeconds = 1;
        seconds(1);
    }
    // Orders from the phone's app and walks up to the delivery; returns what arrived.
    eng::GameObject* order(const char* app, const char* product) {
        size_t before = world->findAllWithTag("DemoCar").size();
        tap("PhoneButton");
        tap(app);
        tap(product);
        // Has to outlast the one-second rewarded video set in SetUp(), as the vehicle comes after
        // it.
        seconds(3);
        auto all = world->findAllWithTag("DemoCar");
        // Exactly one more tagged car must exist; otherwise the caller gets nullptr and its
        // assertion ends the test.
        if (all.size() != before + 1) return nullptr;
        // Relies on the newest object being listed last.
        eng::GameObject* got = all.back();
        walkTo(got->transform().position() + got->transform().right() * 1.6f);
        seconds(0.2);
        return got;
    }
    void getIn() {
        tap("GetInCar");
        seconds(4);  // the interstitial of getting in plays out
    }
    eng::VehicleController* driven() { return gm->CurrentPlayer->getComponent<eng::VehicleController>(); }
    // The touch stays down over later frames until a call with the same finger and false. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void hold(int finger, const char* control, bool down) {
        eng::GameObject* o = world->find(control);
        ASSERT_NE(o, nullptr) << control;
        auto& in = eng::Input::ensure(*world);
        if (down)
            in.touchDown(finger, pointOf(*o));
        else
            in.touchUp(finger, pointOf(*o));
    }
    scenes::driving::OnScreenDriver* bot() {
        scenes::driving::OnScreenDriver* b = nullptr;
        world->build(
            [&] { b = world->createObject("TouchBot")->addComponent<scenes::driving::OnScreenDriver>(); });
        b->controls = scenes::driving::controlsOf(*world->findObjectOfType<TouchDriveButtons>(true));
        return b;
    }
};

TEST_F(PhoneVehiclesTest, ABikeArrivesAndIsRiddenWithTheOnScreenPedals) {
    eng::GameObject* bike = order("BikesApp", "Product0");
    ASSERT_NE(bike, nullptr);
    getIn();
    ASSERT_FALSE(gm->onFoot());
    auto* v = driven();
    ASSERT_EQ(v->carSpec.kind, eng::VehicleKind::Bike);
    eng::Vec3 start = v->transform().position();
    auto* b = bot();
    b->cruiseSpeed = 40;
    // The target is too far to reach: 40 km/h for 5 s covers about 55 m of the 200, so the bike is
    // still under way when it is measured.
    b->driveTo(start + v->transform().forward() * 200.0f);
    seconds(5);
    EXPECT_GT(distance(v->transform().position(), start), 15.0f);
    EXPECT_FALSE(v->fallen());
    EXPECT_FALSE(world->find("LiftUp")) << "no climb buttons on a bike";
}

TEST_F(PhoneVehiclesTest, TheHelicopterFliesFromItsSpawnToARooftopAndLands) {
    eng::GameObject* heli = order("AirApp", "Product25");
    ASSERT_NE(heli, nullptr);
    getIn();
    ASSERT_FALSE(gm->onFoot());
    auto* v = driven();
    ASSERT_EQ(v->carSpec.kind, eng::VehicleKind::Helicopter);
    ASSERT_TRUE(world->find("LiftUp"));

    // The nearest roof, on its corner away from the plant room of a large roof.
    eng::Vec3 from = v->transform().position(), roof;
    float best = 1e9f;
    for (auto* b : world->find("Buildings")->children()) {
        auto* box = b->getComponent<eng::BoxCollider>();
        if (!box || box->size.x < 8 || box->size.z < 8) continue;
        // The height is half the box above its centre. A box 20 wide, 30 high and 20 deep gives an
        // offset of (-5, 15, 5).
        eng::Vec3 top = b->transform().position() +
                        eng::Vec3{-0.25f * box->size.x, box->size.y * 0.5f, 0.25f * box->size.z};
        float d = distance(eng::Vec3{top.x, 0, top.z}, eng::Vec3{from.x, 0, from.z});
        // Nearer roofs are left out so that there is a real crossing to fly; best stays at 1e9 if
        // nothing qualifies.
        if (d > 30 && d < best) {
            best = d;
            roof = top;
        }
    }
    ASSERT_LT(best, 1e8f);

    auto* pilot = bot();
    pilot->cruiseSpeed = 35;
    pilot->fullLockAngle = 30;
    pilot->brakeOverCruise = 1;
    // These mirror which lift buttons are held, so hold() is called only when a phase change
    // alters them.
    bool climbing = false, descending = false;
    bool landed = false;
    int phase = 0;  // 0 climb, 1 fly over the roof, 2 descend onto it
    double t0 = world->time().time();
    for (int step = 0; step < 3500; ++step) {  // 70 s, before the first incoming call
        eng::Vec3 p = v->transform().position();
        eng::Vec3 to{roof.x - p.x, 0, roof.z - p.z};
        eng::Vec3 vel = v->body()->velocity();
        float flatSpeed = eng::Vec3{vel.x, 0, vel.z}.length();
        if (phase == 0 && p.y > roof.y + 6) phase = 1;
        if (phase == 1 && to.length() < 3 && flatSpeed < 2.5f) phase = 2;
        if (phase == 2 && p.y < roof.y + 1.5f && to.length() > 6) phase = 0;  // missed it: go round
        // The assignment inside the call records the new state and passes it on as down. In phase
        // 1 neither button is held.
        if ((phase == 0) != climbing) hold(61, "LiftUp", climbing = phase == 0);
        if ((phase == 2) != descending) hold(62, "LiftDown", descending = phase == 2);
        // Toward the roof, slower as it comes closer (the pilot pulls the nose up when faster).
        if (phase == 0) {
            pilot->stop();
        } else {
            // The limit is twice the distance: 35 from 17.5 m outwards, 10 at 5 m.
            pilot->cruiseSpeed = std::min(35.0f, to.length() * 2.0f);
            pilot->driveTo(roof);
        }
        frame(0.02f);
        // Touching down on the street or a much lower roof does not count, hence the height check.
        if (v->isGrounded() && p.y > roof.y - 1) {
            landed = true;
            break;
        }
    }
    // The loop can end in mid-descent, with the finger still down.
    if (descending) hold(62, "LiftDown", false);
    pilot->stop();
    ASSERT_TRUE(landed) << "the helicopter did not land on the roof at " << roof.x << "," << roof.z;
    seconds(1);
    eng::Vec3 p = v->transform().position();
    std::printf("landed on the roof at %.1f m, %.1f m from the chosen spot, after %.1f s\n", p.y,
                distance(eng::Vec3{p.x, 0, p.z}, eng::Vec3{roof.x, 0, roof.z}), world->time().time() - t0);
    EXPECT_NEAR(p.y, roof.y, 0.5f);
    // An up.y of 0.98 allows a tilt of about 11 degrees.
    EXPECT_GT(v->transform().up().y, 0.98f) << "level on the flat roof";
    EXPECT_LT(v->body()->velocity().length(), 0.5f);
}

}  // namespace
}  // namespace openworld_test
