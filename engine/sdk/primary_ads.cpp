/*
 * Plays the part of an ad service inside the game, with banners built from interface objects and
 * full-screen ads run by AdPlayer. A load asks Services for its result at once but delivers it in
 * a callback posted with the load latency. Events are raised from posted callbacks too, so a
 * listener does not run inside the call that caused its event. Banner callbacks hold the view
 * weakly, while a full-screen ad is kept alive by its own callbacks until they are done.
 */
#include "engine/sdk/primary_ads.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"
#include "engine/ui/controls.h"

namespace sdk::primary {

namespace {

constexpr const char* kService = "primary";
// Reference units per density-independent pixel of an ad size.
constexpr float kDpScale = 2.0f;

LoadAdError errorFor(Services::LoadResult r) {
    switch (r) {
        case Services::LoadResult::NoFill:
            return {3, "No fill."};
        case Services::LoadResult::NoNetwork:
            return {2, "Network error: the device is offline."};
        default:
            return {0, "Internal error."};
    }
}

// The y axis points up, so 1 is the top edge. The same value serves as anchor and as pivot, which
// makes a banner grow inwards from its edge or corner.
eng::Vec2 anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

// On a banner's picture: whether it hangs from the top edge of the screen.
class BannerPicture : public eng::Component {
  public:
    bool atTopEdge = false;
};

bool atTop(AdPosition p) {
    return p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight;
}

}  // namespace

// Height of the strip at the top of the screen that active top banners cover, 0 when there are
// none. Dead references are erased first because the loop dereferences each one. On a screen 1920
// high, a banner whose lower edge is at y 1820 covers 100; several banners give the largest cover,
// not the sum.
float topBannerCover(eng::World& world, float screenWidth, float screenHeight) {
    float cover = 0;
    auto& pictures = Services::of(world).bannerPictures();
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [](const auto& p) { return !p; }),
                   pictures.end());
    for (const auto& o : pictures) {
        auto* picture = o->getComponent<BannerPicture>();
        auto* rt = o->getComponent<eng::RectTransform>();
        if (!picture || !picture->atTopEdge || !rt || !o->activeInHierarchy()) continue;
        eng::Rect r = rt->screenRect({screenWidth, screenHeight});
        cover = std::max(cover, screenHeight - r.y);
    }
    return cover;
}

std::string AdError::toString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

std::string ResponseInfo::toString() const {
    return "{ ResponseId: " + responseId + ", Adapter: " + adapter + " }";
}

// True only for a prefix: rfind with position 0 can match nowhere but at the start. "local-test-1"
// passes, "my-local-test" does not.
bool isTestUnit(const std::string& id) {
    return id.rfind("local-test", 0) == 0;
}

// The flag has no effect, since events are posted through Services whatever its value.
void MobileAds::setRaiseAdEventsOnMainThread(eng::World& world, bool) {
    Services::of(world);
}

void MobileAds::initialize(eng::World& world, std::function<void(const InitializationStatus&)> done) {
    auto& s = Services::of(world);
    s.record(kService, "initialize", "");
    s.post(
        [done] {
            // An empty callback is allowed; the request is recorded and posted all the same.
            if (done) done(InitializationStatus{});
        },
        s.settings().loadLatency);
}

// ---------------------------------------------------------------- banner views

BannerView::BannerView(eng::World& world, std::string adUnitId, AdSize size, AdPosition position)
    : world_(world), unit_(std::move(adUnitId)), size_(size), position_(position) {
    auto& s = Services::of(world);
    s.record(kService, "create-banner", unit_);
    auto* root = world.createObject("Banner ad");
    world.dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<eng::Canvas>();
    canvas->sortingOrder = 900;
    // A banner is as large as its service makes it, not grown like the game's buttons: the
    // game keeps room for it at that size.
    canvas->growControls = false;
    root->addComponent<eng::RectTransform>()->stretch();
    auto* box = world.createObject("Banner", root);
    auto* rt = box->addComponent<eng::RectTransform>();
    // A 320 x 50 banner becomes 640 x 100 reference units. With Top, anchor and pivot are both
    // (0.5, 1), so it hangs down from the middle of the top edge.
    rt->place(anchorOf(position), {0, 0}, {size.width * kDpScale, size.height * kDpScale});
    rt->pivot = anchorOf(position);
    box->addComponent<BannerPicture>()->atTopEdge = atTop(position);
    s.bannerPictures().emplace_back(box);
    auto* image = box->addComponent<eng::Image>();
    image->color = {0.95f, 0.95f, 0.9f, 1};
    image->cornerRadius = 4;
    auto* label = world.createObject("Label", box);
    label->addComponent<eng::RectTransform>()->stretch();
    auto* text = label->addComponent<eng::Text>();
    text->text = std::string(isTestUnit(unit_) ? "Test ad" : "Ad") + "  " + std::to_string(size.width) +
                 " x " + std::to_string(size.height);
    text->color = {0.1f, 0.1f, 0.1f, 1};
    text->fontSize = size.height >= 200 ? 48 : 32;
    auto* button = box->addComponent<eng::Button>();
    visual_ = root;
    refreshVisual();
    // The click goes through a weak handle: the view may be gone by then.
    s.track(alive_, root);
    // Two guards for two moments: the alive token is checked before `this` is touched on the tap,
    // and the weak pointer covers a view dropped between the tap and the posted event.
    // weak_from_this() is taken at the tap because no shared_ptr owns the view yet while the
    // constructor runs.
    button->onClick.addListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock() && isVisible())
            Services::of(world_).post([w = weak_from_this()] {
                if (auto v = w.lock()) v->onAdClicked.invoke();
            });
    });
}

