#pragma once
// The one-time rating prompt: two openers of the rating panel, the star panel itself and the
// in-app review flow it starts. "RateUsStatus" non-zero means rated: never ask again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sdk/review.h"

namespace review_prompt {
inline constexpr const char* kRateUsStatus = "RateUsStatus";
inline constexpr int kRated = 5;
inline constexpr float kPanelTimeScale = 0.3f;
// Our own keys: levels completed so far, and the count from which the prompt may come again
// after "Not now".
inline constexpr const char* kCompletedLevels = "CompletedLevels";
inline constexpr const char* kAskAgainAt = "RateUsAskAgainAt";
inline constexpr int kLevelsAfterNotNow = 3;
// Counts one completed level (the result flow calls it before it shows the complete panel).
void NoteLevelCompleted(eng::World& world);
}  // namespace review_prompt

class rateUsManager : public eng::Component {
  public:
    static rateUsManager* instance;
    eng::Ref<eng::GameObject> rateUsObject;
    void activeRateUs();

  protected:
    void onStart() override;
    void onDestroy() override;
};

class PromoAdsRemove : public eng::Component {
  public:
    eng::Ref<eng::GameObject> ReviewPanel;
    bool isReview = false;
    // The panel asks only once this many levels are completed (0: at the first activation).
    int MinCompletedLevels = 0;

  protected:
    void onEnable() override;
};

class ReviewHandling : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Hand;
    eng::Ref<eng::GameObject> ReviewPannel;
    eng::Ref<eng::GameObject> ReviewObject;
    std::vector<eng::Ref<eng::GameObject>> AllStars;

    static constexpr float kCloseSeconds = 0.5f;

    void FillStars(float fillAmount);
    // "Not now": the panel closes unrated and the game runs normally again; it may ask again
    // a few completed levels later.
    void NotNow();
    void LetterClick();
    void starClick(const std::string& name);

  private:
    eng::Sequence ClosePanel();
};

class ReviewManger : public eng::Component {
  public:
    std::unique_ptr<sdk::review::ReviewManager> _reviewManager;
    std::shared_ptr<sdk::review::ReviewInfo> _playReviewInfo;

  protected:
    void onStart() override;

  private:
    eng::Sequence RequestReview();
};
