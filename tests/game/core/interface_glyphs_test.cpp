// Every text the player can meet is drawn by the interface font: no character of a label,
// placeholder, ad, form or dialog comes out as "?".
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/sdk/overlay.h"
#include "engine/sdk/review.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"
#include "tests/game/game_fixture.h"

namespace {

class InterfaceGlyphsTest : public GameTest {
  protected:
    // Checks every text in the world now, active or not.
    void checkTexts(const std::string& where) {
        auto check = [&](const std::string& text, const std::string& owner) {
            uint32_t missing = 0;
            char hex[16];
            if (!eng::interfaceFontDraws(text, &missing)) {
                std::snprintf(hex, sizeof hex, "U+%04X", missing);
                ADD_FAILURE() << where << ": \"" << text << "\" on " << owner << " has " << hex;
            }
        };
        for (auto* t : world->findObjectsOfType<eng::Text>(true)) check(t->text, t->gameObject().name);
        for (auto* f : world->findObjectsOfType<eng::InputField>(true))
            check(f->placeholder, f->gameObject().name);
    }
    void open(const char* scene) {
        world->loadSceneNow(world->scenes().indexOf(scene));
        frame();
        checkTexts(scene);
    }
};

TEST_F(InterfaceGlyphsTest, EveryScenePopupAndDialogUsesDrawableCharacters) {
    EXPECT_TRUE(eng::interfaceFontDraws("\xE2\x86\x91 tap a star \xE2\x98\x85"));
    EXPECT_FALSE(eng::interfaceFontDraws("\xE2\x87\xA7"));  // an arrow the font lacks

    open("Privacy");
    open("Boot");
    run(1.5);  // the consent form comes up
    ASSERT_NE(sdk::Services::of(*world).currentDialog(), nullptr);
    checkTexts("consent form");
    sdk::Services::of(*world).currentDialog()->button("Consent")->click();
    frame();
    open("garage-hub");
    makeHolder();
    DataHolder::Instance->CurrentModeType = ModeTypes::CheckPoint;
    DataHolder::Instance->CurrentLevel = 1;
    open("GamePlay");
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    open("GamePlay");

    sdk::AdPlayer* ad = sdk::AdPlayer::create(*world, "Test ad - Rewarded", 5, true, {});
    checkTexts("rewarded ad");
    ad->close();
    frame();
    sdk::review::ReviewManager review(*world);
    auto request = review.requestReviewFlow();
    for (int i = 0; i < 100 && !request->isDone; ++i) frame();
    review.launchReviewFlow(request->result);
    ASSERT_NE(sdk::Services::of(*world).currentDialog(), nullptr);
    checkTexts("review dialog");
}

}  // namespace
