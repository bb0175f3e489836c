#pragma once
// The boot scene's controller: starts the ads, makes sure the run-long objects exist, counts
// the loading indicator from 0 % to 100 % and opens the menu scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/AdHandler.h"

namespace eng {
class Text;
}

class InitializeGame : public eng::Component {
  public:
    std::string SceneToLoad;
    eng::Ref<eng::Text> loadingText;
    float loadingSpeed = 0.1f;  // seconds per percentage step
    eng::Ref<AdHandler> AdsHandler;

  protected:
    void onStart() override;

  private:
    eng::Sequence ShowLoadingProgress();
};

// The percentage a loading indicator shows `elapsed` seconds after it started, one step per
// `secondsPerStep`; past 100 the next scene opens.
int loadingStep(double elapsed, float secondsPerStep);

// Makes sure the save-state holder and the sound manager exist (the boot scene and the menu
// both call it when they start).
void ensureRunLongObjects(eng::World& world);
