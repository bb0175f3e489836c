#pragma once
// TargetChanger points the garage's follow camera at parts of the showcase car and back to the
// whole car; TargetValues marks the point a follow camera looks at on such a part.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

class TargetValues : public eng::Component {
  public:
    eng::Vec3 tempPos;
};

class TargetChanger : public eng::Component {
  public:
    eng::Ref<eng::GameObject> Tyre, Headlight, Spoiler, Plate, MainCar;
    void TyreBtn() { lookAt(Tyre); }
    void HeadlightBtn() { lookAt(Headlight); }
    void SpoilerBtn() { lookAt(Spoiler); }
    void PlateBtn() { lookAt(Plate); }
    void MainCarBtn();
    void doThis();

  private:
    void lookAt(const eng::Ref<eng::GameObject>& part);
};
