/*
 * Runs the GDPRConsentMessage flow against simulated services and checks the form, the consent
 * status and the log. start() adds the component and lets it work for a tenth of a second; the
 * tests then press the form's buttons and count entries in the service journal. Forced failures
 * and other settings have to be made before start(), because the flow begins there.
 */
#include "engine/sdk/consent.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "game/services/GDPRConsentMessage.h"
#include "tests/support/fixture.h"

using sdk::ConsentSetting;
using sdk::consent::ConsentInformation;
using sdk::consent::ConsentStatus;

class ConsentTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Without latency the update and the load finish within the 0.1 s that start() runs.
        services().settings().loadLatency = 0;
    }
    sdk::Services& services() { return sdk::Services::of(*world); }
    void start() {
        world->createObject("Consent")->addComponent<GDPRConsentMessage>();
        run(0.1);
    }
    // Gives null for any other dialog too, so a test cannot take a different overlay for the
    // consent form.
    sdk::OverlayDialog* form() {
        auto* d = services().currentDialog();
        return d && d->gameObject().name == "Consent form" ? d : nullptr;
    }
    // The journal is shared between services, so both the service and the action have to match.
    int count(const std::string& action) {
        int n = 0;
        for (auto& e : services().journal())
            if (e.service == "consent" && e.action == action) ++n;
        return n;
    }
    eng::LogCapture log;
};

TEST_F(ConsentTest, FirstRunShowsTheFormAndTheAnswerIsKeptAcrossRuns) {
    start();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(ConsentInformation::consentStatus(*world), ConsentStatus::Required);
    form()->button("Do not consent")->click();
    run(0.1);
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(ConsentInformation::consentStatus(*world), ConsentStatus::Obtained);
    EXPECT_EQ(count("load"), 2);  // the flow loads once more, sees the answer and ends
    EXPECT_EQ(count("show"), 1);

    // The data folder stays, so the status of the new run has to come from storage.
    makeWorld(/*keepFolder=*/true);
    // The new world has its own settings, so the latency is cleared again.
    services().settings().loadLatency = 0;
    start();
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(ConsentInformation::consentStatus(*world), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, ClosingTheFormWhileConsentIsRequiredShowsItAgain) {
    start();
    // Closing is not an answer, so each Close leads to another form. The first form plus three
    // closings make four shows, and the final Consent adds none.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(form(), nullptr) << i;
        form()->button("Close")->click();
        run(0.1);
    }
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(count("show"), 4);
    form()->button("Consent")->click();
    run(0.1);
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(count("show"), 4);
}

TEST_F(ConsentTest, NotRequiredLoadsTheFormButNeverShowsIt) {
    services().settings().consentStatus = ConsentSetting::NotRequired;
    start();
    EXPECT_EQ(count("load"), 1);
    EXPECT_EQ(count("show"), 0);
    EXPECT_EQ(form(), nullptr);
}

TEST_F(ConsentTest, NoFormAvailableEndsTheFlow) {
    services().settings().consentFormAvailable = false;
    start();
    // Without a form the flow ends before any load, and without a log line.
    EXPECT_EQ(count("load"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConsentTest, UpdateErrorLogsAPlainAndAnErrorLineAndShowsNothing) {
    services().settings().consentFail = "update";
    start();
    const std::string text = "FormError(code 1): Internal error: the consent service failed.";
    EXPECT_EQ(log.count(eng::LogLevel::Info, text), 1);
    // The error line repeats the plain text and then adds the message and the code once more.
    EXPECT_EQ(log.count(eng::LogLevel::Error, text + " Internal error: the consent service failed. 1"), 1);
    EXPECT_EQ(count("load"), 0);
    EXPECT_EQ(form(), nullptr);
}

TEST_F(ConsentTest, LoadAndShowErrorsEndTheFlow) {
    services().settings().consentFail = "load";
    start();
    EXPECT_EQ(log.count(eng::LogLevel::Error, "FormError(code 1): Internal error: the form could not load."),
              1);
    EXPECT_EQ(form(), nullptr);

    makeWorld();
    services().settings().loadLatency = 0;
    services().settings().consentFail = "show";
    // Removes the load error of the first half, so the last check sees just what the show error
    // logs, which is nothing.
    log.clear();
    start();
    EXPECT_EQ(count("show"), 1);
    EXPECT_EQ(count("load"), 1);  // no retry after the show error
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConsentTest, OfflineUpdateIsAnError) {
    services().settings().network = eng::NetworkReachability::NotReachable;
    // The changed network state is applied before the flow asks for its update.
    services().applySettings();
    start();
    EXPECT_TRUE(log.contains("Network error: the device is offline."));
    EXPECT_EQ(form(), nullptr);
}
