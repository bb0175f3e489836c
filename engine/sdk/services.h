#pragma once
// The local services' shared machinery, one per World: their settings, the queue that
// delivers every callback on the main thread (pumped once per frame before the components'
// frame event), a clock that tests can move forward, the fill decisions, and a journal of the
// requests made (which unit, which placement) for tests and for the headless log.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/sdk/settings.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace sdk {

class AdPlayer;
class OverlayDialog;

struct JournalEntry {
    std::string service;  // "primary", "secondary", "consent", "review"
    std::string action;   // "initialize", "load", "show", ...
    std::string id;       // unit identifier, placement or game identifier
};

class Services : public eng::WorldSystem {
  public:
    explicit Services(eng::World& world);

    // The World's services; created with the data folder's settings when missing.
    static Services& of(eng::World& world);
    // Creates (or re-reads) the services: "ads-sim.json" of the data folder, then `overrides`
    // ("key=value" each, as the app's --set flags pass them).
    static Services& install(eng::World& world, const std::vector<std::string>& overrides = {});

    eng::World& world() const { return world_; }
    SimSettings& settings() { return settings_; }
    const SimSettings& settings() const { return settings_; }
    // The key=value entries the services were installed with; the game's own parts read
    // their keys from the same list.
    const std::vector<std::string>& overrides() const { return overrides_; }
    // Pushes the settings that the platform owns (network reachability) to the World.
    void applySettings();

    // ---- Main-thread delivery: `fn` runs from the frame pump once `delay` real seconds passed.
    void post(std::function<void()> fn, float delay = 0);
    void pump();
    size_t pendingCallbacks() const { return queue_.size(); }
    void beforeUpdate(eng::World&) override { pump(); }

    // ---- Wall clock (the app-open ad's expiry); tests move it forward.
    std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now() + offset_; }
    void advanceClock(std::chrono::seconds by) { offset_ += by; }

    // ---- Decisions
    bool networkReachable() const;
    // Whether a load of `kind` gets an ad: no network, a scripted failure or the fill rate say no.
    enum class LoadResult { Filled, NoFill, NoNetwork, Failed };
    LoadResult decideLoad(const std::string& kind);
    // Tests force the next loads' answers, in order, ahead of the settings.
    void scriptLoads(std::vector<LoadResult> results) { scripted_ = std::move(results); }
    std::string nextResponseId();

    // ---- What is on screen: at most one full-screen ad or form at a time.
    AdPlayer* currentAd() const;
    OverlayDialog* currentDialog() const;
    bool fullScreenBusy() const { return currentDialog() != nullptr; }
    void setCurrent(OverlayDialog* dialog);
    // As on a phone, a full-screen ad or the store's review takes the game to the background:
    // components get the pause notification when it opens and the resume one when it closes.
    void enterBackground();
    void returnToForeground();

    // The object goes when `owner` expires (a dropped banner view takes its picture along).
    void track(std::weak_ptr<void> owner, eng::GameObject* object);

    // Every banner picture made so far, so what covers the screen's top edge is found without
    // a search of the whole scene each frame; destroyed ones read as empty and are dropped.
    std::vector<eng::Ref<eng::GameObject>>& bannerPictures() { return bannerPictures_; }

    // ---- Journal
    void record(std::string service, std::string action, std::string id);
    const std::vector<JournalEntry>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

  private:
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    eng::World& world_;
    SimSettings settings_;
    std::vector<std::string> overrides_;
    std::vector<eng::Ref<eng::GameObject>> bannerPictures_;
    std::vector<Pending> queue_;
    uint64_t nextSeq_ = 1;
    int responses_ = 0;
    std::chrono::seconds offset_{0};
    std::mt19937 rng_{20241222u};
    std::vector<LoadResult> scripted_;
    eng::Ref<OverlayDialog> current_;
    std::vector<std::pair<std::weak_ptr<void>, eng::Ref<eng::GameObject>>> tracked_;
    std::vector<JournalEntry> journal_;
};

}  // namespace sdk
