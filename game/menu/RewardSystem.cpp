#include "game/menu/RewardSystem.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"
#include "game/menu/MenuManager.h"
#include "game/services/AdHandler.h"

RewardSystem* RewardSystem::instance = nullptr;

namespace {

void setActive(const std::vector<eng::Ref<eng::GameObject>>& list, int index, bool on) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (auto* o = list[index].get()) o->setActive(on);
}

void setPressable(const std::vector<eng::Ref<eng::GameObject>>& list, int index, bool on) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    if (auto* b = list[index]->getComponent<eng::Button>()) b->interactable = on;
}

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

std::string dayKey(int d) {
    return "Day" + std::to_string(d);
}

constexpr float kCenturySeconds = 100.0f * 365 * 86400;

// The day index the calendar stands on: 0..6, or 7 once the last day has been advanced past.
// A stored value beyond that (a damaged file) restarts the calendar instead of overflowing.
int lastClaimedDay(const eng::Prefs& prefs) {
    return prefs.getIntInRange("lastClaimedDay", 0, 0, 7);
}

}  // namespace

void RewardSystem::onStart() {
    instance = this;
    auto& prefs = world().prefs();
    if (prefs.getInt("Spinwheel", 0) == 0) setActive(DailyRewbackbtn, true);
    setActive(ProfilePanel, prefs.getInt("Profile", 0) == 0);
    // The span since the last claim; a value beyond a century is damage, not a span.
    timeRemaining -= prefs.getFloatInRange("Timepassed", 0, -kCenturySeconds, kCenturySeconds);
    const std::string last = prefs.getString("LastClaimed", "");
    if (!last.empty()) {
        if (auto parsed = rewardclock::parse(last))
            oldDate = *parsed;
        else
            // A text from another date format (a changed device language): the reward the
            // player waits for becomes claimable now rather than never.
            eng::Log::warning("Daily reward: cannot read the last claim time \"" + last +
                              "\"; the next reward is claimable now");
    }
    Check();
    ClaimedRewardDays();
    activeCalimedOnes();
}

void RewardSystem::onDestroy() {
    storeTimePassed();
    if (instance == this) instance = nullptr;
}

// "Timepassed" keeps the seconds from the last claim to the last countdown step. It is stored
// when the menu goes away rather than on every step, which would rewrite the whole
// preference file once a second.
void RewardSystem::storeTimePassed() {
    if (passedSinceClaim_ < 0) return;
    auto& prefs = world().prefs();
    if (!prefs.hasKey("Timepassed") || prefs.getFloat("Timepassed", 0) != passedSinceClaim_)
        prefs.setFloat("Timepassed", passedSinceClaim_);
}

void RewardSystem::onFixedUpdate() {
    Check();
}

void RewardSystem::onUpdate() {
    if (!timeText) return;
    // While a reward waits the countdown is hidden; the menu says so instead of showing a
    // stale time, and the countdown's caption goes with it.
    const bool waiting = !timeText->enabled() || timeRemaining <= 0;
    if (auto* caption = timeCaption.get(); caption && caption->activeSelf() == waiting)
        caption->setActive(!waiting);
    if (timeronMainMenu) timeronMainMenu->text = waiting ? std::string(kReadyText) : timeText->text;
}

void RewardSystem::onApplicationQuit() {
    storeTimePassed();
    world().prefs().setString("LeaveTimeData", std::to_string(rewardclock::toBinary(nowTime())));
}

// Compares clock dates, not timeRemaining, so time spent with the game closed counts too; exactly
// 86400 seconds is enough.
bool RewardSystem::atLeastADay() const {
    return (currentDate - oldDate) >= std::chrono::seconds(static_cast<long long>(kDaySeconds));
}

void RewardSystem::makeClaimable(int day) {
    setActive(ClaimBtns, day, true);
    setActive(ClaimHighlighter, day, true);
    setPressable(aCTIVATEDrEWARDiMG, day, true);
}

void RewardSystem::showTimeText(bool shown) {
    if (timeText) timeText->setEnabled(shown);
}

void RewardSystem::Check() {
    auto& prefs = world().prefs();
    currentDate = nowTime();
    const auto span = currentDate - oldDate;
    if (timeRemaining > 0) {
        // After a claim the countdown is read off the real clock, so time spent in a level or
        // away from the game counts; before the first claim it runs from its start value.
        if (oldDate != rewardclock::earliest())
            timeRemaining = kDaySeconds - static_cast<float>(span.count());
        else
            timeRemaining -= world().time().deltaTime();
        passedSinceClaim_ = static_cast<float>(span.count());
        if (timeText) timeText->text = rewardclock::countdownText(timeRemaining);
    }
    if (prefs.getInt("Day0", 0) == 1) {
        if (!atLeastADay()) return;
        timeRemaining = 0;
        if (prefs.getInt("clicked", 0) == 1) return;
        const int next = lastClaimedDay(prefs) + 1;
        prefs.setInt("lastClaimedDay", next);
        if (next <= 6) {
            makeClaimable(next);
            setActive(DailyRewbackbtn, true);
        }
        prefs.setInt("clicked", 1);
    } else {
        if (!atLeastADay()) return;
        makeClaimable(lastClaimedDay(prefs));
        setActive(availabletext, true);
        setActive(DailyRewbackbtn, true);
    }
}

