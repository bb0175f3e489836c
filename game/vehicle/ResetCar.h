#pragma once
// The ring level's "back to the last ring" button: offered only while the car stands (almost)
// still after at least one ring.
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class ResetCar : public eng::Component {
public:
    eng::GameObject* target() const { return target_.get(); }
    // The visibility rule of the button's visible part.
    static bool offered(float speed, bool ringLevel, int ringIndex) {
        return speed <= 5 && ringLevel && ringIndex >= 1;
    }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void findTarget();
    eng::Ref<eng::GameObject> target_;
    eng::Ref<eng::Button> button_;
};
