// Touch phases, the mouse as a finger, keys and axes, fed through the same calls the SDL layer
// uses.
#include "engine/input/input.h"

#include "tests/support/fixture.h"

namespace {

using eng::Input;
using eng::TouchPhase;

// Fixture for the input tests. Each test queues raw events on input, then calls frame() so that
// the queries reflect them; several events queued before one frame() are resolved together in that
// frame.
class InputTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, because the next line dereferences world.
        WorldTest::SetUp();
        input = &Input::ensure(*world);
    }
    // Set again for each test from that test's world; the fixture never deletes it.
    Input* input = nullptr;
};

TEST_F(InputTest, TouchGoesThroughEveryPhaseOncePerFrame) {
    input->touchDown(5, {100, 100});
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->getTouch(0).fingerId, 5);

    frame();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Stationary);

    input->touchMove(5, {110, 95});
    // Two moves before one frame merge into a single Moved touch. The delta is measured from the
    // last frame's position, so (100,100) to (130,90) gives (30,-10), not the (20,-5) of the
    // second move alone.
    input->touchMove(5, {130, 90});
    frame();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->getTouch(0).deltaPosition, (eng::Vec2{30, -10}));
    EXPECT_EQ(input->getTouch(0).position, (eng::Vec2{130, 90}));

    input->touchUp(5, {130, 90});
    frame();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame and leaves the list on the next, so code polling
    // once per frame can't miss the release.
    frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, QuickTapStillShowsBeganThenEnded) {
    input->touchDown(1, {10, 10});
    // Down and up arrive before any frame has run. The release is held back a frame, otherwise a
    // poller would see only one of the two phases, or no touch.
    input->touchUp(1, {10, 10});
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchAndOutOfRangeIndex) {
    input->touchDown(2, {1, 1});
    frame();
    input->touchCancel(2);
    frame();
    // A cancelled touch is still listed for this frame, with its own phase, so a reader can tell
    // it from a normal release.
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Canceled);
    // Reading past the end gives an empty touch, never a crash.
    EXPECT_EQ(input->getTouch(7).fingerId, 0);
}

TEST_F(InputTest, MouseIsOneFingerAndPinchKeyAddsAMirroredSecond) {
    input->setScreenSize({1000, 500});
    input->mouseMove({200, 100});
    input->mouseButton(0, true);
    frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->getTouch(0).fingerId, Input::kMouseFinger);
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_TRUE(input->getMouseButton(0));
    input->mouseMove({250, 100});
    frame();
    EXPECT_EQ(input->getTouch(0).phase, TouchPhase::Moved);
    // Mouse axes are scaled by 0.1 per pixel: the move from x 200 to 250 is 50 pixels and reads
    // 5.0.
    EXPECT_FLOAT_EQ(input->getAxisRaw("Mouse X"), 5.0f);
    input->mouseButton(0, false);
    frame();
    EXPECT_TRUE(input->getMouseButtonUp(0));
    EXPECT_FALSE(input->getMouseButton(0));
    frame();
    EXPECT_EQ(input->touchCount(), 0);

    input->key("left ctrl", true);
    input->mouseButton(0, true);
    frame();
    ASSERT_EQ(input->touchCount(), 2);
    // The second finger is the pointer mirrored through the screen centre: (1000 - 250, 500 - 100)
    // = (750, 400). It is recomputed as the mouse moves, so x 300 gives 700 below.
    EXPECT_EQ(input->getTouch(1).position, (eng::Vec2{750, 400}));
    input->mouseMove({300, 100});
    frame();
    EXPECT_EQ(input->getTouch(1).position, (eng::Vec2{700, 400}));
}

TEST_F(InputTest, KeysAndAxes) {
    input->key("r", true);
    frame();
    EXPECT_TRUE(input->getKeyDown("r"));
    EXPECT_TRUE(input->getKey("r"));
    frame();
    EXPECT_FALSE(input->getKeyDown("r"));
    EXPECT_TRUE(input->getKey("r"));
    input->key("r", false);
    frame();
    EXPECT_TRUE(input->getKeyUp("r"));
    EXPECT_FALSE(input->getKey("r"));

    input->key("right", true);
    frame(0.1f);
    EXPECT_FLOAT_EQ(input->getAxisRaw("Horizontal"), 1.0f);
    // The raw axis jumps to 1 at once, while the smoothed one climbs by 3 per second: 0.1 s gives
    // 0.3. The one-second run that follows is ample to reach the cap of 1.
    EXPECT_NEAR(input->getAxis("Horizontal"), 0.3f, 1e-4);  // eases in
    run(1.0, 0.1f);
    EXPECT_FLOAT_EQ(input->getAxis("Horizontal"), 1.0f);
    // The key must be released before the stick is checked, so that Horizontal can fall to 0 with
    // only the small stick offset left.
    input->key("right", false);
    input->controllerAxis("lefty", -0.8f);
    input->controllerAxis("leftx", 0.1f);  // inside the dead zone
    frame();
    EXPECT_FLOAT_EQ(input->getAxisRaw("Vertical"), -0.8f);
    EXPECT_FLOAT_EQ(input->getAxisRaw("Horizontal"), 0.0f);
    // An unknown axis name reads as zero instead of failing.
    EXPECT_EQ(input->getAxis("No Such Axis"), 0.0f);
}

