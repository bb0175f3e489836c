/*
 * Walks a new player through a two-step tutorial by switching groups of scene objects on and off,
 * with the saved flag deciding at start whether any of it appears. One component swaps the welcome
 * panel with the normal panels; the other shows step 0 when the player enters its volume, then
 * relies on outside calls to hide it, show step 1 and finish. References and step indexes are
 * checked before use, so an unassigned panel or a short step list just skips that part.
 */
#include "game/gameplay/Tutorial.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/PickableCar.h"

TutorialContinue* TutorialContinue::Instance = nullptr;

namespace {
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
void setAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
    for (auto& o : list) setActive(o, on);
}
void showText(const eng::Ref<eng::Text>& t) {
    if (t) t->gameObject().setActive(true);
}
// Without a data holder this answers false, so the tutorial is shown rather than skipped.
bool tutorialDone() {
    return DataHolder::Instance && DataHolder::Instance->CheckTutorial();
}
}  // namespace

// ---------------------------------------------------------------- TutorialManager

void TutorialManager::onStart() {
    bool done = tutorialDone();
    setActive(BasePanel, done);
    setActive(TouchControlsPanel, done);
    setActive(TutiorialPanel, !done);
    // Runs whether or not the tutorial is done; a number outside the list, such as 2 with two
    // entries, shows nothing.
    if (TutorialNum >= 0 && TutorialNum < static_cast<int>(TutorialExtras.size()))
        setAll(TutorialExtras[static_cast<size_t>(TutorialNum)].SupportingObjects, true);
}

void TutorialManager::ShowNextText() {
    setActive(BasePanel, true);
    setActive(TouchControlsPanel, true);
    setActive(TutiorialPanel, false);
    if (DataHolder::Instance) DataHolder::Instance->SaveGame();
}

// ---------------------------------------------------------------- TutorialContinue

void TutorialContinue::onCreate() {
    // The first component created keeps the shared pointer; onDestroy clears it only for that same
    // component.
    if (!Instance) Instance = this;
    if (TutorialContinueTurnOn.size() < 2)
        eng::Log::warning("The tutorial trigger needs two steps; it has " +
                          std::to_string(TutorialContinueTurnOn.size()));
}

void TutorialContinue::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TutorialContinue::onStart() {
    if (tutorialDone()) gameObject().setActive(false);
}

void TutorialContinue::onTriggerEnter(eng::Collider& other) {
    if (!isTaggedPlayer(other)) return;
    // Switching off the volume's own colliders keeps a second entry from starting step 0 again.
    for (auto* c : gameObject().getComponents<eng::Collider>()) c->setEnabled(false);
    setActive(TutorialPanel, true);
    TurnOnNew();
}

void TutorialContinue::TurnOnNew() {
    if (!hasStep(0)) return;
    Tutor& s = TutorialContinueTurnOn[0];
    // Hiding comes before showing, so an object listed in both ends up visible.
    setAll(s.TurnOffObjects, false);
    setAll(s.TurnOnObjects, true);
    showText(s.Text);
    TutorNum = 0;
}

void TutorialContinue::TurnOffTillGunPickUp() {
    setActive(ControlPanel, true);
    setActive(TutorialPanel, false);
    if (hasStep(0)) setAll(TutorialContinueTurnOn[0].TurnOnObjects, false);
}

void TutorialContinue::TurnOnNextStep() {
    setActive(TutorialPanel, true);
    setActive(ControlPanel, false);
    // The panels above are swapped even without a second step. Past this check entry 0 exists too,
    // so indexing it needs no test of its own.
    if (!hasStep(1)) return;
    setAll(TutorialContinueTurnOn[0].TurnOnObjects, false);
    Tutor& s = TutorialContinueTurnOn[1];
    setAll(s.TurnOffObjects, false);
    setAll(s.TurnOnObjects, true);
    showText(s.Text);
}

// Replays the caption animation of the step TutorNum points at, then advances. After TurnOnNew
// sets 0, the first call replays step 0 and the second step 1; with two steps, later calls only
// count.
void TutorialContinue::UpdateTutorial() {
    if (TutorNum >= 0 && hasStep(static_cast<size_t>(TutorNum)))
        if (auto& t = TutorialContinueTurnOn[static_cast<size_t>(TutorNum)].Text)
            if (auto* tween = t->gameObject().getComponent<eng::Tween>()) tween->restart();
    TutorNum += 1;
}

void TutorialContinue::CompleteTutorial() {
    // Step 0's TurnOnObjects are not touched here: TurnOffTillGunPickUp and TurnOnNextStep are
    // what hide them.
    if (hasStep(0)) setAll(TutorialContinueTurnOn[0].TurnOffObjects, false);
    if (hasStep(1)) {
        setAll(TutorialContinueTurnOn[1].TurnOffObjects, false);
        setAll(TutorialContinueTurnOn[1].TurnOnObjects, false);
    }
    setActive(TutorialPanel, false);
    setActive(ControlPanel, true);
    if (DataHolder::Instance) DataHolder::Instance->GData.TutorialCompleted = true;
}
