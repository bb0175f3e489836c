#pragma once
// The one-time rating panel: five star buttons over a dimmed screen, a pointing hint and the
// object that starts the store's review flow. Built once per run beside the ad handler; the
// panel opens through rateUsManager::instance->activeRateUs() or a PromoAdsRemove panel whose
// ReviewPanel is the returned object.
namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace scenes {
eng::GameObject* buildRatingPanel(eng::World& world, eng::GameObject* parent);
}
