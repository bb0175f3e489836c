// The interface event system: hit-testing with reference-resolution scaling, topmost-first,
// drags staying with the pressed control, and two fingers on two controls at once.
#include "engine/input/ui_events.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

// Presses, drags and releases fingers on small interface layouts and checks which control receives
// each event. Touches enter through Input, and each frame passes them to the event system, which
// finds the control under the finger and calls its pointer handlers. Recorder counts those calls,
// so a test can prove both that one control was reached and that another was left alone.
// UIEventsTest supplies the shared canvas and a window at half the reference resolution, so
// layouts are written in reference units while finger positions are in pixels.
struct Recorder : Component, PointerHandler {
    int downs = 0, ups = 0, drags = 0, begins = 0, ends = 0;
    Vec2 lastDrag;
    void onPointerDown(const PointerEventData&) override { ++downs; }
    void onPointerUp(const PointerEventData&) override { ++ups; }
    void onBeginDrag(const PointerEventData&) override { ++begins; }
    void onDrag(const PointerEventData& e) override {
        ++drags;
        lastDrag = e.position;
    }
    void onEndDrag(const PointerEventData&) override { ++ends; }
};

class UIEventsTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        input = &Input::ensure(*world);
        // A 960x540 window: half the reference resolution, so every reference unit is half a pixel.
        input->setScreenSize({960, 540});
        canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
    }
    // Places a control by anchor, offset and size in reference units, under the canvas unless a
    // parent is given. Creation order matters: among overlapping siblings, the one made later is
    // on top.
    template <class T>
    T* control(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        auto* o = world->createObject(name, parent ? parent : canvas);
        o->addComponent<RectTransform>()->place(anchor, pos, size);
        return o->addComponent<T>();
    }
    // The press and the release each get a frame of their own, so the control sees them one after
    // the other. The finger number can be reused by the next tap.
    void tap(int finger, Vec2 p) {
        input->touchDown(finger, p);
        frame();
        input->touchUp(finger, p);
        frame();
    }
    Input* input = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UIEventsTest, TapHitsTheScaledRectOnly) {
    // 400x200 reference units at the bottom-left corner, offset by (300, 150) units.
    auto* button = control<Button>("Play", {0, 0}, {300, 150}, {400, 200});
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // On screen: centre (150, 75) px, 200x100 px, so x 50..250 and y 25..125.
    tap(0, {60, 30});
    EXPECT_EQ(clicks, 1);
    tap(0, {260, 75});  // would be inside at full scale
    // Five pixels above the top edge at y 125, while the tap before it was ten pixels past the
    // right edge at x 250.
    tap(0, {150, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventsTest, TopmostControlWinsAndPanelsBlock) {
    auto* below = control<Button>("Below", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* above = control<Button>("Above", {0.5f, 0.5f}, {0, 0}, {200, 200});
    int b = 0, a = 0;
    below->onClick.addListener([&] { ++b; });
    above->onClick.addListener([&] { ++a; });
    // The window's centre, where both overlap. On screen the small button covers x 430..530 and
    // the big one x 380..580, so x 560 below hits only the big one.
    tap(0, {480, 270});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    tap(0, {480 + 80, 270});  // outside the small one, inside the big one
    EXPECT_EQ(b, 1);

    // A label inside a button passes the press to the button.
    auto* label = world->createObject("Label", &above->gameObject());
    label->addComponent<RectTransform>()->stretch();
    label->addComponent<Text>()->text = "Go";
    tap(0, {480, 270});
    EXPECT_EQ(a, 2);

    // A full-screen panel drawn on top keeps both from being pressed.
    control<Image>("Modal", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    // The panel has no click action of its own and hangs from the canvas, not from a button, so
    // the press stops there instead of being passed on.
    tap(0, {480, 270});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // Neither button covers (10, 10); the panel alone makes this point count as interface.
    EXPECT_TRUE(input->events().isPointerOverInterface(*world, {10, 10}, {960, 540}));
}

TEST_F(UIEventsTest, DragsStayWithThePressedControlUntilRelease) {
    auto* pad = control<Recorder>("Pad", {0, 0}, {200, 200}, {400, 400});  // px 0..200
    // Its centre is 100 pixels in from the top-right corner, at (860, 440), so it covers x
    // 760..960 and y 340..540 and does contain the point (900, 500) used below.
    control<Recorder>("Other", {1, 1}, {-200, -200}, {400, 400});
    input->touchDown(3, {100, 100});
    frame();
    EXPECT_EQ(pad->downs, 1);
    input->touchMove(3, {104, 100});  // under the drag threshold
    frame();
    EXPECT_EQ(pad->begins, 0);
    input->touchMove(3, {900, 500});  // far outside, over the other control
    // One large move crosses the threshold, so the begin and the first drag arrive in the same
    // frame.
    frame();
    EXPECT_EQ(pad->begins, 1);
    EXPECT_EQ(pad->drags, 1);
    EXPECT_EQ(pad->lastDrag, (Vec2{900, 500}));
    auto* other = world->find("Other")->getComponent<Recorder>();
    EXPECT_EQ(other->downs + other->drags, 0);
    input->touchUp(3, {900, 500});
    frame();
    EXPECT_EQ(pad->ups, 1);
    EXPECT_EQ(pad->ends, 1);
    EXPECT_EQ(other->ups, 0);
}

TEST_F(UIEventsTest, ReleaseOutsideDoesNotClick) {
    auto* button = control<Button>("B", {0.5f, 0.5f}, {0, 0}, {200, 200});
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    input->touchDown(0, {480, 270});
    frame();
    EXPECT_TRUE(button->pressed());
    // The button covers x 430..530 and y 220..320, so the finger is well outside it when lifted.
    // The press still has to be cleared, only without a click.
    input->touchMove(0, {10, 10});
    input->touchUp(0, {10, 10});
    frame();
    frame();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventsTest, TwoFingersOnTwoControlsAtOnce) {
    auto* gas = control<Recorder>("Gas", {1, 0}, {-200, 200}, {400, 400});
    auto* steer = control<Recorder>("Steer", {0, 0}, {200, 200}, {400, 400});
    // Each finger lands on the centre of its control: (960 - 100, 100) for the gas and (100, 100)
    // for the steering.
    input->touchDown(10, {860, 100});
    input->touchDown(11, {100, 100});
    frame();
    EXPECT_EQ(gas->downs, 1);
    EXPECT_EQ(steer->downs, 1);
    input->touchMove(11, {150, 100});
    frame();
    EXPECT_EQ(steer->drags, 1);
    EXPECT_EQ(gas->drags, 0);
    input->touchUp(10, {860, 100});
    frame();
    EXPECT_EQ(gas->ups, 1);
    EXPECT_EQ(steer->ups, 0);
    // Lifting finger 10 must not disturb what finger 11 is holding.
    EXPECT_EQ(input->events().pressedControl(11), &steer->gameObject());
}

TEST_F(UIEventsTest, SliderFollowsTheFingerAndDisabledControlsIgnoreIt) {
    auto* slider = control<Slider>("Volume", {0, 0.5f}, {400, 0}, {800, 60});  // px 0..400
    input->touchDown(0, {100, 270});
    frame();
    // 100 of the slider's 400 pixels gives 0.25; pressing alone sets the value, before any drag.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    input->touchMove(0, {500, 270});  // past the end: clamps
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    input->touchUp(0, {500, 270});
    frame();

    auto* button = control<Button>("Off", {0.5f, 0.5f}, {0, 300}, {200, 100});
    button->interactable = false;
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // The offset of 300 units is 150 pixels, so y 270 + 150 = 420 is the button's exact centre.
    // Only the interactable flag can be stopping the click.
    tap(0, {480, 420});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventsTest, InputFieldTakesKeyboardWhileFocused) {
    auto* field = control<InputField>("Name", {0.5f, 0.5f}, {0, 0}, {600, 100});
    std::string ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended = s; });
    tap(0, {480, 270});
    EXPECT_TRUE(field->focused());
    // Text and keys are fed before a single frame and take effect in order: "Ana" is entered, then
    // the backspace removes its last letter.
    input->textEntered("Ana");
    input->key("backspace", true);
    input->key("backspace", false);
    frame();
    EXPECT_EQ(field->text(), "An");
    tap(0, {10, 10});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, "An");
    // Text typed without focus is dropped, so the field keeps its earlier contents.
    input->textEntered("x");
    frame();
    EXPECT_EQ(field->text(), "An");
}

TEST_F(UIEventsTest, DestroyedPressedControlReleasesQuietly) {
    auto* pad = control<Recorder>("Pad", {0, 0}, {200, 200}, {400, 400});
    input->touchDown(0, {100, 100});
    frame();
    world->destroy(&pad->gameObject());
    // Lets the destruction finish before the finger moves again. From here on pad must not be
    // used, and the event system has to drop its own hold on the control too.
    frame();
    input->touchMove(0, {150, 150});
    input->touchUp(0, {150, 150});
    frame();
    EXPECT_EQ(input->events().pressedControl(0), nullptr);
}

}  // namespace

