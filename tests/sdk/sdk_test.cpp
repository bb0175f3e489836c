/*
 * Tests the simulated ad services: their settings, loading, full-screen ads, banners and the
 * secondary placements. The settings of a world's Services object steer how long a load takes,
 * whether it fills and how a shown ad is answered, so tests change them before the call they
 * affect. Load answers and most events arrive from the frame pump, so a test makes a call, runs
 * one or more frames and then checks. A full-screen ad is driven through currentAd(), which is
 * null when none is showing.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/primary_ads.h"
#include "engine/sdk/secondary_ads.h"
#include "engine/sdk/services.h"
#include "tests/support/fixture.h"

using namespace sdk;
using namespace sdk::primary;

class SdkTest : public testing_support::WorldTest {
  protected:
    // Returned by reference, so settings changed through it apply to later calls in the same
    // world.
    Services& services() { return Services::of(*world); }
};

TEST_F(SdkTest, SettingsComeFromTheDataFolderThenFromOverrides) {
    // The file has to be in place before install, which reads it and then applies the overrides on
    // top.
    eng::files::writeTextAtomic(eng::files::join(dataPath, "ads-sim.json"),
                                R"({"ads.fill": 0.25, "ads.latency": 2, "network": "mobile",
                                    "ads.fail_load": ["rewarded", "app_open"], "consent.status": "required"})");
    eng::LogCapture log;
    auto& s = Services::install(*world, {"ads.latency=0", "ads.fill=7", "bogus", "ads.nope=1",
                                         "gameplay.level=3", "ads.answer=watch"});
    EXPECT_FLOAT_EQ(s.settings().fillRate, 0.25f);  // 7 is out of range: the file's value stays
    // The file says 2, and the valid override replaces it.
    EXPECT_FLOAT_EQ(s.settings().loadLatency, 0.0f);
    EXPECT_TRUE(s.settings().failsLoad("rewarded") && s.settings().failsLoad("app_open"));
    EXPECT_FALSE(s.settings().failsLoad("banner"));
    EXPECT_EQ(s.settings().consentStatus, ConsentSetting::Required);
    EXPECT_EQ(s.settings().adAnswer, Answer::Watch);
    // The network setting is passed on to the application, where game code reads it.
    EXPECT_EQ(world->app().internetReachability, eng::NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(log.contains("bad value \"7\" for \"ads.fill\""));
    EXPECT_TRUE(log.contains("\"bogus\" is not KEY=VALUE"));
    EXPECT_TRUE(log.contains("unknown key \"ads.nope\""));
    EXPECT_FALSE(log.contains("gameplay.level"));  // another part's key: not ours to judge
}

TEST_F(SdkTest, DamagedSettingsFileGivesDefaults) {
    eng::files::writeTextAtomic(eng::files::join(dataPath, "ads-sim.json"), "{ not json");
    eng::LogCapture log;
    auto& s = Services::install(*world, {"network=none"});
    // None of the damaged file is used, but the override is still applied on top of the defaults.
    EXPECT_FLOAT_EQ(s.settings().fillRate, 1.0f);
    EXPECT_EQ(world->app().internetReachability, eng::NetworkReachability::NotReachable);
    EXPECT_TRUE(log.contains("is not a JSON object, using the defaults"));
}

TEST_F(SdkTest, AnswersArriveFromTheFramePumpAfterTheLatencyInRealTime) {
    services().settings().loadLatency = 0.5f;
    world->time().setTimeScale(0);  // the game is paused; the service is not
    std::shared_ptr<InterstitialAd> loaded;
    InterstitialAd::load(*world, "unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, const LoadAdError* e) {
                             // A successful load passes a null error, so callers tell the two
                             // outcomes apart by this pointer.
                             EXPECT_EQ(e, nullptr);
                             loaded = ad;
                         });
    EXPECT_EQ(loaded, nullptr);  // never inside the call
    // 0.45 s is just short of the 0.5 s latency, and the next run brings the total to 0.55 s.
    run(0.45);
    EXPECT_EQ(loaded, nullptr);
    run(0.1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->canShowAd());
    EXPECT_EQ(loaded->adUnitId(), "unit");
}

TEST_F(SdkTest, FillRateAndScriptedFailures) {
    services().settings().loadLatency = 0;
    services().settings().fillRate = 0;
    std::vector<std::string> errors;
    auto load = [&] {
        RewardedAd::load(*world, "u", AdRequest{}, [&](std::shared_ptr<RewardedAd>, const LoadAdError* e) {
            errors.push_back(e ? e->toString() : "filled");
        });
    };
    load();
    // The scripted result goes to the next load and beats the fill rate of 0. The load made before
    // it still fails although both answers arrive in the same frame, so the outcome is settled
    // when load is called, not when the answer is delivered.
    services().scriptLoads({Services::LoadResult::Filled});
    load();
    frame();
    EXPECT_EQ(errors, (std::vector<std::string>{"Code: 3, Message: No fill., Domain: local.ads", "filled"}));

    services().settings().fillRate = 0.5f;
    int filled = 0;
    // Asks for the decision directly, without callbacks or frames. At a rate of 0.5, 400 tries
    // should fill about 200 times with a standard deviation of 10, so the limits of 150 and 250
    // leave five deviations on each side.
    for (int i = 0; i < 400; ++i)
        filled += services().decideLoad(kind::kRewarded) == Services::LoadResult::Filled;
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

TEST_F(SdkTest, FullScreenAdShowsOnceAndOneAtATime) {
    services().settings().loadLatency = 0;
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 2; ++i)
        RewardedAd::load(*world, "u", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, const LoadAdError*) { ads.push_back(ad); });
    frame();
    ASSERT_EQ(ads.size(), 2u);
    std::vector<std::string> failures;
    int rewards = 0, closes = 0;
    for (auto& ad : ads) {
        ad->onAdFullScreenContentFailed.addListener([&](const AdError& e) { failures.push_back(e.message); });
        ad->onAdFullScreenContentClosed.addListener([&] { ++closes; });
    }
    // The first ad takes the screen, so the second show below must fail with an event instead of
    // queueing or replacing it.
    ads[0]->show([&](const Reward& r) {
        rewards += static_cast<int>(r.amount);
        EXPECT_EQ(r.type, "Reward");
    });
    ads[1]->show(nullptr);
    frame();
    EXPECT_EQ(failures, std::vector<std::string>{"Another full-screen ad or form is showing."});
    auto* player = services().currentAd();
    ASSERT_NE(player, nullptr);
    // The countdown runs on real time, even at time scale 0.
    world->time().setTimeScale(0);
    // The default ad lasts five seconds: after 4.9 s nothing is earned, and after 5.1 s the reward
    // has come.
    run(4.9);
    EXPECT_EQ(rewards, 0);
    run(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 0);  // earned, but the ad waits for the player's close
    // Closes the ad the way a player does, through the button on its dialog. The closed event is
    // checked after the next frame.
    player->dialog()->button("X")->click();
    frame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(services().currentAd(), nullptr);
    // An ad object is good for one show, even after it was closed properly. The message differs
    // from the one for a busy screen, so callers can tell the two apart.
    ads[0]->show(nullptr);
    frame();
    EXPECT_EQ(failures.back(), "The ad has already been shown.");
}

TEST_F(SdkTest, AutomaticAnswersForHeadlessRuns) {
    services().settings().loadLatency = 0;
    services().settings().adSeconds = 1;
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::load(*world, "u", AdRequest{},
                     [&](std::shared_ptr<RewardedAd> a, const LoadAdError*) { ad = a; });
    frame();
    int rewards = 0, closes = 0;
    ad->onAdFullScreenContentClosed.addListener([&] { ++closes; });
    // The answer is set after the load but before the show, which is when it matters.
    services().settings().adAnswer = Answer::Watch;
    ad->show([&](const Reward&) { ++rewards; });
    // With the Watch answer the ad plays its one second, pays the reward and closes itself, with
    // no button click.
    run(1.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(SdkTest, DroppedBannerTakesItsPictureAlong) {
    services().settings().loadLatency = 0;
    auto view = std::make_shared<BannerView>(*world, "b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    int loads = 0;
    view->onBannerAdLoaded.addListener([&] { ++loads; });
    view->loadAd(AdRequest{});
    frame();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(view->isVisible());
    // The Ref does not keep the object alive and turns false once it is destroyed, so it can watch
    // the picture after the banner has gone.
    eng::Ref<eng::GameObject> picture(view->visual());
    // Drops the last owner of the banner. Its picture belongs to the world, so it would stay on
    // screen if the banner did not take it down.
    view.reset();
    frame();
    frame();
    EXPECT_FALSE(picture);
}

namespace {
// One object listens to all three interfaces and writes to one list, so a test can check the order
// of events across initialisation, loading and showing.
struct Recorder : secondary::InitializationListener, secondary::LoadListener, secondary::ShowListener {
    std::vector<std::string> events;
    void OnInitializationComplete() override { events.push_back("init"); }
    void OnInitializationFailed(secondary::InitializationError e, const std::string&) override {
        events.push_back("init-failed " + secondary::toString(e));
    }
    void OnSecondaryAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
    void OnSecondaryFailedToLoad(const std::string& p, secondary::LoadError e, const std::string&) override {
        events.push_back("load-failed " + p + " " + secondary::toString(e));
    }
    void OnSecondaryShowFailure(const std::string& p, secondary::ShowError e, const std::string&) override {
        events.push_back("show-failed " + p + " " + secondary::toString(e));
    }
    void OnSecondaryShowStart(const std::string& p) override { events.push_back("start " + p); }
    void OnSecondaryShowClick(const std::string& p) override { events.push_back("click " + p); }
    void OnSecondaryShowComplete(const std::string& p, secondary::ShowCompletionState s) override {
        events.push_back("complete " + p + " " + secondary::toString(s));
    }
};
}  // namespace

TEST_F(SdkTest, SecondaryPlacementsCompleteAsSkippedOrCompleted) {
    services().settings().loadLatency = 0;
    Recorder r;
    using secondary::Advertisement;
    // Showing before initialisation must report a failure to the listener.
    Advertisement::show(*world, "p", &r);
    Advertisement::initialize(*world, "game", true, &r);
    frame();
    Advertisement::load(*world, "p", &r);
    frame();
    Advertisement::show(*world, "p", &r);
    services().currentAd()->click();
    // Closed before the ad has played to its end, so it completes as SKIPPED.
    services().currentAd()->close();
    frame();
    // One load pays for one show, so the placement is not ready again until the load on the next
    // line has been answered.
    Advertisement::show(*world, "p", &r);  // used up
    Advertisement::load(*world, "p", &r);
    frame();
    Advertisement::show(*world, "p", &r);
    // Jumps to the end of the ad without waiting for the countdown, so the close that follows
    // counts as COMPLETED.
    services().currentAd()->finish();
    services().currentAd()->close();
    frame();
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"show-failed p NOT_INITIALIZED", "init", "loaded p", "start p",
                                        "click p", "complete p SKIPPED", "show-failed p NOT_READY",
                                        "loaded p", "start p", "complete p COMPLETED"}));
    // Test mode is the flag passed to initialize above.
    EXPECT_TRUE(Advertisement::isTestMode(*world));
}

TEST_F(SdkTest, DestroyedListenerIsNotCalled) {
    services().settings().loadLatency = 0;
    auto r = std::make_unique<Recorder>();
    secondary::Advertisement::initialize(*world, "game", false, r.get());
    // The listener goes away while its answer is still waiting for the next frame.
    r.reset();
    frame();  // would crash under the sanitizer if the listener were called
    // Losing the listener only drops the callback: the initialisation itself still completes.
    EXPECT_TRUE(secondary::Advertisement::isInitialized(*world));
}

namespace {
struct PauseProbe : eng::Component {
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};
}  // namespace

TEST_F(SdkTest, AFullScreenAdTakesTheGameToTheBackgroundUntilItCloses) {
    services().settings().loadLatency = 0;
    auto* probe = world->createObject("Probe")->addComponent<PauseProbe>();
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::load(*world, "u", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> a, const LoadAdError*) { ad = a; });
    frame();
    bool closedAfterResume = false;
    // Two recorded entries mean that the resume has already arrived. The order matters to a game
    // that restarts sound or play in its closed handler, as it must be back in the foreground by
    // then.
    ad->onAdFullScreenContentClosed.addListener([&] { closedAfterResume = probe->pauses.size() == 2; });
    ad->show();
    // No frame has run since show, so the pause is sent inside the call.
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    services().currentAd()->close();
    frame();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(closedAfterResume);
}
