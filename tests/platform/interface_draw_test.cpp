// The interface drawn for real (needs a display): controls land where their rects say at any
// window size, pressed and disabled looks differ, fills cut where the amount says.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/renderer.h"
#include "engine/render/material.h"
#include "engine/ui/controls.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

// Every test runs on an OpenGL 3.3 core and an OpenGL ES 3.0 context.
class InterfaceDrawTest : public testing_support::WorldTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        WindowSpec windowSpec;
        windowSpec.width = kW;
        windowSpec.height = kH;
        windowSpec.vsync = false;
        windowSpec.gles = GetParam();
        ASSERT_TRUE(window.create(windowSpec));
        renderer = std::make_unique<FrameRenderer>();
        canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
    }
    GameObject* add(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        auto* o = world->createObject(name, canvas);
        o->addComponent<RectTransform>()->place(anchor, pos, size);
        return o;
    }
    // RGBA of the pixel at (x, y), origin bottom-left like the rects.
    std::array<int, 4> pixel(const std::vector<unsigned char>& px, int x, int y) const {
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    std::vector<unsigned char> draw() {
        renderer->render(*world, kW, kH);
        auto px = renderer->readPixels(kW, kH);
        if (const char* keep = std::getenv("SIDESTREET_UI_SHOT")) savePng(keep, kW, kH, px);
        return px;
    }
    static constexpr int kW = 960, kH = 540;  // half the reference resolution
    GlWindow window;
    std::unique_ptr<FrameRenderer> renderer;
    GameObject* canvas = nullptr;
};

TEST_P(InterfaceDrawTest, ControlsDrawWhereTheirRectsAreWithTheirLooks) {
    auto* panel = add("Panel", {0, 0}, {200, 200}, {400, 400});  // px 0..200 at the bottom-left
    panel->addComponent<Image>()->color = {1, 0, 0, 1};
    auto* fill = add("Fill", {1, 0}, {-200, 200}, {400, 400});  // px 760..960
    auto* img = fill->addComponent<Image>();
    img->color = {0, 1, 0, 1};
    img->cornerRadius = 0;
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    auto* b = add("Button", {0.5f, 0.5f}, {0, 0}, {400, 160});
    b->addComponent<Image>()->color = {0.2f, 0.4f, 1, 1};
    auto* button = b->addComponent<Button>();
    auto* label = add("Label", {0.5f, 1}, {0, -100}, {1200, 120});
    auto* text = label->addComponent<Text>();
    text->text = "LOADING 100%";
    text->fontSize = 80;

    auto px = draw();
    EXPECT_EQ(pixel(px, 100, 100)[0], 255);  // red panel inside its rect
    EXPECT_LT(pixel(px, 210, 100)[0], 60);   // and not beyond it
    EXPECT_GT(pixel(px, 800, 100)[1], 200);  // the filled left half of the green bar
    EXPECT_LT(pixel(px, 920, 100)[1], 60);   // the empty right half
    auto normal = pixel(px, 480, 270);
    EXPECT_GT(normal[2], 200);
    int lightInLabel = 0;
    for (int x = 200; x < 760; ++x)
        for (int y = 440; y < 500; ++y) lightInLabel += pixel(px, x, y)[0] > 200;
    EXPECT_GT(lightInLabel, 500) << "text drawn";

    PointerEventData e;
    button->pointerDown(e);
    auto pressed = pixel(draw(), 480, 270);
    EXPECT_LT(pressed[2], normal[2]);  // pressed: darker
    button->pointerUp(e, false);
    button->interactable = false;
    auto disabled = pixel(draw(), 480, 270);
    EXPECT_LT(disabled[2], normal[2]);  // faded
    EXPECT_GT(disabled[0], normal[0]);  // greyed
}

TEST_P(InterfaceDrawTest, EveryControlKindDraws) {
    auto* bg = add("Background", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    bg->addComponent<Image>()->color = {0.1f, 0.14f, 0.22f, 1};
    bg->getComponent<Image>()->cornerRadius = 0;
    add("Slider", {0.5f, 0.5f}, {0, 300}, {800, 80})->addComponent<Slider>()->setValue(0.7f);
    add("Toggle", {0.5f, 0.5f}, {-300, 100}, {120, 120})->addComponent<Toggle>()->setIsOn(true);
    add("ToggleOff", {0.5f, 0.5f}, {-100, 100}, {120, 120})->addComponent<Toggle>();
    auto* field = add("Field", {0.5f, 0.5f}, {300, 100}, {500, 110})->addComponent<InputField>();
    field->placeholder = "Your name";
    auto* radial = add("Timer", {0.5f, 0.5f}, {0, -200}, {200, 200})->addComponent<Image>();
    radial->fillMethod = FillMethod::Radial360;
    radial->fillAmount = 0.75f;
    radial->cornerRadius = 100;
    auto* burst = add("Coins", {0.5f, 0.5f}, {500, -200}, {100, 100})->addComponent<ParticleImage>();
    burst->duration = 100;
    burst->play();
    auto* b = add("Play", {0.5f, 0.5f}, {-500, -200}, {360, 120});
    b->addComponent<Button>();
    add("PlayLabel", {0.5f, 0.5f}, {-500, -200}, {360, 120})->addComponent<Text>()->text = "PLAY";

    auto px = draw();
    auto at = [&](float rx, float ry) {
        return pixel(px, static_cast<int>(rx / 2 + 480), static_cast<int>(ry / 2 + 270));
    };
    EXPECT_GT(at(-300, 100)[2], 200);       // the ticked toggle is accent blue
    EXPECT_GT(at(-100, 100)[0], 200);       // the empty one is white inside
    EXPECT_GT(at(300 - 240, 100)[0], 200);  // the field is white
    EXPECT_LT(at(-45, -155)[0], 60);        // radial from the top, clockwise: the last quarter is open
    EXPECT_GT(at(-45, -245)[0], 200);       // the third quarter is filled
    EXPECT_GT(renderer->stats().uiDrawCalls, 0);
    EXPECT_LE(renderer->stats().uiDrawCalls, 2);  // one batch for the whole interface
}

}  // namespace

