#pragma once
// Marks the companion dog; the first frame registers it as the one `instance`.
#include "engine/core/component.h"

class DogId : public eng::Component {
  public:
    static DogId* instance;
    int ID = 0;  // set on the object in the scene

  protected:
    void onStart() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