TEST_F(InputTest, AccelerometerFromKeysUntilASensorReports) {
    EXPECT_FLOAT_EQ(input->acceleration().z, -1.0f);
    input->key("e", true);
    run(1.0, 0.05f);
    EXPECT_NEAR(input->acceleration().x, 0.5f, 1e-4);
    // The "e" key is still held here, so the x of -0.2 read below shows that a sensor report
    // replaces the key-driven tilt rather than adding to it.
    input->sensorAcceleration({-0.2f, 0.1f, -0.97f});
    frame();
    EXPECT_TRUE(input->accelerometerIsSensor());
    EXPECT_FLOAT_EQ(input->acceleration().x, -0.2f);
}

}  // namespace

namespace {

TEST_F(InputTest, FirstRealFingerWorksTheMouseButton) {
    input->touchDown(7, {300, 200});
    input->touchDown(8, {600, 200});  // a second finger does not
    frame();
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_TRUE(input->getMouseButton(0));
    EXPECT_EQ(input->mousePosition(), (eng::Vec2{300, 200}));
    EXPECT_EQ(input->touchCount(), 2);  // and no extra mouse finger appears
    input->touchMove(7, {310, 200});
    input->touchMove(8, {900, 200});
    frame();
    // Only finger 7 counts: its 10 pixels give 1.0, while the 300 pixels of finger 8 would have
    // given 30.
    EXPECT_FLOAT_EQ(input->getAxisRaw("Mouse X"), 1.0f);
    input->touchUp(7, {310, 200});
    frame();
    // Lifting finger 7 releases the button although finger 8 is still down; the button doesn't
    // pass to the remaining finger.
    EXPECT_TRUE(input->getMouseButtonUp(0));
    EXPECT_FALSE(input->getMouseButton(0));
}

}  // namespace

namespace {

TEST_F(InputTest, SecondaryButtonDragsAndTwoFingerPinch) {
    input->mouseMove({100, 100});
    frame();
    input->mouseButton(1, true);
    input->mouseMove({130, 90});
    frame();
    EXPECT_EQ(input->secondaryDrag().x, 0.0f);  // the frame of the press moves nothing
    input->mouseMove({150, 80});
    frame();
    // Measured from the previous frame's position: (130,90) to (150,80) is (20,-10).
    EXPECT_FLOAT_EQ(input->secondaryDrag().x, 20);
    EXPECT_FLOAT_EQ(input->secondaryDrag().y, -10);
    EXPECT_EQ(input->touchCount(), 0);  // not a finger
    input->mouseButton(1, false);
    // This move shares a frame with the release, so it adds no drag.
    input->mouseMove({170, 80});
    frame();
    EXPECT_EQ(input->secondaryDrag().x, 0.0f);
    input->mouseMove({190, 80});  // the primary button only: no secondary drag
    frame();
    EXPECT_EQ(input->secondaryDrag().x, 0.0f);

    input->touchDown(3, {400, 500});
    input->touchDown(4, {600, 500});
    frame();
    EXPECT_FALSE(input->pinching());  // both just began
    input->touchMove(3, {350, 500});
    input->touchMove(4, {660, 500});
    frame();
    EXPECT_TRUE(input->pinching());
    // The delta is the change in finger distance since the last frame: 600 - 400 = 200 grows to
    // 660 - 350 = 310, hence 110. With no movement in the next frame it returns to 0.
    EXPECT_FLOAT_EQ(input->pinchDelta(), 110);
    frame();
    EXPECT_FLOAT_EQ(input->pinchDelta(), 0);
    input->touchUp(3, {350, 500});
    frame();
    // The first frame still lists the lifted finger as ended; the second drops it.
    frame();
    EXPECT_FALSE(input->pinching());  // one finger left
}

}  // namespace
