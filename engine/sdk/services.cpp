/*
 * Holds the state the local services share and drives their callbacks. post() stamps each callback
 * with a due time, and pump() runs the due ones in order once per frame. Load answers, response
 * identifiers, the open dialog and the journal live here too, so separate services see the same
 * state.
 */
#include "engine/sdk/services.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/world.h"
#include "engine/sdk/overlay.h"

namespace sdk {

Services::Services(eng::World& world) : world_(world) {}

Services& Services::of(eng::World& world) {
    if (auto* s = world.system<Services>()) return *s;
    return install(world);
}

// Settings are rebuilt in layers, defaults, file, then overrides, so the later layer wins. Calling
// it again leaves the queue, journal and open dialog alone.
Services& Services::install(eng::World& world, const std::vector<std::string>& overrides) {
    auto* s = world.system<Services>();
    if (!s) s = &world.addSystem<Services>(world);
    s->settings_ = SimSettings{};
    s->settings_.loadFile(eng::files::join(world.app().persistentDataPath(), "ads-sim.json"));
    s->settings_.applyOverrides(overrides);
    s->overrides_ = overrides;
    s->applySettings();
    return *s;
}

void Services::applySettings() {
    world_.app().internetReachability = settings_.network;
}

void Services::post(std::function<void()> fn, float delay) {
    queue_.push_back({world_.time().unscaledTime() + std::max(0.0f, delay), nextSeq_++, std::move(fn)});
}

void Services::track(std::weak_ptr<void> owner, eng::GameObject* object) {
    tracked_.emplace_back(std::move(owner), object);
}

// Tracked objects are swept first, so a picture whose owner has expired is destroyed before this
// frame's callbacks run.
void Services::pump() {
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        auto* o = it->second.get();
        if (!o) {
            it = tracked_.erase(it);
        } else if (it->first.expired()) {
            world_.destroy(o);
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }
    // The small margin lets a callback run on its frame despite rounding in the time sum.
    double now = world_.time().unscaledTime() + 1e-6;
    // Callbacks posted while delivering wait for the next frame, so a chain of answers never
    // runs away inside one frame.
    std::vector<Pending> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times fall back to posting order, so two posts with no delay made in one frame run
    // first come, first served.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due)
        if (p.fn) p.fn();
}

bool Services::networkReachable() const {
    return world_.app().internetReachability != eng::NetworkReachability::NotReachable;
}

// Without a network the scripted answers aren't consumed; they wait for the next load that has
// one.
Services::LoadResult Services::decideLoad(const std::string& kind) {
    if (!networkReachable()) return LoadResult::NoNetwork;
    if (!scripted_.empty()) {
        auto r = scripted_.front();
        scripted_.erase(scripted_.begin());
        return r;
    }
    if (settings_.failsLoad(kind)) return LoadResult::Failed;
    if (settings_.fillRate >= 1.0f) return LoadResult::Filled;
    // The draw lies in [0, 1), so a fill rate of 0 never fills and 0.25 fills about one load in
    // four.
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(rng_) < settings_.fillRate ? LoadResult::Filled : LoadResult::NoFill;
}

std::string Services::nextResponseId() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "local-%05d", ++responses_);
    return buf;
}

AdPlayer* Services::currentAd() const {
    auto* d = currentDialog();
    return d ? d->getComponent<AdPlayer>() : nullptr;
}

// A closed dialog counts as none, even while its object still exists.
OverlayDialog* Services::currentDialog() const {
    auto* d = current_.get();
    return d && !d->closed() ? d : nullptr;
}

void Services::setCurrent(OverlayDialog* dialog) {
    current_ = dialog;
}

void Services::enterBackground() {
    world_.sendPause(true);
}
void Services::returnToForeground() {
    world_.sendPause(false);
}

void Services::record(std::string service, std::string action, std::string id) {
    journal_.push_back({std::move(service), std::move(action), std::move(id)});
}

}  // namespace sdk