namespace {

// A mask window in the middle with a child three times its width: only the part inside the
// window is drawn; a nested mask clips to the overlap, and a "_StencilComp" 6 picture shows
// where the mask is not.
TEST_P(InterfaceDrawTest, AMaskClipsItsContent) {
    auto* view = add("View", {0.5f, 0.5f}, {0, 0}, {600, 400});  // px 330..630 x 170..370
    view->addComponent<RectMask>();
    auto* wide = world->createObject("Wide", view);
    wide->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {1800, 400});
    auto* img = wide->addComponent<Image>();
    img->color = {1, 0, 0, 1};
    img->cornerRadius = 0;

    auto px = draw();
    EXPECT_GT(pixel(px, 480, 270)[0], 240);  // inside the window
    EXPECT_GT(pixel(px, 332, 270)[0], 240);
    EXPECT_LT(pixel(px, 326, 270)[0], 60);  // outside, where the child reaches too
    EXPECT_LT(pixel(px, 150, 270)[0], 60);
    EXPECT_LT(pixel(px, 800, 270)[0], 60);

    // A smaller mask inside: its child shows only in the overlap of both windows.
    auto* inner = world->createObject("Inner", view);
    inner->addComponent<RectTransform>()->place({0, 0.5f}, {0, 0}, {400, 200});  // px 230..430
    inner->addComponent<RectMask>();
    auto* blue = world->createObject("Blue", inner);
    blue->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {1000, 1000});
    auto* bi = blue->addComponent<Image>();
    bi->color = {0, 0, 1, 1};
    bi->cornerRadius = 0;
    // Drawn after the inner mask closed: clipped by the outer window only again.
    auto* after = world->createObject("After", view);
    after->addComponent<RectTransform>()->place({1, 0.5f}, {0, 0}, {200, 200});  // px 580..680
    auto* ai = after->addComponent<Image>();
    ai->color = {0, 1, 0, 1};
    ai->cornerRadius = 0;
    px = draw();
    EXPECT_GT(pixel(px, 400, 270)[2], 240);  // overlap
    EXPECT_LT(pixel(px, 300, 270)[2], 60);   // inner window, outside the outer one
    EXPECT_LT(pixel(px, 450, 270)[2], 60);   // outer window, outside the inner one
    EXPECT_GT(pixel(px, 600, 270)[1], 240);
    EXPECT_LT(pixel(px, 660, 270)[1], 60);

    // Not equal: the picture shows outside its mask only.
    auto inverted = std::make_shared<Material>("Inverted");
    inverted->setInt("_StencilComp", 6);
    ai->material = inverted;
    px = draw();
    EXPECT_LT(pixel(px, 600, 270)[1], 60);
    EXPECT_GT(pixel(px, 660, 270)[1], 240);
}

// An image that makes its own drawing material each time, as an inverted mask does.
class OwnMaterialImage : public Image {
  public:
    std::shared_ptr<Material> materialForRendering() const override {
        auto m = std::make_shared<Material>("Inverted");
        m->setInt("_StencilComp", 6);
        return m;
    }
};

TEST_P(InterfaceDrawTest, AnImageDrawnOnlyWhereItsMaskIsNotLeavesTheHoleUntouched) {
    auto* back = add("Back", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* bg = back->addComponent<Image>();
    bg->color = {0, 1, 0, 1};
    bg->cornerRadius = 0;
    auto* hole = add("Hole", {0.5f, 0.5f}, {0, 0}, {400, 400});  // px 380..580 x 170..370
    hole->addComponent<RectMask>();
    auto* dim = world->createObject("Dim", hole);
    dim->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {6000, 6000});
    auto* img = dim->addComponent<OwnMaterialImage>();
    img->color = {1, 0, 0, 1};
    img->cornerRadius = 0;
    ASSERT_FALSE(img->material) << "only the rendering material says not equal";

    auto px = draw();
    for (auto [x, y] : {std::pair{480, 270}, {383, 173}, {577, 367}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_LT(pixel(px, x, y)[0], 20);  // inside the hole: the background as it was
        EXPECT_GT(pixel(px, x, y)[1], 235);
    }
    for (auto [x, y] : {std::pair{376, 270}, {480, 374}, {20, 20}, {940, 520}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_GT(pixel(px, x, y)[0], 235);  // everywhere else: drawn
        EXPECT_LT(pixel(px, x, y)[1], 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, InterfaceDrawTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GLES30" : "GL33"; });
}  // namespace
