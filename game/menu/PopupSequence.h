#pragma once
// The menu's start popups (profile name, daily reward) come one at a time, in their order, and
// never over a full-screen form or ad: a popup opened while an earlier one is up, or while the
// consent form covers the game, waits hidden and opens when the way is clear.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PopupSequence : public eng::Component {
  public:
    // In the order they are shown.
    std::vector<eng::Ref<eng::GameObject>> Popups;
    // The screen the popups belong to (the main menu): once the player has left it, popups
    // still waiting are dropped rather than opened over another screen.
    eng::Ref<eng::GameObject> Home;
    // The popup on screen now, or null.
    eng::GameObject* Showing() const;

  protected:
    void onLateUpdate() override;

  private:
    bool coveredByFullScreen() const;
    std::vector<bool> waiting_;
};
