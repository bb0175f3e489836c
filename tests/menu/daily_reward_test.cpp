/*
 * Checks the menu's seven-day reward calendar end to end: which day can be claimed, what it pays,
 * and what survives a restart. The fixture drives the menu through openMenu(), frame() and run(),
 * while the tests move `now` by hand, so game time and clock time advance separately. Claims
 * change the coin balance and the preferences, and restart() brings the menu back up on the same
 * stored values. Tests that start from prepared preferences write them before openMenu(), so the
 * menu meets them as it starts. The time-text functions are also tested directly, without a menu.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "game/effects/InputEffects.h"
#include "game/menu/RewardClock.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace std::chrono_literals;
using menu_test::MenuTest;

class DailyRewardTest : public MenuTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the next statement already goes through world.
        MenuTest::SetUp();
        // The name popup was answered on an earlier start; the calendar is the only popup.
        world->prefs().setInt("Profile", 1);
    }
    // Which days offer their claim button now, as a string of 0/1 per day.
    std::string claimable() {
        // Index 0 is the leftmost character, so "0100000" means that the second day alone is on
        // offer.
        std::string s;
        for (int d = 0; d < 7; ++d) {
            const bool on = reward->ClaimBtns[d]->activeSelf();
            // Every call also checks that the card's own button agrees with the claim button, so a
            // caller comparing the string tests both.
            EXPECT_EQ(reward->aCTIVATEDrEWARDiMG[d]->getComponent<eng::Button>()->interactable, on) << d;
            s += on ? '1' : '0';
        }
        return s;
    }
    void claim(int day) {
        auto* b = reward->ClaimBtns[day]->getComponent<eng::Button>();
        // A failed ASSERT leaves this helper before the click, but the calling test carries on.
        ASSERT_TRUE(reward->ClaimBtns[day]->activeSelf()) << "day " << day << " is not claimable";
        b->click();
    }
    int coins() { return holder().GData.Currency; }
    bool panelOpen() { return shown(menu->DailyRewardPanel); }
};

TEST_F(DailyRewardTest, TheWaitingDaysClaimButtonPulsesUntilItIsClaimed) {
    openMenu();
    frame();
    auto* pulse = reward->ClaimBtns[0]->getComponent<eng::ScaleTween>();
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(reward->ClaimBtns[0]->getComponent<claimed_stop>(), nullptr);
    EXPECT_TRUE(pulse->isPlaying());
    claim(0);
    frame();
    EXPECT_FALSE(pulse->isPlaying());
}

TEST_F(DailyRewardTest, FirstStartOffersDayOneAndOpensTheCalendar) {
    openMenu();
    frame();
    EXPECT_EQ(claimable(), "1000000");
    EXPECT_TRUE(reward->ClaimHighlighter[0]->activeSelf());
    EXPECT_TRUE(shown(reward->availabletext));
    EXPECT_TRUE(shown(reward->DailyRewbackbtn));
    EXPECT_TRUE(panelOpen());
}

TEST_F(DailyRewardTest, ClaimPaysWithTheCounterAndTheDoubleOnlyAfterTheVideo) {
    openMenu();
    frame();
    claim(0);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(menu->Coins->text, "0");  // the counter starts from the old balance
    EXPECT_TRUE(shown(reward->Rewpanel));
    EXPECT_EQ(reward->RewText->text, "500");
    EXPECT_TRUE(reward->BlackClaimed[0]->activeSelf());
    EXPECT_EQ(claimable(), "0000000");
    // Long enough for the counter to run from 0 up to the 500 already booked.
    run(1.5);
    EXPECT_EQ(menu->Coins->text, "500");

    // Pressing the button pays nothing yet; ads->grant() stands for the finished video and adds
    // the second 500.
    click("DoubleButton");
    EXPECT_EQ(coins(), 500);  // not before the reward
    ads->grant();
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(shown(reward->Rewpanel));
    run(0.6);
    EXPECT_FALSE(shown(reward->Rewpanel));
}

TEST_F(DailyRewardTest, NextDayWaitsTwentyFourHoursAcrossRestarts) {
    openMenu();
    frame();
    claim(0);
    // Both later times are measured from this moment, so the two restarts test 23 h and 24 h after
    // the same claim.
    const auto claimedAt = now;

    now = claimedAt + 23h;
    restart();
    EXPECT_EQ(claimable(), "0000000");
    // With nothing to claim, the calendar must not open by itself on start.
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(reward->BlackClaimed[0]->activeSelf());

    now = claimedAt + 24h;
    restart();
    EXPECT_EQ(claimable(), "0100000");
    EXPECT_TRUE(panelOpen());
}

TEST_F(DailyRewardTest, MissedDaysOfferOnlyTheNextDayOnce) {
    openMenu();
    frame();
    claim(0);
    // Five days pass in one jump, yet the calendar moves on by a single day, to index 1.
    now += 5 * 24h;
    run(0.5);
    EXPECT_EQ(claimable(), "0100000");
    EXPECT_EQ(prefs().getInt("lastClaimedDay", -1), 1);
    EXPECT_EQ(prefs().getInt("clicked", -1), 1);
    // With that day still unclaimed, three more days must leave the index at 1 instead of
    // advancing it again.
    now += 3 * 24h;
    run(0.5);
    EXPECT_EQ(prefs().getInt("lastClaimedDay", -1), 1);
    claim(1);
    EXPECT_EQ(coins(), 500 + 800);
    EXPECT_EQ(prefs().getInt("clicked", -1), 0);
}

TEST_F(DailyRewardTest, AFullWeekPaysEveryDayAndStartsOver) {
    openMenu();
    frame();
    int expected = 0;
    for (int d = 0; d < 7; ++d) {
        claim(d);
        expected += RewardSystem::kRewards[d];
        EXPECT_EQ(coins(), expected) << d;
        EXPECT_EQ(shown(reward->Rewpanel), d < 6) << "no double on the seventh day";
        if (d < 6) click("NoThanksButton");
        // The wait is counted from the claim just made, and the short run lets the menu notice the
        // new time. After the seventh claim the same step wraps the calendar to index 0.
        now += 24h;
        run(0.1);
    }
    // The loop takes its amounts from kRewards and would follow any edit there; this fixed total
    // catches a change in the week's sum.
    EXPECT_EQ(expected, 18300);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(prefs().getInt("Day" + std::to_string(d), -1), 0) << d;
    EXPECT_EQ(prefs().getInt("lastClaimedDay", -1), 0);
    EXPECT_EQ(claimable(), "1000000");
}

TEST_F(DailyRewardTest, ClockSetBackGivesNothingUntilADayAfterTheClaim) {
    openMenu();
    frame();
    claim(0);
    const auto claimedAt = now;
    // The clock now reads two days before the claim, so the elapsed time is negative; it must
    // neither unlock a day nor put a minus sign in the countdown.
    now = claimedAt - 48h;
    run(0.3);
    EXPECT_EQ(claimable(), "0000000");
    EXPECT_EQ(reward->timeText->text.find('-'), std::string::npos);
    now = claimedAt + 23h + 59min;
    run(0.3);
    EXPECT_EQ(claimable(), "0000000");
    now = claimedAt + 24h;
    run(0.3);
    EXPECT_EQ(claimable(), "0100000");
}

TEST_F(DailyRewardTest, AnUnreadableClaimTimeMakesTheWaitingDayClaimableWithALogLine) {
    prefs().setString("LastClaimed", "2027-03-10T12:00:00+01:00");
    // Indices 0 and 1 are stored as claimed, so the waiting day is index 2, which gives "0010000"
    // below.
    prefs().setInt("Day0", 1);
    prefs().setInt("Day1", 1);
    prefs().setInt("lastClaimedDay", 1);
    eng::LogCapture log;
    openMenu();
    frame();
    EXPECT_TRUE(log.contains("cannot read the last claim time"));
    EXPECT_EQ(claimable(), "0010000");
    EXPECT_TRUE(reward->BlackClaimed[1]->activeSelf());
}

TEST_F(DailyRewardTest, CountdownShowsTheTimeToTheNextRewardAndResumesAfterARestart) {
    openMenu();
    frame();
    claim(0);
    now += 2s;
    run(2);
    // Two seconds after the claim 86398 s remain, or 23:59:58; the seconds are left out of the
    // comparison.
    EXPECT_EQ(reward->timeText->text.substr(0, 6), "23:59:");
    EXPECT_EQ(reward->timeronMainMenu->text, reward->timeText->text);

    // With the 2 s from before, 3602 s have passed and 82798 s remain, which the tolerance of 2
    // around 82800 still admits.
    now += 1h;
    run(0.1);
    restart();
    // 86400 from the scene minus the time since the claim stored in the last run.
    EXPECT_NEAR(reward->timeRemaining, 86400 - 3600, 2);
}

TEST_F(DailyRewardTest, TheCountdownFollowsTheRealClockThroughPlayAndAbsence) {
    openMenu();
    frame();
    claim(0);
    run(12);       // twelve seconds on the menu, on a clock that stands still
    now += 35min;  // in a level
    run(0.1);
    // 86400 - 2100 = 84300. Had the twelve seconds of frames been subtracted too, the result would
    // fall outside the tolerance.
    EXPECT_NEAR(reward->timeRemaining, 86400 - 35 * 60, 2);
    now += 5h;  // the game closed
    restart();
    EXPECT_NEAR(reward->timeRemaining, 86400 - 5 * 3600 - 35 * 60, 2);
    // 86400 - 18000 - 2100 = 66300 s, which is 18 h 25 min.
    EXPECT_EQ(reward->timeText->text.substr(0, 5), "18:25");
    EXPECT_EQ(reward->timeronMainMenu->text, reward->timeText->text);
}

TEST_F(DailyRewardTest, TheRunningCountdownLeavesThePreferenceFileAlone) {
    openMenu();
    frame();
    claim(0);
    run(0.1);
    auto fileText = [&] {
        std::ifstream in(prefs().filePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken after the claim, whose own preference changes must not count as writes by the
    // countdown.
    const std::string before = fileText();
    for (int i = 0; i < 5; ++i) {
        now += 1s;
        run(1);
    }
    EXPECT_EQ(fileText(), before) << "the countdown rewrote the preference file";
    restart();
    EXPECT_NEAR(prefs().getFloat("Timepassed", -1), 5, 0.5f) << "leaving stores the time since the claim";
}

TEST_F(DailyRewardTest, ClaimedCardsAndTheCountdownCaptionReadClearly) {
    openMenu();
    frame();
    eng::GameObject* caption = reward->timeCaption.get();
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->name, "CountdownCaption");
    EXPECT_FALSE(caption->activeInHierarchy()) << "no \"NEXT REWARD IN\" without a time";
    claim(0);
    run(0.1);
    EXPECT_TRUE(caption->activeInHierarchy());
    EXPECT_FALSE(reward->timeText->text.empty());
    const eng::Vec2 screen{1920, 1080};
    auto* card = reward->aCTIVATEDrEWARDiMG[0].get();
    auto rectOf = [&](const char* name) {
        auto* t = card->transform().find(name);
        EXPECT_NE(t, nullptr) << name;
        // A lambda that returns a value cannot use ASSERT, so a missing child is reported and
        // yields an empty rectangle.
        return t ? t->gameObject().getComponent<eng::RectTransform>()->screenRect(screen) : eng::Rect{};
    };
    ASSERT_TRUE(reward->BlackClaimed[0]->activeSelf());
    eng::Rect amount = rectOf("Amount");
    auto* claimedWord = reward->BlackClaimed[0]->transform().find("Text");
    ASSERT_NE(claimedWord, nullptr);
    eng::Rect word = claimedWord->gameObject().getComponent<eng::RectTransform>()->screenRect(screen);
    ASSERT_GT(word.width, 0);
    // Two spans overlap when each starts before the other ends. Only the vertical spans are
    // compared, and edges that just touch pass.
    EXPECT_FALSE(word.y < amount.y + amount.height && amount.y < word.y + word.height)
        << "\"CLAIMED\" is drawn over the amount";
}

TEST_F(DailyRewardTest, LeavingWritesTheTimeAsADateValue) {
    openMenu();
    frame();
    world->sendQuit();
    const std::string stored = prefs().getString("LeaveTimeData", "");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(std::stoll(stored), rewardclock::toBinary(now));
    // The top bit is masked off before the comparison. With it set the stored text is a negative
    // number, hence the signed parse followed by the unsigned cast.
    const auto ticks = static_cast<uint64_t>(std::stoll(stored)) & ~(uint64_t{1} << 63);
    EXPECT_EQ(ticks,
              621355968000000000ull + static_cast<uint64_t>(now.time_since_epoch().count()) * 10000000ull);
}

TEST(RewardClock, CountdownTextAndDateTextRoundTrip) {
    EXPECT_EQ(rewardclock::countdownText(3725), "01:02:05");
    // Fractions of a second are dropped, not rounded up to 24:00:00.
    EXPECT_EQ(rewardclock::countdownText(86399.5f), "23:59:59");
    EXPECT_EQ(rewardclock::countdownText(-3.0f), "00:00:00");
    // Hours wrap at 24: 50 - 48 = 2.
    EXPECT_EQ(rewardclock::countdownText(50 * 3600), "02:00:00");
    // Values no countdown reaches read as times, never with negative parts.
    for (float t : {3e38f, std::numeric_limits<float>::infinity(), std::nanf(""), -3e38f})
        EXPECT_EQ(rewardclock::countdownText(t).find('-'), std::string::npos) << t;

    const rewardclock::DateTime t{std::chrono::seconds{1804680000}};
    const std::string text = rewardclock::format(t);
    EXPECT_EQ(rewardclock::parse(text), t) << text;
    EXPECT_FALSE(rewardclock::parse(""));
    EXPECT_FALSE(rewardclock::parse("13/40/2027 1:00:00 PM"));
    // A valid date followed by more text is refused, so parse() must consume the whole string.
    EXPECT_FALSE(rewardclock::parse(text + " extra"));
}

TEST_F(DailyRewardTest, StoredValuesOutOfRangeRestartTheCalendarInsteadOfOverflowing) {
    prefs().setInt("Day0", 1);
    // The largest 32-bit int: advancing it by one day would overflow, so it has to be replaced
    // before any arithmetic.
    prefs().setInt("lastClaimedDay", 2147483647);
    // 25 hours is past the 24-hour wait, so the calendar has a day to advance during this very
    // start.
    prefs().setString("LastClaimed", rewardclock::format(now - 25h));
    prefs().setFloat("Timepassed", -3e38f);
    eng::LogCapture log;
    openMenu();
    frame();
    EXPECT_TRUE(log.contains("Preference \"lastClaimedDay\" holds 2147483647, outside 0..7; using 0"));
    EXPECT_TRUE(log.contains("Preference \"Timepassed\" holds"));
    EXPECT_EQ(prefs().getInt("lastClaimedDay"), 1);  // read as day 0, advanced once
    EXPECT_EQ(claimable(), "0100000");
    EXPECT_EQ(reward->timeText->text.find('-'), std::string::npos) << reward->timeText->text;
}

}  // namespace
