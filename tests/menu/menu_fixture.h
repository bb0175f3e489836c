#pragma once
// The real menu scene in a fresh World, with an ad handler whose rewarded videos the test
// completes (or not) by hand, and a clock the test sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"
#include "game/menu/MenuManager.h"
#include "game/menu/RewardSystem.h"
#include "game/services/NoAdsHandler.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace menu_test {

// Rewarded videos are always available; the reward arrives only when the test says so.
class FakeAds : public NoAdsHandler {
public:
    bool RAD_CanShowAd() override { return true; }
    bool IRAD_CanShowAd() override { return true; }
    void RAD_ShowAd(RewardAfterAd r) override {
        pending = std::move(r);
        ++shown;
    }
    void ShowRewardedInterstitiaiAd(RewardAfterAd r) override {
        pending = std::move(r);
        ++shown;
    }
    void grant() {
        auto r = std::move(pending);
        pending = nullptr;
        if (r) r();
    }
    void ShowMediumBannerAd() override { ++mediumShown; }
    void HideMediunBanner() override { ++mediumHidden; }
    RewardAfterAd pending;
    int shown = 0;
    int mediumShown = 0, mediumHidden = 0;
};

class MenuTest : public testing_support::WorldTest {
protected:
    // Builds the scene list and opens "garage-hub"; the first frame has not run yet.
    void openMenu(bool fakeAds = true) {
        scenes::registerAll(*world);
        if (fakeAds) {
            eng::GameObject* ads = world->createObject("AdsManager");
            world->dontDestroyOnLoad(ads);
            this->ads = ads->addComponent<FakeAds>();
        }
        world->loadSceneNow(world->scenes().indexOf("garage-hub"));
        menu = world->findObjectOfType<MenuManager>();
        reward = world->findObjectOfType<RewardSystem>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(reward, nullptr);
        reward->clock = [this] { return now; };
    }
    // A restart of the game on the same data folder.
    void restart() {
        makeWorld(true);
        openMenu();
        frame();
    }

    eng::GameObject* object(const std::string& name) {
        eng::GameObject* o = world->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // A tap on the named control, as the player makes it.
    void click(const std::string& name) {
        eng::GameObject* o = object(name);
        if (!o) return;
        auto* b = o->getComponent<eng::Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isInteractable()) << name << " cannot be pressed";
        b->click();
    }
    bool shown(const eng::Ref<eng::GameObject>& o) const { return o && o->activeInHierarchy(); }
    DataHolder& holder() { return *DataHolder::Instance; }
    eng::Prefs& prefs() { return world->prefs(); }

    FakeAds* ads = nullptr;
    MenuManager* menu = nullptr;
    RewardSystem* reward = nullptr;
    // A fixed local clock: 10 March 2027, 12:00 UTC.
    rewardclock::DateTime now = rewardclock::DateTime{std::chrono::seconds{1804680000}};
};

}  // namespace menu_test
