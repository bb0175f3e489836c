#pragma once
// The menu scene's controller: panels, coin display, settings, level list, car and character
// selection, rewarded coin offers and the start of a gameplay level behind the loading
// indicator. Its operations are bound to the menu's buttons, sliders and toggles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menu/GoToPanel.h"

namespace eng {
class AudioSource;
class Button;
class ParticleImage;
class Slider;
class Text;
}  // namespace eng
class AdHandler;

// One entry of the level list.
struct Levels {
    eng::Ref<eng::Button> LevelBtn;
    eng::Ref<eng::GameObject> LevelSelection;  // marker of the last unlocked level
    eng::Ref<eng::GameObject> LevelLock;
};

// One car or character of the selection.
struct PlayerChoices {
    eng::Ref<eng::GameObject> MainItem;
    int32_t ItemPrice = 0;
    float Spec1 = 50;
    float Spec2 = 50;
    float Spec3 = 50;
    float spec4 = 50;  // cars only
};

class MenuManager : public eng::Component {
  public:
    using Panels = GoToPanel::Panels;
    static MenuManager* Instance;

    Panels CurrentPanel = Panels::MainMenuPanel;
    eng::Ref<eng::Text> Coins;
    std::vector<eng::Ref<eng::GameObject>> AllPanels;
    eng::Ref<eng::GameObject> MainMenuPanel, LevelSelectionPanel, StorePanel, CharacterSelectionPanel,
        ModeSelectionPanel, DailyRewardPanel, carSelectionPanel, SettingsPanel, ExitPanel;
    eng::Ref<eng::GameObject> NotEnoughCoinsPanel;
    // Shown over the store each time it opens; it hides itself (a loadAD overlay).
    eng::Ref<eng::GameObject> StoreLoading;
    eng::Ref<eng::GameObject> LoadingPanel;
    eng::Ref<eng::GameObject> ProfilePanel;
    eng::Ref<eng::GameObject> DailyRwardPanel;
    eng::Ref<eng::Slider> MusicSlider, SFXSlider;
    eng::Ref<eng::GameObject> VibrationTurnedOff, VibrationTurnedOn;
    eng::Ref<eng::Slider> musicslider;
    eng::Ref<eng::AudioSource> music;
    std::vector<Levels> LevelSelection;
    std::vector<eng::Ref<eng::GameObject>> Graphichighlighter;
    std::vector<eng::Ref<eng::GameObject>> ControlHighlighter;
    std::vector<eng::Ref<eng::GameObject>> storeHighlighter;
    eng::Ref<eng::GameObject> cashpanel, watchvideoPanel;
    eng::Ref<eng::Text> profilerText;
    eng::Ref<eng::Text> inputText;
    eng::Ref<AdHandler> AdsHandler;
    eng::Ref<eng::Text> loadingText;
    float loadingSpeed = 0.1f;
    // Wait before the open world's loading starts (the medium banner shows meanwhile).
    float PlayDelaySeconds = 5.0f;
    int32_t CountFPSNum = 0;

    // Outside addresses (settings from assets/menu/links.json).
    std::string StoreAddress;          // the store's web address, e.g. "https://store.example"
    std::string DeveloperId;           // the maker's developer id in the store
    std::string PrivacyPolicyAddress;  // the privacy-policy page

    // ---- Car and character selection
    std::vector<PlayerChoices> Cars;
    int32_t CarIndex = 0;
    eng::Ref<eng::Text> CarPriceTxt;
    eng::Ref<eng::GameObject> priceBar;
    eng::Ref<eng::GameObject> priceImage;
    eng::Ref<eng::Slider> Spec1Damage, Spec2Stability, Spec3FireRate, Spec4FireRate;
    eng::Ref<eng::GameObject> BuyCarBtn, SelectCarBtn, WatchADToUnlockCarBtn;
    eng::Ref<eng::GameObject> GarageParticles;
    std::vector<PlayerChoices> Players;
    int32_t PlayerIndex = 0;
    eng::Ref<eng::Text> PlayerPriceTxt;
    eng::Ref<eng::Slider> Spec1Speed, Spec2Agility, Spec3Aim;
    eng::Ref<eng::GameObject> BuyPlayerBtn, SelectPlayerBtn, WatchADToUnlockPlayerBtn;
    eng::Ref<eng::ParticleImage> RewardedCoinParticle;

