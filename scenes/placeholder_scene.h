#pragma once
// Stands in for a scene that is not built yet: logs that it opened and, when asked, opens
// the next scene at once.
#include <string>

#include "engine/core/component.h"

namespace scenes {

class ScenePlaceholder : public eng::Component {
  public:
    std::string message;
    std::string openNext;        // empty: stays
    bool ensureRunLong = false;  // make the save holder and sound manager, as the menu does

  protected:
    void onStart() override;
};

}  // namespace scenes
