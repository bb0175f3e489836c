#pragma once
// An ad mediation as the boot scene builds it (with its app-open controller, the loading
// overlay and the NoAd notice) on the local services, answering at once (no load latency).
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/LoadingAds.h"
#include "tests/support/fixture.h"

namespace ads_test {

inline ADUnit units(const std::string& p) {
    return {p + "game",         p + "iad",         p + "rad",
            p + "app",          p + "sb-left",     p + "sb-right",
            p + "mb",           p + "primary-iad", p + "primary-iad-menu",
            p + "primary-irad", p + "primary-rad"};
}

class AdsTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        services().settings().loadLatency = 0;
    }
    sdk::Services& services() { return sdk::Services::of(*world); }

    // Builds the mediation; `before` may change settings or fields first.
    AdsManager* makeAds(bool testMode = false, bool start = true) {
        world->build([&] {
            auto* o = world->createObject("AdsManager");
            ads = o->addComponent<AdsManager>();
            ads->TestModeAds = testMode;
            ads->AD_ID = units("prod-");
            ads->AD_ID_TestAD = units("test-");
            appOpen = o->addComponent<AppOpenAdController>();
            appOpen->_adUnitId = testMode ? "test-app-open" : "prod-app-open";
            appOpen->handler = ads;
            auto* loading = world->createObject("Loading", o);
            loading->addComponent<LoadingAds>()->handler = ads;
            loading->setActive(false);
            ads->Loading = loading;
            auto* noAd = world->createObject("NoAd", o);
            noAd->setActive(false);
            ads->NoAd = noAd;
        });
        if (start) settle();
        return ads;
    }
    // A few frames: start-up, initialisation and the loads it starts all answer.
    void settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) frame();
    }
    sdk::AdPlayer* ad() { return services().currentAd(); }
    // Watches the showing ad to the end (or not) and closes it.
    void closeAd(bool watched) {
        ASSERT_NE(ad(), nullptr) << "no full-screen ad is showing";
        if (watched) ad()->finish();
        ad()->close();
        settle();
    }
    bool noAdShown() { return ads->NoAd->activeSelf(); }
    int loadsOf(const std::string& id) {
        int n = 0;
        for (auto& e : services().journal())
            if (e.action == "load" && e.id == id) ++n;
        return n;
    }

    eng::LogCapture log;
    AdsManager* ads = nullptr;
    AppOpenAdController* appOpen = nullptr;
};

}  // namespace ads_test