    // The player's name from the profile popup (text), shown again at the next start.
    static constexpr const char* kProfileNameKey = "ProfileName";
    static constexpr int kRewardedCoins[5] = {200, 500, 1000, 2000, 5000};
    static std::string carKey(int index) { return "CarPrice" + std::to_string(index); }
    static std::string characterKey(int index) { return "CharacterPrice" + std::to_string(index); }

    // ---- Panels
    void TurnOffAllPanels(Panels panel);
    void TurnOffAllPanels(int panel) { TurnOffAllPanels(static_cast<Panels>(panel)); }
    void DailyReward();
    void StorebuttonClick();
    void cashbuttonClick();
    void watchVideoButtonclick();
    void ProfileButton();
    void ProfileSave();
    void Exit();
    void UpdateCurrencies();

    // ---- Settings
    void CheckSettingsStatus();
    void VibrationOnOff();
    void ChangeMusic();
    void ChangeSFX();
    void setMusicValue();
    void setgraphic(int num);
    void SetContolles(int ID);

    // ---- Levels and modes
    void ModeNum(int i);
    void CheckSelectedLevel();
    void LoadGamePlay(int LevelNum);
    void LoadGamePlayWithCurrentLevel();
    void GoToGamePlay();

    // ---- Ads and links
    void showMedBanner();
    void hideMedBanner();
    void showinterstitial();
    void ShowInterstitial() {}
    // A short notice on the menu (e.g. a link that cannot open); it hides itself after
    // kNoticeSeconds of real time.
    eng::Ref<eng::GameObject> NoticePanel;
    eng::Ref<eng::Text> NoticeText;
    static constexpr float kNoticeSeconds = 2.5f;
    void ShowNotice(const std::string& text);
    void OpenURL(const std::string& url);
    void MoreGames();
    void privacyPolicy();
    void RateUs();

    void PlayBtnSFX();
    void PlayCoinSFX();
    void TurnOnFPS();

    // ---- Cars
    void SetCurrentCar();
    void NextCar();
    void PreviousCar();
    void BuyCar();
    void WatchVideoUnlockCar();
    void UnlockCarForFree();

    // ---- Characters
    void SetCurrentPlayer();
    void NextPlayer();
    void PreviousPlayer();
    void BuyPlayer();
    void WatchVideoUnlockPlayer();
    void UnlockPlayerForFree();
    void BuyPlayerForFree();
    // Keeps the shown (owned) character for the next gameplay scene.
    void SelectPlayer();

    // ---- Rewarded coins
    void ShowAd(int num);
    void RewardWithCoins(int amount);
    void AddRewardCurrency(eng::Text* text);
    void RewardedVideoCoinReward();
    void showrewarded();
    void ShowRewardedVideo(int RewardType);

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    // Opens `url`; says so on screen and in the log when nothing can open it.
    void openLink(const std::string& what, const std::string& url);
    eng::Sequence hideNotice(int serial);
    int noticeSerial_ = 0;
    eng::Sequence ShowLoadingProgress();
    // Shows and applies the stored listener volume, graphics quality and driving controls.
    void applyStoredSettings();
    void selectionStartUp();
    // Stores the shown car as the one the gameplay scene parks.
    void keepShownCar();
    // Leaving a selection panel puts the last owned car and character back on show.
    void leaveSelections(Panels next);
    bool selectionShown_ = false;
    bool owns(const std::string& key) const;
    void restartGarageParticles();
};