namespace {

class ScrollViewTest : public UIEventsTest {
  protected:
    // A 400x200-unit window at the screen's centre, content of 10 buttons of 200 units.
    void build() {
        view = control<ScrollRect>("View", {0.5f, 0.5f}, {0, 0}, {400, 200});
        view->gameObject().addComponent<RectMask>();
        auto* content = world->createObject("Content", &view->gameObject());
        auto* rt = content->addComponent<RectTransform>();
        rt->place({0.5f, 0.5f}, {800, 0}, {2000, 200});  // starts at its left end
        view->content = rt;
        for (int i = 0; i < 10; ++i) {
            auto* b = control<Button>("Item" + std::to_string(i), {0, 0.5f},
                                      {100 + 200 * static_cast<float>(i), 0}, {200, 200}, content);
            b->onClick.addListener([this, i] { clicked.push_back(i); });
        }
        view->onValueChanged.addListener([this](Vec2 p) { positions.push_back(p.x); });
    }
    ScrollRect* view = nullptr;
    std::vector<int> clicked;
    std::vector<float> positions;
};

TEST_F(ScrollViewTest, ATapOutsideTheWindowMissesClippedItems) {
    build();
    // Screen centre (480, 270); the window spans x 380..580 px. Item 0 at 380..480.
    tap(0, {400, 270});
    EXPECT_EQ(clicked, std::vector<int>{0});
    // Item 3 lies at 680..780 px, beyond the window: not reachable.
    tap(0, {700, 270});
    EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ScrollViewTest, DraggingOverAButtonScrollsWithoutPressingItAndStopsAtTheEnds) {
    build();
    input->touchDown(0, {560, 270});
    frame();
    for (int i = 1; i <= 5; ++i) {
        input->touchMove(0, {560 - 20.0f * i, 270});
        frame();
    }
    input->touchUp(0, {460, 270});
    frame();
    EXPECT_TRUE(clicked.empty());
    ASSERT_FALSE(positions.empty());
    // 100 px is 200 units of a 1600-unit range.
    EXPECT_GE(positions.back(), 0.125f - 1e-3f);
    // A flick keeps moving, slows down and never passes the end.
    float flung = view->normalizedPosition().x;
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_GT(view->normalizedPosition().x, flung);
    EXPECT_LE(view->normalizedPosition().x, 1.0f);
    EXPECT_EQ(view->velocity().length(), 0.0f);

    view->setNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, -800);
    view->scrollBy({-500, 0});
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, -800);
    view->setNormalizedPosition({-3, 0});
    EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0);
    // At the far end item 9 sits in the window's right half (x 480..580 px) and taps again.
    view->setNormalizedPosition({1, 0});
    tap(0, {560, 270});
    EXPECT_EQ(clicked, std::vector<int>{9});
}

}  // namespace
