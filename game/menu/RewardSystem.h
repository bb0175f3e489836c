#pragma once
// The seven-day reward calendar of the menu. One reward becomes claimable a day after the
// previous claim; the days pay in order and start over after the seventh. Its whole state
// lives in the preference store.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu/RewardClock.h"

namespace eng {
class Text;
}

class RewardSystem : public eng::Component {
  public:
    static RewardSystem* instance;
    static constexpr std::array<int, 7> kRewards{500, 800, 1000, 1500, 2500, 5000, 7000};
    static constexpr float kDaySeconds = 86400;
    static constexpr const char* kReadyText = "READY!";

    // One object per day index 0..6.
    std::vector<eng::Ref<eng::GameObject>> ClaimBtns;
    std::vector<eng::Ref<eng::GameObject>> aCTIVATEDrEWARDiMG;
    std::vector<eng::Ref<eng::GameObject>> BlackClaimed;
    std::vector<eng::Ref<eng::GameObject>> ClaimHighlighter;

    eng::Ref<eng::GameObject> ThisPanel;
    eng::Ref<eng::GameObject> Rewpanel;
    eng::Ref<eng::GameObject> ProfilePanel;
    eng::Ref<eng::GameObject> DailyRewbackbtn;
    eng::Ref<eng::GameObject> availabletext;
    eng::Ref<eng::Text> timeText;
    eng::Ref<eng::Text> timeronMainMenu;
    eng::Ref<eng::Text> RewText;
    // The "NEXT REWARD IN" caption; shown only while the countdown runs.
    eng::Ref<eng::GameObject> timeCaption;
    eng::Ref<eng::GameObject> Canvas, Fwheel, CusCam, Bflock;

    float timeRemaining = kDaySeconds;
    int k = 0;
    rewardclock::DateTime oldDate = rewardclock::earliest();
    rewardclock::DateTime LastClaimed = rewardclock::earliest();
    rewardclock::DateTime currentDate = rewardclock::earliest();

    // The local clock; tests and demos may put a clock of their own here.
    rewardclock::Clock clock;

    void Check();
    void ClaimedRewardDays();
    void activeCalimedOnes();
    void ClaimReward(int i);
    void claimDouble();
    void claimDoubleAd();
    void Nothanks();
    void NothanksOff();
    void close();
    void closeDR();
    void Profileoff();
    void profileOffAd();
    void SpinPanelOn();
    void ClaimedCheck(int x);

  protected:
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    void onApplicationQuit() override;
    void onDestroy() override;

  private:
    rewardclock::DateTime nowTime() const { return clock ? clock() : rewardclock::now(); }
    bool atLeastADay() const;
    void makeClaimable(int day);
    void showTimeText(bool shown);
    void storeTimePassed();
    float passedSinceClaim_ = -1;  // seconds, at the last countdown step; -1 before any
};
