#pragma once
// The ad mediation on the ad handler object: AdsManager with its identifiers and test-mode
// switch from "services/ads.json" (the --set flag "ads.test_mode" overrides the switch), the
// app-open controller, and the consent question of the first frame.
namespace eng {
class World;
class GameObject;
}  // namespace eng
class AdHandler;

namespace scenes {
AdHandler* addAdsManager(eng::World& world, eng::GameObject* root);
}
