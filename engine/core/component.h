#pragma once
// Components: every behaviour is a component on a scene object. The World calls the
// lifecycle events below in the order written down in docs/update-order.md.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace eng {

class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return running_; }

    // Lower runs first within each event; ties run in creation order.
    virtual int executionOrder() const { return 0; }

    template <class T>
    T* getComponent() const { return owner_->getComponent<T>(); }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return owner_->getComponentInChildren<T>(includeInactive);
    }

    // ---- Scheduled calls, identified by the member function they call (scaled time).
    // They keep running while the object is inactive or the component disabled, and end
    // with the component.
    template <class C>
    void invoke(void (C::*fn)(), float delay) { schedule(keyOf(fn), bind(fn), delay, -1.0f); }
    template <class C>
    void invokeRepeating(void (C::*fn)(), float delay, float period) {
        schedule(keyOf(fn), bind(fn), delay, period);
    }
    template <class C>
    void cancelInvoke(void (C::*fn)()) { cancelScheduled(keyOf(fn)); }
    void cancelInvoke() { cancelScheduled({}); }
    template <class C>
    bool isInvoking(void (C::*fn)()) const { return hasScheduled(keyOf(fn)); }
    bool isInvoking() const { return hasScheduled({}); }

    // ---- Timed sequences (see sequence.h). Stops with deactivation of the object.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

protected:
    // Lifecycle events. onCreate runs once, when the object is first active.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onApplicationPause(bool /*paused*/) {}

public:
    // Contact events, delivered by the physics layer to both objects' components.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class GameObject;

    template <class C>
    static std::string keyOf(void (C::*fn)()) {
        std::string key(typeid(C).name());
        key.push_back('#');
        char bytes[sizeof(fn)];
        std::memcpy(bytes, &fn, sizeof(fn));
        key.append(bytes, sizeof(fn));
        return key;
    }
    template <class C>
    std::function<void()> bind(void (C::*fn)()) {
        C* self = dynamic_cast<C*>(this);
        return [self, fn] {
            if (self) (self->*fn)();
        };
    }
    void schedule(std::string key, std::function<void()> fn, float delay, float period);
    void cancelScheduled(const std::string& key);  // empty key: all
    bool hasScheduled(const std::string& key) const;

    GameObject* owner_ = nullptr;
    uint64_t seq_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;
    bool inRunList_ = false;
    bool awaitingBatch_ = false;
    int liveSequences_ = 0;
};

}  // namespace eng
