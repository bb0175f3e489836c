/*
 * Forwards scheduling and sequence calls to the World, passing this component as the owner of the
 * entry.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace eng {

void Component::setEnabled(bool enabled) {
    // Setting the current value again does nothing. The flag changes before refreshComponent is
    // called, so the World sees the new value there.
    if (enabled_ == enabled || isDestroyed()) return;
    enabled_ = enabled;
    world().refreshComponent(this);
}

void Component::schedule(std::string key, std::function<void()> fn, float delay, float period) {
    world().schedule(this, std::move(key), std::move(fn), delay, period);
}
void Component::cancelScheduled(const std::string& key) { world().cancelScheduled(this, key); }
bool Component::hasScheduled(const std::string& key) const { return world().hasScheduled(this, key); }

SequenceId Component::startSequence(Sequence sequence) { return world().startSequence(this, std::move(sequence)); }
void Component::stopSequence(SequenceId id) { world().stopSequence(this, id); }
void Component::stopAllSequences() { world().stopSequencesOf(this); }

}  // namespace eng