// A view dropped without destroy() loses its picture at the next frame (Services::track).
BannerView::~BannerView() = default;

// The view must be owned by a shared_ptr: otherwise the weak pointer is empty and the posted
// callback returns without raising an event. The same early return covers a view dropped or
// destroyed while the load was pending.
void BannerView::loadAd(const AdRequest&) {
    if (destroyed_) return;
    auto& s = Services::of(world_);
    s.record(kService, "load", unit_);
    auto result = s.decideLoad(kind::kBanner);
    std::weak_ptr<BannerView> weak = weak_from_this();
    s.post(
        [weak, result] {
            auto v = weak.lock();
            if (!v || v->destroyed_) return;
            auto& sv = Services::of(v->world_);
            if (result == Services::LoadResult::Filled) {
                v->loaded_ = true;
                v->response_ = {sv.nextResponseId()};
                v->refreshVisual();
                v->onBannerAdLoaded.invoke();
                // Sent at most once per view, by a filled load that finds the banner visible;
                // reloading does not count a second impression.
                if (v->isVisible() && !v->impressionSent_) {
                    v->impressionSent_ = true;
                    v->onAdImpressionRecorded.invoke();
                    v->onAdPaid.invoke(AdValue{250, "USD"});
                }
            } else {
                // loaded_ is left as it was, so a failed reload does not take down an ad that was
                // filled earlier.
                v->onBannerAdLoadFailed.invoke(errorFor(result));
            }
        },
        s.settings().loadLatency);
}

void BannerView::show() {
    if (destroyed_) return;
    shown_ = true;
    refreshVisual();
}

void BannerView::hide() {
    if (destroyed_) return;
    shown_ = false;
    refreshVisual();
}

void BannerView::setPosition(AdPosition position) {
    position_ = position;
    // After destroy() there is no object left and only position_ changes. The banner box is the
    // root's first child, an order the constructor sets up and this lookup relies on.
    if (auto* root = visual_.get()) {
        auto* rt = root->children().front()->getComponent<eng::RectTransform>();
        rt->place(anchorOf(position), {0, 0}, rt->sizeDelta);
        // Must follow the anchor: moving from Bottom to Top with the pivot left at y 0 would stand
        // the banner above the screen.
        rt->pivot = anchorOf(position);
        if (auto* picture = root->children().front()->getComponent<BannerPicture>())
            picture->atTopEdge = atTop(position);
    }
}

// Can be called again without effect. destroyed_ stops pending loads from reporting, and clearing
// visual_ turns later refreshes into no-ops.
void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Services::of(world_).record(kService, "destroy-banner", unit_);
    if (auto* o = visual_.get()) world_.destroy(o);
    visual_.reset();
}

