/*
 * Owns the game objects and drives their components frame by frame. `step` moves the clocks, then
 * runs starts, physics steps, updates, scheduled calls, sequences and late updates in that order.
 * `endOfFrame` then carries out queued destruction and scene changes. Several lists hold raw
 * component pointers, so destroying something first only flags it, and its memory goes after those
 * lists have been purged. `refreshComponent` decides when a component is created, enabled or
 * disabled, and `build` postpones that for a group. Callbacks may change the world while it is
 * being walked, so loops use copies, indexes or fixed counts.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Set by the constructor, `step`, `sendQuit` and `sendPause`, so with two worlds alive it is the
// one that last did one of these. The destructor sets it for its own callbacks and then clears it.
World* gCurrent = nullptr;
// Frame times are floats summed into doubles; a wait of 0.01 s must end after one 0.01 s frame.
constexpr double kTimeEpsilon = 1e-5;

// Lower execution order goes first, and the instance id settles ties. `mergeRunList` searches a
// list sorted by this rule, so a component's order must not change while it is in that list.
bool runsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->instanceId() < b->instanceId();
}
}  // namespace

// One scheduled call. `target` reads as empty once the component is destroyed, while `owner` is
// just an address to compare and is not followed. A `period` of 0 or less means the call runs
// once.
struct World::Invocation {
    Ref<Component> target;
    const Component* owner;
    std::string key;
    std::function<void()> fn;
    double due;
    float period;
    uint64_t seq;
    bool cancelled = false;
};

// A coroutine must not be destroyed while it is executing. `resuming` marks that time, and a stop
// arriving then sets `stopRequested`, so the code that resumed the coroutine frees it afterwards.
// Entries marked `done` have no handle and stay in the list until `endOfFrame`.
struct World::RunningSequence {
    Ref<Component> owner;
    const Component* ownerRaw;
    SequenceId id;
    Sequence::Handle handle;
    bool resuming = false;
    bool stopRequested = false;
    bool done = false;
};

World::World(WorldConfig config)
    : assetsPath_(config.assetsPath.empty() ? std::string(SIDESTREET_ASSET_DIR) : config.assetsPath),
      random_(config.randomSeed) {
    assetReader_ = std::make_unique<FolderAssetReader>(assetsPath_);
    app_.persistentDataPath_ =
        config.persistentDataPath.empty() ? files::defaultPersistentDataPath() : config.persistentDataPath;
    app_.identifier_ = config.applicationIdentifier;
    files::ensureDirectory(app_.persistentDataPath_);
    files::forgetWriteFailures();
    // Prefs reads its file in its constructor, so the data path has to be settled and its
    // directory requested before this.
    prefs_ = std::make_unique<Prefs>(files::join(app_.persistentDataPath_, "prefs.json"));
    gCurrent = this;
}

void World::setAssetReader(std::unique_ptr<AssetReader> reader) {
    if (reader) assetReader_ = std::move(reader);
}

World::~World() {
    gCurrent = this;
    // The last scene unloads too: systems get the same notice as at a scene change.
    for (auto& s : systems_) s->beforeSceneUnload(*this);
    // Objects go while the systems still exist, because onDisable and onDestroy run here and may
    // use them; `systems_` is cleared last.
    for (auto* root : rootObjects()) destroyNow(root);
    // A coroutine handle does not free its frame by itself, so sequences still alive are destroyed
    // by hand before their entries go.
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
    sequences_.clear();
    invocations_.clear();
    runList_.clear();
    runAdds_.clear();
    pendingStart_.clear();
    graveyard_.clear();
    objects_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    registerObject(std::move(obj));
    if (parent) raw->transform().setParent(&parent->transform(), false);
    return raw;
}

void World::registerObject(std::shared_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

void World::attached(Component* c) {
    c->seq_ = nextSeq_++;
    c->order_ = c->executionOrder();
    // Inside `build` the component is just queued, so its onCreate cannot run while the rest of
    // the group is still being assembled.
    if (batchDepth_ > 0) {
        c->awaitingBatch_ = true;
        batch_.push_back(c);
        return;
    }
    refreshComponent(c);
}

void World::build(const std::function<void()>& builder) {
    ++batchDepth_;
    builder();
    // Nested builds join the outermost one. A template instantiated by a scene builder takes the
    // depth from 1 to 2 and back to 1, returns here, and its components wake together with the
    // scene's.
    if (--batchDepth_ > 0) return;
    auto batch = std::move(batch_);
    batch_.clear();
    std::stable_sort(batch.begin(), batch.end(), runsBefore);
    // Cleared for the whole batch before the first callback, since `refreshComponent` ignores
    // waiting components and one onCreate may switch on an object whose components come later in
    // the batch.
    for (auto* c : batch) c->awaitingBatch_ = false;
    for (auto* c : batch) refreshComponent(c);
}

void World::refresh(GameObject* root) {
    if (batchDepth_ > 0 || root->isDestroyed()) return;
    // Switching objects on and off happens every frame (lists that recycle their items): the
    // walk reuses its buffers instead of allocating new ones.
    if (refreshDepth_ == refreshTrees_.size()) {
        refreshTrees_.emplace_back();
        refreshComponents_.emplace_back();
    }
    // Each nesting level has its own buffers, because a callback below may switch another object
    // and enter `refresh` again while this walk is unfinished.
    std::vector<GameObject*>& tree = refreshTrees_[refreshDepth_];
    std::vector<std::shared_ptr<Component>>& comps = refreshComponents_[refreshDepth_];
    ++refreshDepth_;
    tree.clear();
    tree.push_back(root);
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* ch : tree[i]->children_) tree.push_back(ch);
    for (size_t i = 0; i < tree.size(); ++i) {
        // The copied shared pointers keep the components alive and the loop steady if a callback
        // adds or removes one on this object.
        comps.assign(tree[i]->components_.begin(), tree[i]->components_.end());
        for (auto& c : comps) refreshComponent(c.get());
    }
    comps.clear();
    tree.clear();
    --refreshDepth_;
}

// Brings one component in line with its object's active state and its own enabled flag. Calling it
// again without a change does nothing, because each event is guarded by a flag that is set before
// the callback runs.
void World::refreshComponent(Component* c) {
    if (c->isDestroyed() || c->awaitingBatch_) return;
    GameObject& o = *c->owner_;
    bool objectActive = o.activeInHierarchy();
    if (objectActive && !c->created_) {
        c->created_ = true;
        c->onCreate();
        if (c->isDestroyed()) return;
        // onCreate may have switched the object off, in which case onEnable must not follow.
        objectActive = o.activeInHierarchy();
    }
    bool shouldRun = objectActive && c->enabled_ && c->created_;
    if (shouldRun && !c->running_) {
        c->running_ = true;
        // A component switched off and on within one frame is still in a run list, and adding it
        // again would give it two updates per frame.
        if (!c->inRunList_) {
            c->inRunList_ = true;
            runAdds_.push_back(c);
        }
        c->onEnable();
        if (!c->started_) pendingStart_.push_back(c);
    } else if (!shouldRun && c->running_) {
        c->running_ = false;
        runListDirty_ = true;
        c->onDisable();
    }
    // Sequences depend on the object being active, so disabling just the component leaves them
    // running.
    if (!c->isDestroyed() && !o.activeInHierarchy() && c->liveSequences_ > 0) stopSequencesOf(c);
}

// Queued until `endOfFrame`, so the object keeps working for the rest of the frame. Queuing it
// twice is harmless, as the second entry finds it already destroyed.
void World::destroy(GameObject* object) {
    if (object && !object->isDestroyed()) pendingDestroy_.emplace_back(object);
}

void World::destroy(Component* component) {
    if (component && !component->isDestroyed()) pendingComponentDestroy_.emplace_back(component);
}

void World::destroyNow(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    destroyTree(object);
    // Unlinked after the callbacks, which can therefore still see the parent. Inside the tree the
    // links are left in place.
    if (auto* p = object->parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), object), ch.end());
    }
}

void World::destroyTree(GameObject* root) {
    std::vector<GameObject*> tree{root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* ch : tree[i]->children_) tree.push_back(ch);
    // Disable everything first so no component sees a half-destroyed sibling on disable.
    for (auto* o : tree)
        for (auto& c : std::vector(o->components_))
            if (c->running_) {
                c->running_ = false;
                runListDirty_ = true;
                c->onDisable();
            }
    // onDestroy goes just to components whose onCreate ran. The objects are flagged in a later
    // pass, so a Ref to an object of this tree still resolves during these callbacks.
    for (auto* o : tree)
        for (auto& c : std::vector(o->components_)) {
            if (c->isDestroyed()) continue;
            if (c->created_) c->onDestroy();
            c->destroyed_ = true;
        }
    for (auto* o : tree) o->destroyed_ = true;
    objectsDirty_ = true;
}

void World::destroyComponentNow(Component* c) {
    if (c->isDestroyed()) return;
    if (c->running_) {
        c->running_ = false;
        runListDirty_ = true;
        c->onDisable();
    }
    if (c->created_) c->onDestroy();
    c->destroyed_ = true;
    objectsDirty_ = true;
    auto& list = c->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // The run lists may still hold a raw pointer to this component, so the graveyard keeps
            // its memory until `endOfFrame` has purged them.
            graveyard_.push_back(*it);
            list.erase(it);
            break;
        }
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A scene change tests `persistent_` on root objects, so a child has to be detached for the
    // mark to count.
    if (object->parent_) object->transform().setParent(nullptr, true);
    object->persistent_ = true;
}

GameObject* World::find(std::string_view name) const {
    // Objects are kept in creation order, so the oldest active match wins; inactive objects are
    // not found.
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->isDestroyed() && !o->parent_) out.push_back(o.get());
    return out;
}

size_t World::objectCount() const {
    size_t n = 0;
    // Inactive objects count; destroyed ones waiting for the end of the frame do not.
    for (auto& o : objects_) n += !o->isDestroyed();
    return n;
}

// ---------------------------------------------------------------- frame

void World::mergeRunList() {
    if (runAdds_.empty()) return;
    // A few components switched back on (recycled list items) go straight into place, without
    // the sort's and the merge's temporary buffers; a scene's worth takes the sort and merge.
    if (runAdds_.size() <= 16) {
        // Swapping hands `runAdds_` the emptied scratch buffer, so both keep their capacity for
        // the next call.
        mergeScratch_.swap(runAdds_);
        runAdds_.clear();
        for (Component* c : mergeScratch_)
            runList_.insert(std::upper_bound(runList_.begin(), runList_.end(), c, runsBefore), c);
        mergeScratch_.clear();
        return;
    }
    auto adds = std::move(runAdds_);
    runAdds_.clear();
    std::stable_sort(adds.begin(), adds.end(), runsBefore);
    // Marks the border between two sorted stretches, the old list and the additions, which the
    // merge needs.
    size_t mid = runList_.size();
    runList_.insert(runList_.end(), adds.begin(), adds.end());
    std::inplace_merge(runList_.begin(), runList_.begin() + static_cast<long>(mid), runList_.end(),
                       runsBefore);
}

// Calls `f` on each running component in execution order. The count is fixed at the start, so a
// component enabled during the pass waits in `runAdds_` for the next one: enabled in onUpdate, it
// gets onLateUpdate in the same frame. Entries leave `runList_` at the end of the frame, and the
// running check skips those switched off meanwhile.
template <class F>
void World::forRunning(F&& f) {
    mergeRunList();
    const size_t n = runList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = runList_[i];
        if (c->running_ && !c->isDestroyed()) f(c);
    }
}

void World::runStarts() {
    // Repeats because an onStart may enable further components, which then start in the same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), runsBefore);
        for (auto* c : batch) {
            // A component disabled before its start is dropped here and queued again when next
            // enabled. One toggled before starting may be listed twice, and `started_` stops the
            // second call.
            if (c->isDestroyed() || !c->running_ || c->started_) continue;
            c->started_ = true;
            c->onStart();
        }
    }
}

void World::step(float unscaledDeltaTime) {
    gCurrent = this;
    float unscaled = std::max(0.0f, unscaledDeltaTime);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = unscaled;
    time_.unscaledTime_ += unscaled;
    // The cap applies to scaled time alone. At scale 1 with a cap of 1/3, a frame of 1 s moves
    // game time by 1/3 s and unscaled time by the full second.
    time_.deltaTime_ = std::min(unscaled, time_.maximumDeltaTime) * time_.timeScale();
    time_.time_ += time_.deltaTime_;

    runStarts();
    // Runs as many fixed steps as fit and carries the rest over. From zero, a frame of 0.05 s with
    // steps of 0.02 s gives two steps, and the remaining 0.01 s counts towards the next frame.
    while (time_.fixedTime_ + time_.fixedDeltaTime_ <= time_.time_ + kTimeEpsilon) {
        time_.fixedTime_ += time_.fixedDeltaTime_;
        time_.inFixedStep_ = true;
        forRunning([](Component* c) { c->onFixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, time_.fixedDeltaTime_);
        time_.inFixedStep_ = false;
        // Components enabled during a physics step get onStart before the following step reaches
        // them.
        runStarts();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeUpdate(*this);
    runStarts();
    forRunning([](Component* c) { c->onUpdate(); });
    // Follows the updates, so a call scheduled in onUpdate with no delay still runs in this frame.
    runInvocations();
    runSequences();
    forRunning([](Component* c) { c->onLateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate(*this);
    endOfFrame();
    // One preference write for all the changes of this frame.
    prefs_->flush();
}

void World::endOfFrame() {
    // Loops by index because a destroy callback may queue more, which is then handled in the same
    // pass.
    for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i)
        if (auto* c = pendingComponentDestroy_[i].get()) destroyComponentNow(c);
    pendingComponentDestroy_.clear();
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (auto* o = pendingDestroy_[i].get()) destroyNow(o);
    pendingDestroy_.clear();
    if (pendingScene_ >= 0) {
        // Reset before loading, so a scene requested while this one is being built is kept for the
        // end of the next frame.
        int index = std::exchange(pendingScene_, -1);
        performSceneLoad(index);
    }

    // Compact the lists that hold raw pointers before any memory goes.
    if (runListDirty_) {
        runListDirty_ = false;
        std::erase_if(runList_, [](Component* c) {
            bool drop = !c->running_ || c->isDestroyed();
            if (drop) c->inRunList_ = false;
            return drop;
        });
    }
    // A component that is disabled but alive stays here with `inRunList_` still set, so the flag
    // and the list agree.
    std::erase_if(runAdds_, [](Component* c) {
        if (!c->isDestroyed()) return false;
        c->inRunList_ = false;
        return true;
    });
    std::erase_if(pendingStart_, [](Component* c) { return c->isDestroyed(); });
    // Reads `objectsDirty_` before the object clean-up below resets it, since calls whose target
    // was destroyed must go too.
    if (invocationsDirty_ || objectsDirty_) {
        invocationsDirty_ = false;
        std::erase_if(invocations_, [](auto& inv) { return inv->cancelled || !inv->target; });
    }
    std::erase_if(sequences_, [](auto& s) { return s->done; });
    if (objectsDirty_) {
        objectsDirty_ = false;
        // The graveyard takes a share of each object first, so no destructor runs while `objects_`
        // is being compacted.
        for (auto& o : objects_)
            if (o->isDestroyed()) graveyard_.push_back(o);
        std::erase_if(objects_, [](auto& o) { return o->isDestroyed(); });
    }
    graveyard_.clear();
}

// ---------------------------------------------------------------- scheduled calls

void World::schedule(Component* c, std::string key, std::function<void()> fn, float delay, float period) {
    if (c->isDestroyed()) return;
    auto inv = std::make_unique<Invocation>();
    inv->target = c;
    inv->owner = c;
    inv->key = std::move(key);
    inv->fn = std::move(fn);
    inv->due = time_.time() + std::max(0.0f, delay);
    inv->period = period;
    inv->seq = nextSeq_++;
    // Lets `runInvocations` return at once in frames with nothing due. After a cancel it may be
    // too early, which costs one extra scan.
    nextDue_ = std::min(nextDue_, inv->due);
    invocations_.push_back(std::move(inv));
}

void World::cancelScheduled(const Component* c, const std::string& key) {
    // An empty key matches every call of the component. Entries are just marked, because
    // `runInvocations` may be holding pointers to them.
    for (auto& inv : invocations_)
        if (inv->owner == c && (key.empty() || inv->key == key)) {
            inv->cancelled = true;
            invocationsDirty_ = true;
        }
}

bool World::hasScheduled(const Component* c, const std::string& key) const {
    for (auto& inv : invocations_)
        if (!inv->cancelled && inv->owner == c && inv->target && (key.empty() || inv->key == key))
            return true;
    return false;
}

void World::runInvocations() {
    const double now = time_.time_;
    if (now + kTimeEpsilon < nextDue_) return;
    // These pointers stay valid when a call schedules more, because `invocations_` holds entries
    // by unique_ptr and drops them in `endOfFrame`.
    std::vector<Invocation*> due;
    // Rebuilt from the calls not yet due, from whatever the callbacks schedule, and from the
    // repeating calls after they have run.
    nextDue_ = 1e300;
    for (auto& inv : invocations_) {
        if (inv->cancelled) continue;
        if (inv->due <= now + kTimeEpsilon)
            due.push_back(inv.get());
        else
            nextDue_ = std::min(nextDue_, inv->due);
    }
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(), [](const Invocation* a, const Invocation* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto* inv : due) {
        // A repeating call catches up on missed turns. With period 0.1, due at 1.0 and the clock
        // at 1.25, it runs for 1.0, 1.1 and 1.2 and is next due at 1.3. After 1000 runs it leaves
        // the remainder to the next frame.
        for (int guard = 0; guard < 1000; ++guard) {
            if (inv->cancelled || !inv->target) break;
            if (inv->period > 0) {
                // Updated before the call, so a single call no longer counts as scheduled while it
                // runs. Adding the period to the old due time keeps the rhythm free of
                // frame-length drift.
                inv->due += inv->period;
            } else {
                inv->cancelled = true;
            }
            auto fn = inv->fn;  // the call may cancel (and so free) its own entry later
            fn();
            if (inv->period <= 0 || inv->due > now + kTimeEpsilon) break;
        }
        if (inv->cancelled)
            invocationsDirty_ = true;
        else
            nextDue_ = std::min(nextDue_, inv->due);
    }
}

// ---------------------------------------------------------------- sequences

SequenceId World::startSequence(Component* c, Sequence s) {
    // The handle is owned here from now on, so the early return below has to destroy it.
    auto h = s.release();
    if (!h) return 0;
    if (c->isDestroyed() || !c->owner_->activeInHierarchy()) {
        Log::warning("Sequence not started: object \"" + c->owner_->name + "\" is inactive");
        h.destroy();
        return 0;
    }
    auto entry = std::make_unique<RunningSequence>();
    entry->owner = c;
    entry->ownerRaw = c;
    entry->id = nextSequenceId_++;
    entry->handle = h;
    RunningSequence* raw = entry.get();
    // Listed before the first resume, so that the first step can already stop its own sequences.
    // `raw` survives growth of the list because entries are held by unique_ptr.
    sequences_.push_back(std::move(entry));
    ++c->liveSequences_;
    raw->resuming = true;
    h.resume();
    raw->resuming = false;
    SequenceId id = raw->id;
    // Many sequences end or are stopped within their first step; these are freed at once and the
    // returned id no longer matches anything live.
    if (h.done() || raw->stopRequested) {
        raw->stopRequested = false;
        if (!raw->done) {
            raw->done = true;
            raw->handle.destroy();
            raw->handle = {};
            if (auto* o = raw->owner.get()) --o->liveSequences_;
        }
    }
    return id;
}

void World::stopSequence(const Component* c, SequenceId id) {
    for (auto& s : sequences_) {
        // The id must belong to this component; an unknown or finished one does nothing.
        if (s->done || s->ownerRaw != c || s->id != id) continue;
        if (s->resuming) {
            s->stopRequested = true;
        } else {
            s->done = true;
            s->handle.destroy();
            s->handle = {};
            if (auto* o = s->owner.get()) --o->liveSequences_;
        }
    }
}

void World::stopSequencesOf(const Component* c) {
    for (auto& s : sequences_) {
        if (s->done || s->ownerRaw != c) continue;
        // Reached, for example, when a sequence switches off its own object through
        // `refreshComponent`.
        if (s->resuming) {
            s->stopRequested = true;
        } else {
            s->done = true;
            s->handle.destroy();
            s->handle = {};
            if (auto* o = s->owner.get()) --o->liveSequences_;
        }
    }
}

void World::runSequences() {
    // Sequences started during this pass have already run their first step, so they wait for the
    // next frame.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningSequence* s = sequences_[i].get();
        if (s->done) continue;
        Component* owner = s->owner.get();
        // Destroying a component does not stop its sequences, so they are freed here when their
        // owner turns out to be gone.
        if (!owner || !owner->owner_->activeInHierarchy()) {
            s->done = true;
            s->handle.destroy();
            s->handle = {};
            if (owner) --owner->liveSequences_;
            continue;
        }
        auto& p = s->handle.promise();
        bool ready = false;
        switch (p.kind) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::ScaledSeconds:
                ready = time_.time_ + kTimeEpsilon >= p.wakeAt;
                break;
            case WaitKind::RealSeconds:
                ready = time_.unscaledTime_ + kTimeEpsilon >= p.wakeAt;
                break;
            case WaitKind::NextFrame:
                ready = time_.frameCount_ > p.frame;
                break;
            case WaitKind::Condition:
                ready = !p.condition || p.condition();
                break;
        }
        if (!ready) continue;
        // Reset before resuming, because the next co_await stores its own wait in the same
        // promise; doing it afterwards would wipe that.
        p.kind = WaitKind::None;
        s->resuming = true;
        s->handle.resume();
        s->resuming = false;
        if (s->handle.done() || s->stopRequested) {
            s->done = true;
            s->handle.destroy();
            s->handle = {};
            if (auto* o = s->owner.get()) --o->liveSequences_;
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::loadScene(const std::string& name) {
    int index = scenes_.indexOf(name);
    if (index < 0) {
        Log::error("Scene '" + name + "' couldn't be loaded: it is not in the scene list");
        return;
    }
    // Just a request: the change happens in `endOfFrame`, and the last valid request of a frame
    // wins.
    pendingScene_ = index;
}

void World::loadScene(int buildIndex) {
    if (!scenes_.builder(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not in the scene list");
        return;
    }
    pendingScene_ = buildIndex;
}

void World::loadSceneNow(int buildIndex) {
    if (!scenes_.builder(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        return;
    }
    // Old objects get their destroy callbacks before this returns, but their memory stays until
    // the next `endOfFrame`.
    performSceneLoad(buildIndex);
}

void World::onSceneLoaded(std::function<void(const std::string&, int)> listener) {
    sceneListeners_.push_back(std::move(listener));
}

// The index must be valid, since the registry results are dereferenced unchecked; the load methods
// test it first.
void World::performSceneLoad(int index) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeSceneUnload(*this);
    for (auto* root : rootObjects())
        if (!root->persistent_) destroyNow(root);
    activeSceneIndex_ = index;
    activeSceneName_ = *scenes_.nameAt(index);
    // Copied because a builder that registers another scene could move the registry's entries
    // while it is running.
    const SceneBuilder builder = *scenes_.builder(index);
    build([&] { builder(*this); });
    // Listeners run after the new components' onCreate and onEnable but before their onStart. The
    // list is copied so that a listener may register another.
    for (auto& l : std::vector(sceneListeners_)) l(activeSceneName_, activeSceneIndex_);
}

GameObject* World::instantiate(const std::string& templatePath) {
    const TemplateBuilder* b = templates_.find(templatePath);
    if (!b) {
        Log::error("Template \"" + templatePath + "\" not found in the resource folder");
        return nullptr;
    }
    const TemplateBuilder builder = *b;
    GameObject* root = nullptr;
    build([&] { root = builder(*this); });
    // An onCreate may have destroyed the new root already. Within an outer `build` those callbacks
    // have not run yet when this returns.
    if (root && root->isDestroyed()) return nullptr;
    return root;
}

// ---------------------------------------------------------------- application events

void World::sendQuit() {
    gCurrent = this;
    forRunning([](Component* c) { c->onApplicationQuit(); });
    // Comes after the callbacks so their changes are saved, and is forced because no later frame
    // may come to retry a failed write.
    prefs_->flush(true);
}

void World::sendPause(bool paused) {
    gCurrent = this;
    forRunning([paused](Component* c) { c->onApplicationPause(paused); });
    // A paused app may be stopped by the system without another frame.
    prefs_->flush(true);
}

}  // namespace eng