void RewardSystem::ClaimedRewardDays() {
    const int day = lastClaimedDay(world().prefs());
    currentDate = nowTime();
    if (day > 5 || !atLeastADay()) return;
    makeClaimable(day);
    setActive(ThisPanel, true);
    setActive(DailyRewbackbtn, true);
    showTimeText(false);
}

void RewardSystem::activeCalimedOnes() {
    for (int d = 0; d < 7; ++d) {
        if (world().prefs().getInt(dayKey(d), 0) != 1) continue;
        setActive(BlackClaimed, d, true);
        setActive(ClaimHighlighter, d, false);
    }
}

void RewardSystem::ClaimReward(int i) {
    auto& prefs = world().prefs();
    k = i;
    prefs.setInt(dayKey(i), 1);
    setPressable(aCTIVATEDrEWARDiMG, i, false);
    setActive(BlackClaimed, i, true);
    setActive(ClaimHighlighter, i, false);

    prefs.setInt("clicked", 0);
    LastClaimed = nowTime();
    prefs.setString("LastClaimed", rewardclock::format(LastClaimed));

    showTimeText(true);
    setActive(availabletext, false);
    timeRemaining = kDaySeconds;
    passedSinceClaim_ = 0;
    storeTimePassed();

    if (lastClaimedDay(prefs) >= 6) {
        prefs.setInt("lastClaimedDay", 0);
        for (int d = 0; d < 7; ++d) prefs.setInt(dayKey(d), 0);
    } else {
        prefs.setInt("lastClaimedDay", i);
    }
    ClaimedCheck(i);

    eng::Text* coins = MenuManager::Instance ? MenuManager::Instance->Coins.get() : nullptr;
    if (i >= 0 && i <= 5) {
        if (RewText) RewText->text = std::to_string(kRewards[i]);
        setActive(Rewpanel, true);
        if (DataHolder::Instance) DataHolder::Instance->AddCurrency(kRewards[i], coins);
    } else if (i == 6) {
        if (RewText) RewText->text = "7000";
        if (DataHolder::Instance) DataHolder::Instance->AddCurrency(7000, coins);
    }
    setActive(DailyRewbackbtn, true);
}

void RewardSystem::ClaimedCheck(int x) {
    oldDate = nowTime();
    setActive(ClaimBtns, x, false);
}

void RewardSystem::claimDouble() {
    AdHandler* ads = MenuManager::Instance ? MenuManager::Instance->AdsHandler.get() : nullptr;
    if (!ads) {
        eng::Log::warning("Daily reward: no ad handler for the double reward");
        return;
    }
    // The ad may finish after this component is gone, so the callback tests a reference instead of
    // capturing a bare pointer.
    eng::Ref<RewardSystem> self = this;
    ads->ShowRewardedVideo([self] {
        if (self) self->claimDoubleAd();
    });
}

// Pays the remembered day's amount a second time: with k at 2, another 1000 follows the 1000 from
// ClaimReward. The panel then closes through a delayed call.
void RewardSystem::claimDoubleAd() {
    if (k >= 0 && k < static_cast<int>(kRewards.size())) {
        eng::Text* coins = MenuManager::Instance ? MenuManager::Instance->Coins.get() : nullptr;
        if (DataHolder::Instance) DataHolder::Instance->AddCurrency(kRewards[k], coins);
        if (RewText) RewText->text = std::to_string(kRewards[k]);
    }
    invoke(&RewardSystem::NothanksOff, 0.5f);
}

void RewardSystem::Nothanks() {
    setActive(Rewpanel, false);
}
void RewardSystem::NothanksOff() {
    setActive(Rewpanel, false);
}

void RewardSystem::close() {
    if (MenuManager::Instance) setActive(MenuManager::Instance->DailyRewardPanel, false);
}
void RewardSystem::closeDR() {
    close();
}

void RewardSystem::Profileoff() {
    setActive(ProfilePanel, false);
    world().prefs().setInt("Profile", 1);
}
void RewardSystem::profileOffAd() {
    Profileoff();
}

void RewardSystem::SpinPanelOn() {
    setActive(Canvas, false);
    setActive(Fwheel, true);
    setActive(CusCam, false);
    setActive(Bflock, false);
}