void BannerView::refreshVisual() {
    if (auto* o = visual_.get()) o->setActive(isVisible());
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(eng::World& world, std::string unit, std::string kind)
    : world_(world), unit_(std::move(unit)), kind_(std::move(kind)) {}

// T must derive from FullScreenAd and be constructible from a world and a unit. The ad object is
// created only when the posted callback runs, so the world must still exist then.
template <class T>
void FullScreenAd::loadKind(eng::World& world, const std::string& unit, const std::string& kind,
                            std::function<void(std::shared_ptr<T>, const LoadAdError*)> done) {
    auto& s = Services::of(world);
    s.record(kService, "load", unit);
    auto result = s.decideLoad(kind);
    eng::World* w = &world;
    s.post(
        [w, unit, result, done] {
            if (!done) return;
            if (result == Services::LoadResult::Filled) {
                auto ad = std::make_shared<T>(*w, unit);
                ad->response_ = {Services::of(*w).nextResponseId()};
                done(ad, nullptr);
            } else {
                // The error is a local, so its pointer is valid only during the callback; a
                // receiver that needs it later must copy it.
                auto error = errorFor(result);
                done(nullptr, &error);
            }
        },
        s.settings().loadLatency);
}

// Opens the ad once. Each refusal is posted as a failed event and returns before shown_ is set, so
// an ad refused because another one was showing can be tried again. A non-empty `reward` is what
// makes the player a rewarded one.
void FullScreenAd::present(const std::string& label, std::function<void(const Reward&)> reward) {
    auto& s = Services::of(world_);
    s.record(kService, "show", unit_);
    // Holding the ad here and in the callbacks keeps it alive until it has closed, even if the
    // caller lets go of it. shared_from_this() throws if no shared_ptr owns the ad.
    auto self = shared_from_this();
    auto fail = [&s, self](AdError e) { s.post([self, e] { self->onAdFullScreenContentFailed.invoke(e); }); };
    if (destroyed_) return fail({4, "The ad was destroyed."});
    if (shown_) return fail({1, "The ad has already been shown."});
    if (s.fullScreenBusy()) return fail({3, "Another full-screen ad or form is showing."});
    if (s.settings().failsOpen(kind_)) return fail({0, "The ad could not open."});
    shown_ = true;

    AdPlayer::Callbacks cb;
    cb.clicked = [&s, self] { s.post([self] { self->onAdClicked.invoke(); }); };
    if (reward) cb.earned = [&s, reward] { s.post([reward] { reward(Reward{}); }); };
    // Undoes the enterBackground() below before the closed event is posted. The watched flag is
    // not needed, as the reward has its own callback.
    cb.closed = [&s, self](bool) {
        s.returnToForeground();
        s.post([self] { self->onAdFullScreenContentClosed.invoke(); });
    };
    std::string title = std::string(isTestUnit(unit_) ? "Test ad" : "Advertisement") + " - " + label;
    auto* player = AdPlayer::create(world_, title, s.settings().adSeconds, static_cast<bool>(reward), cb);
    s.setCurrent(player->dialog());
    s.enterBackground();
    // One callback raises all three, which fixes their order: opened, impression, paid.
    s.post([self] {
        self->onAdFullScreenContentOpened.invoke();
        self->onAdImpressionRecorded.invoke();
        self->onAdPaid.invoke(AdValue{1500, "USD"});
    });
}

InterstitialAd::InterstitialAd(eng::World& world, std::string unit)
    : FullScreenAd(world, std::move(unit), kind::kInterstitial) {}
void InterstitialAd::load(eng::World& world, const std::string& unit, const AdRequest&, LoadCallback done) {
    loadKind<InterstitialAd>(world, unit, kind::kInterstitial, std::move(done));
}
void InterstitialAd::show() {
    present("Interstitial", nullptr);
}

RewardedAd::RewardedAd(eng::World& world, std::string unit)
    : FullScreenAd(world, std::move(unit), kind::kRewarded) {}
void RewardedAd::load(eng::World& world, const std::string& unit, const AdRequest&, LoadCallback done) {
    loadKind<RewardedAd>(world, unit, kind::kRewarded, std::move(done));
}
// An empty handler is replaced by one that does nothing. Passing it on empty would make present()
// start the player as unrewarded.
void RewardedAd::show(std::function<void(const Reward&)> earned) {
    present(
        "Rewarded video", earned ? std::move(earned) : [](const Reward&) {});
}

RewardedInterstitialAd::RewardedInterstitialAd(eng::World& world, std::string unit)
    : FullScreenAd(world, std::move(unit), kind::kRewardedInterstitial) {}
void RewardedInterstitialAd::load(eng::World& world, const std::string& unit, const AdRequest&,
                                  LoadCallback done) {
    loadKind<RewardedInterstitialAd>(world, unit, kind::kRewardedInterstitial, std::move(done));
}
// Keeps the ad rewarded without a handler, in the same way as RewardedAd::show().
void RewardedInterstitialAd::show(std::function<void(const Reward&)> earned) {
    present(
        "Rewarded interstitial", earned ? std::move(earned) : [](const Reward&) {});
}

AppOpenAd::AppOpenAd(eng::World& world, std::string unit)
    : FullScreenAd(world, std::move(unit), kind::kAppOpen) {}
void AppOpenAd::load(eng::World& world, const std::string& unit, const AdRequest&, LoadCallback done) {
    loadKind<AppOpenAd>(world, unit, kind::kAppOpen, std::move(done));
}
// No reward handler, so the player runs unrewarded. For a unit that is not a test unit the title
// reads "Advertisement - Welcome back".
void AppOpenAd::show() {
    present("Welcome back", nullptr);
}

}  // namespace sdk::primary
