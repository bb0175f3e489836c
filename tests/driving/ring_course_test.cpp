/*
 * Takes a car through a three-ring course and checks that the rings appear in turn, that the reset
 * button follows progress and speed, and that the finish callback fires once. The car is placed in
 * each ring instead of being driven there, and the world then runs so the ring can notice it.
 * lastrings::onetime is static, so it is cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/controls.h"
#include "game/gameplay/LevelScripts.h"
#include "scenes/driving/RingCourse.h"
#include "tests/driving/driving_fixture.h"

using namespace eng;

namespace {

class RingCourseTest : public driving_test::DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        lastrings::onetime = false;
        world->build([&] {
            auto* canvas = world->createObject("HUD");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>()->stretch();
            course = scenes::driving::buildRingCourse(*world, world->createObject("Level"), canvas,
                                                      {{0, 0, 30}, {0, 0, 60}, {20, 0, 90}}, [this] { ++finished; });
            car = makeCar("PlayerCar", {0, 0.2f, 0});
            car->gameObject().tag = "Player";
        });
        // Lets the car settle on its wheels before a test looks at the course.
        run(1.0, 0.02f);
    }
    void TearDown() override {
        lastrings::onetime = false;
        DrivingTest::TearDown();
    }
    // Stopping the car first keeps it inside the ring for the five steps that follow. Rings show
    // one at a time, so call this in course order.
    void passRing(int i) {
        car->body()->setVelocity({});
        car->transform().setPosition(course.rings[static_cast<size_t>(i)]->transform().position() + Vec3{0, 0.3f, 0});
        run(0.1, 0.02f);
    }
    // The button's first child is what gets shown and hidden, so the button object's own state
    // would not answer this.
    bool resetShown() const { return course.resetButton->transform().child(0)->gameObject().activeSelf(); }

    scenes::driving::RingCourse course;
    VehicleController* car = nullptr;
    int finished = 0;
};

TEST_F(RingCourseTest, RingsShowOneAtATimeAndTheResetButtonAppearsAfterTheFirst) {
    EXPECT_TRUE(course.rings[0]->activeSelf());
    EXPECT_FALSE(course.rings[1]->activeSelf());
    EXPECT_FALSE(resetShown()) << "before the first ring";
    passRing(0);
    EXPECT_FALSE(course.rings[0]->activeSelf());
    EXPECT_TRUE(course.rings[1]->activeSelf());
    run(1.0, 0.02f);  // stand still
    EXPECT_GE(levelonemission::instance->x, 1);
    EXPECT_TRUE(resetShown());
    // A speed of 10 is clearly over the limit of 5, and one frame is enough for the button to
    // react.
    car->body()->setVelocity({0, 0, 10});
    frame(0.02f);
    EXPECT_FALSE(resetShown()) << "hidden above 5";
    EXPECT_FALSE(course.resetButton->getComponent<Button>()->interactable);
    passRing(1);
    passRing(2);
    EXPECT_TRUE(lastrings::onetime);
    EXPECT_EQ(finished, 1);
}

}  // namespace
