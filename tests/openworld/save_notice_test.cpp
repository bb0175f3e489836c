// The full-disk notice in the gameplay scene: shown while saves fail, clear of every control
// the player may need, gone after the next good save.
#include <cerrno>

#include "engine/core/files.h"
#include "game/core/SaveNotice.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class SaveNoticeTest : public OpenWorldTest {
  protected:
    void TearDown() override {
        eng::files::simulateWriteFailure(0);
        OpenWorldTest::TearDown();
    }
    // Every pressable control on the screen must stay clear of the notice.
    void expectNoControlCovered(const eng::GameObject& notice) {
        const eng::Rect strip = notice.getComponent<eng::RectTransform>()->screenRect(kScreen);
        int checked = 0;
        for (auto* b : world->findObjectsOfType<eng::Selectable>()) {
            auto* rt = b->getComponent<eng::RectTransform>();
            if (!rt || !b->isInteractable()) continue;
            ++checked;

            EXPECT_FALSE(overlap(strip, rt->screenRect(kScreen)))
                << b->gameObject().name << " is under the notice";
        }
        EXPECT_GT(checked, 3);
    }
};

TEST_F(SaveNoticeTest, AFullDiskShowsTheNoticeClearOfTheControlsUntilTheNextGoodSave) {
    openWorld();
    eng::GameObject* parked = gm->PlayersCars[gm->CurrentPlayerCarNum].DummyVehicle.get();
    ASSERT_NE(parked, nullptr);
    walkTo(parked->transform().position() + eng::Vec3{2.0f, 0, 0});
    seconds(0.1);

    eng::files::simulateWriteFailure(ENOSPC);
    DataHolder::Instance->AddCurrency(100);  // a reward paid while the disk is full
    seconds(0.1);
    eng::GameObject* notice = named("SaveNotice");
    ASSERT_NE(notice, nullptr) << "no notice on foot";
    expectNoControlCovered(*notice);

    tap("GetInCar");  // the controls still work
    ASSERT_FALSE(gm->onFoot());
    seconds(2.0);
    ASSERT_NE(named("SaveNotice"), nullptr) << "no notice while driving";
    expectNoControlCovered(*named("SaveNotice"));

    eng::files::simulateWriteFailure(0);
    DataHolder::Instance->AddCurrency(50);
    seconds(0.1);
    EXPECT_EQ(named("SaveNotice"), nullptr);
    // a restart finds both rewards
    makeWorld(true);
    scenes::registerAll(*world);
    world->instantiate("DataSaver");
    EXPECT_EQ(DataHolder::Instance->GData.Currency, 150);
}

}  // namespace
}  // namespace openworld_test
