// A full disk in the real menu: the player is told, nothing already saved is lost, and the
// coins earned meanwhile reach the file with the first save after space is freed.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/core/SaveFileCodec.h"
#include "game/core/SaveNotice.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::MenuTest;

class FullDiskTest : public MenuTest {
  protected:
    void TearDown() override {
        eng::files::simulateWriteFailure(0);
        MenuTest::TearDown();
    }
    int fileCoins() {
        auto b = eng::files::readFile(eng::files::join(dataPath, "save.data"));
        return b ? savefile::decode(*b).data.Currency : -1;
    }
    eng::GameObject* notice() { return world->find("SaveNotice"); }
};

TEST_F(FullDiskTest, NoticeShowsWhileSavesFailAndCoinsEarnedMeanwhileAreKept) {
    openMenu();
    frame();
    click("SaveButton");  // the name popup of the first start; the day's reward comes next
    frame();
    holder().AddCurrency(100);
    frame();
    ASSERT_EQ(fileCoins(), 100);
    EXPECT_EQ(notice(), nullptr);

    eng::files::simulateWriteFailure(ENOSPC);
    eng::LogCapture log;
    reward->ClaimBtns[0]->getComponent<eng::Button>()->click();  // the daily reward: 500 coins
    holder().AddCurrency(200);
    run(0.5);
    EXPECT_EQ(holder().GData.Currency, 800);
    EXPECT_EQ(fileCoins(), 100);  // what was saved stays intact
    const std::string line = "The game could not be saved to " + eng::files::join(dataPath, "save.data") +
                             ": No space left on device";
    EXPECT_EQ(log.count(eng::LogLevel::Error, line), 1);  // once per failure streak, not per save

    eng::GameObject* strip = notice();
    ASSERT_NE(strip, nullptr) << "the notice is not shown";
    auto* label = world->find("SaveNoticeText")->getComponent<eng::Text>();
    EXPECT_EQ(label->text, SaveNotice::kText);
    EXPECT_FALSE(strip->getComponent<eng::Image>()->raycastTarget);  // never swallows a tap
    // It is not in the way: no pressable control lies under it, and the buttons still take taps.
    const eng::Vec2 screen{1920, 1080};
    const eng::Rect r = strip->getComponent<eng::RectTransform>()->screenRect(screen);
    for (auto* c : world->findObjectsOfType<eng::Selectable>()) {
        auto* rt = c->getComponent<eng::RectTransform>();
        if (!rt || !c->isInteractable()) continue;
        const eng::Rect o = rt->screenRect(screen);
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
            << c->gameObject().name << " is under the notice";
    }
    click("DoubleButton");

    eng::files::simulateWriteFailure(0);
    holder().AddCurrency(50);  // the next change saves the whole record
    frame();
    EXPECT_EQ(fileCoins(), 850);
    EXPECT_EQ(notice(), nullptr);

    restart();
    EXPECT_EQ(holder().GData.Currency, 850);
    EXPECT_EQ(prefs().getInt("Day0"), 1);  // the claim's preference changes were kept too
}

}  // namespace
