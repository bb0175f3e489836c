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
