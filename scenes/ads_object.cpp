/*
 * Builds the persistent root object that carries the ad handler, with a loading overlay, a no-ad
 * notice and the rating panel beneath it, or returns the handler that already exists. The handler
 * is given references to the overlay and the notice, both of which start hidden.
 */
#include "scenes/ads_object.h"

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/services/LoadingAds.h"
#include "game/services/ReviewPrompts.h"
#include "scenes/ads_setup.h"
#include "scenes/rating_panel.h"
#include "scenes/ui_helpers.h"

namespace scenes {
namespace {

AdHandler* buildAdHandlerObject(eng::World& world) {
    eng::GameObject* root = world.createObject("AdsManager");
    world.dontDestroyOnLoad(root);
    AdHandler* handler = addAdsManager(world, root);

    eng::GameObject* overlay = makeCanvas(world, "LoadingAds", 900, root);
    makePanel(world, overlay, "Shade", {0, 0, 0, 0.85f});
    makeText(world, overlay, "LoadingText", "Loading Ad...", {0.5f, 0.5f}, {0, 0}, {800, 100}, 54);
    overlay->addComponent<LoadingAds>()->handler = handler;
    overlay->setActive(false);
    handler->Loading = overlay;

    eng::GameObject* notice = makeCanvas(world, "NoAd", 950, root);
    makePanel(world, notice, "Shade", {0, 0, 0, 0.6f});
    makeText(world, notice, "Message", "No ad available right now. Please try again later.", {0.5f, 0.5f},
             {0, 60}, {1200, 120}, 44);
    eng::GameObject* close = world.createObject("Close", notice);
    close->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, -90}, {320, 110});
    close->addComponent<eng::Image>()->color = {0.95f, 0.55f, 0.1f, 1};
    auto* closeButton = close->addComponent<eng::Button>();
    eng::Ref<eng::GameObject> noticeRef = notice;
    // Captures a reference and tests it on the click, since the notice could be gone by then.
    closeButton->onClick.addListener([noticeRef] {
        if (noticeRef) noticeRef->setActive(false);
    });
    makeText(world, close, "Label", "OK", {0.5f, 0.5f}, {0, 0}, {300, 100}, 44);
    // Hidden only after its contents and click listener are in place.
    notice->setActive(false);
    handler->NoAd = notice;
    buildRatingPanel(world, root);
    return handler;
}

}  // namespace

AdHandler* ensureAdHandlerObject(eng::World& world) {
    if (auto* existing = world.findObjectOfType<AdHandler>(true)) return existing;
    // Filled in through the lambda's by-reference capture, so the lambda has to run before build()
    // returns.
    AdHandler* built = nullptr;
    // As scene data: the overlay and the notice start inactive without ever being activated.
    world.build([&] { built = buildAdHandlerObject(world); });
    return built;
}

// Only looks the panel up and creates nothing; null means there is no rateUsManager or its panel
// reference is empty.
eng::GameObject* ratingPanel(eng::World& world) {
    auto* opener = world.findObjectOfType<rateUsManager>(true);
    return opener ? opener->rateUsObject.get() : nullptr;
}

}  // namespace scenes
