#pragma once
// A small strip that tells the player their progress is not reaching the disk (a full disk):
// shown while the save record or the preference file fails to save, gone with the next
// good save. It takes no taps and sits where no control is: below the top bar in the menu,
// in gameplay in the free space above the horn, between the steering arrows and the
// handbrake.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {
class RectTransform;
}

class SaveNotice : public eng::Component {
  public:
    static constexpr const char* kText = "Progress could not be saved \u2014 free some space";

    eng::Ref<eng::GameObject> strip;  // the panel with the text; shown and hidden here
    // Where the strip sits (anchor point and reference pixels) in gameplay and elsewhere.
    eng::Vec2 gameplayAnchor{0, 0}, gameplayPosition{850, 200};
    eng::Vec2 menuAnchor{0.5f, 1}, menuPosition{0, -140};

    // True while any progress store failed its last write.
    bool failing() const;

  protected:
    void onUpdate() override;
};
