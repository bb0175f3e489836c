#pragma once
// CarCustomization: the garage's customisation screen. A row of category buttons; choosing a
// category hides them, shows the option strip (ListManager) for that catalog and moves the
// camera to the category's view with drag-orbiting off. Back returns to the buttons and puts
// the car's stored wheels and neon back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class CustomCamera;

class CarCustomization : public eng::Component {
  public:
    static CarCustomization* instance;

    eng::Ref<eng::GameObject> Scroll;
    eng::Ref<eng::GameObject> ButtonsParent;
    eng::Ref<eng::GameObject> PlayerCars;
    eng::Ref<CustomCamera> Cam;
    eng::Ref<eng::GameObject> CenterCam;
    std::vector<eng::Ref<eng::GameObject>> Cams;
    int SelectedCar = 0;
    int Selection = 0;
    bool SwitchButton = false;

    void FindPlayer();
    void SelectRim() { SwitchCameraMovment(true, 0); }
    void ChangeColor() { SwitchCameraMovment(true, 1); }
    void ChangeSpoiler() { SwitchCameraMovment(true, 2); }
    void ChangeTrailLight() { SwitchCameraMovment(true, 4); }
    void ChangeSmokeColor() { SwitchCameraMovment(true, 5); }
    void ChangeNeoColor() { SwitchCameraMovment(true, 6); }
    // The two colour catalogs without a button of their own: rim colours open inside the wheel
    // view (the toggle leads back to wheels), spoiler colours inside the spoiler view.
    void ChangeRimColorCategory();
    void ChangeSpoilerColorCategory();
    void RimColor();
    void BackBtn();
    void Save() {}
    bool categoryOpen() const { return open_; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    void SwitchCameraMovment(bool SwitchCam, int CamPostions);
    bool open_ = false;
};
