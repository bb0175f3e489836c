#pragma once
// The first-visit tutorial of the gameplay scene. TutorialManager picks, on the first frame,
// between the tutorial's welcome panel and the normal controls from the save record's
// TutorialCompleted flag. TutorialContinue is a trigger volume that opens the tutorial panel
// when the player walks in and moves through its steps; the scene's buttons and events call
// the step operations and finally CompleteTutorial, which sets TutorialCompleted.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"

namespace eng {
class Collider;
}

// One step: its caption (shown with the step, animated by a tween on its object) and the
// objects it shows and hides.
struct Tutor {
    eng::Ref<eng::Text> Text;
    std::vector<eng::Ref<eng::GameObject>> TurnOnObjects;
    std::vector<eng::Ref<eng::GameObject>> TurnOffObjects;
};

struct Tutorial {
    std::vector<eng::Ref<eng::GameObject>> SupportingObjects;
};

class TutorialManager : public eng::Component {
  public:
    std::vector<Tutorial> TutorialExtras;
    int TutorialNum = 0;
    eng::Ref<eng::GameObject> TutiorialPanel, BasePanel, TouchControlsPanel;

    void UpdateTutorial() { TutorialNum += 1; }
    void ShowNextText();

  protected:
    void onStart() override;
};

class TutorialContinue : public eng::Component {
  public:
    static TutorialContinue* Instance;
    eng::Ref<eng::GameObject> TutorialPanel, ControlPanel;
    std::vector<Tutor> TutorialContinueTurnOn;  // entries 0 and 1 are the two steps
    int TutorNum = 0;

    void TurnOnNew();
    void TurnOffTillGunPickUp();
    void TurnOnNextStep();
    void UpdateTutorial();
    void CompleteTutorial();

    void onTriggerEnter(eng::Collider& other) override;

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    bool hasStep(size_t i) const { return i < TutorialContinueTurnOn.size(); }
};
