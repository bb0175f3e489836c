#pragma once
// The ad handler object: the handler, its loading overlay (LoadingAds) and the NoAd notice.
// Built by the first scene that needs it and kept across scene loads; later scenes find it.
namespace eng {
class World;
class GameObject;
}
class AdHandler;

namespace scenes {
// Returns the live handler, building the object when none exists yet.
AdHandler* ensureAdHandlerObject(eng::World& world);
// The run-long rating panel beside the ad handler (null when there is none).
eng::GameObject* ratingPanel(eng::World& world);
}  // namespace scenes
