#pragma once
// Opens a cross-promotion panel from a button.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class CrossPromotion : public eng::Component {
  public:
    std::vector<eng::Ref<eng::GameObject>> AdsArray;
    void CallCrossPromoAd();
};
