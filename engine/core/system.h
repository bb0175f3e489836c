#pragma once
// Engine-wide services that hook into the frame (physics, audio, rendering).
// They are owned by the World and called at fixed points of docs/update-order.md.

namespace eng {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After the components' physics-step event, once per fixed step.
    virtual void fixedStep(World& /*world*/, float /*dt*/) {}
    // Before the components' frame event.
    virtual void beforeUpdate(World& /*world*/) {}
    // After the components' after-frame event.
    virtual void afterLateUpdate(World& /*world*/) {}
    // Before the objects of the outgoing scene are destroyed.
    virtual void beforeSceneUnload(World& /*world*/) {}
};

}  // namespace eng
