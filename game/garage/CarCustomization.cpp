#include "game/garage/CarCustomization.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/camera/CustomCamera.h"
#include "game/garage/CarParts.h"
#include "game/garage/ListManager.h"

CarCustomization* CarCustomization::instance = nullptr;

void CarCustomization::onCreate() {
    instance = this;
    eng::Log::info("Enter");
    // The catalogs read their own progress files when they load; the garage only checks that
    // the folder answers, so a broken data folder shows in the log before the first choice.
    const std::string dir = world().app().persistentDataPath();
    for (const char* f : {"/WheelsData.json", "/ColorData.json", "/SpoilerData.json", "/RimData.json",
                          "/TrailLightColor.json", "/ChangeSmoke.json", "/ChangeNeo.json"})
        if (eng::files::exists(dir + f)) (void)eng::files::readText(dir + f);
}

void CarCustomization::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CarCustomization::FindPlayer() {
    // The showcase cars carry no vehicle controller: the first shown car with customisable
    // parts is the one in the garage.
    for (auto* parts : world().findObjectsOfType<CarParts>())
        if (parts->gameObject().activeInHierarchy()) {
            PlayerCars = &parts->gameObject();
            return;
        }
}

void CarCustomization::SwitchCameraMovment(bool SwitchCam, int CamPostions) {
    if (SwitchCam) {
        if (Cam) Cam->DragOff = true;
        for (size_t i = 0; i < Cams.size(); ++i)
            if (Cams[i]) Cams[i]->setActive(static_cast<int>(i) == CamPostions);
        Selection = CamPostions;
        if (ButtonsParent) ButtonsParent->setActive(false);
        open_ = true;
        if (Scroll) {
            // Reopening the strip rebuilds it for the new kind.
            Scroll->setActive(false);
            Scroll->setActive(true);
        }
    } else {
        for (auto& c : Cams)
            if (c) c->setActive(false);
        if (ButtonsParent) ButtonsParent->setActive(true);
        if (Scroll) Scroll->setActive(false);
        if (Cam) Cam->DragOff = false;
        open_ = false;
    }
}

void CarCustomization::ChangeRimColorCategory() {
    SwitchCameraMovment(true, 0);
    RimColor();
}

void CarCustomization::ChangeSpoilerColorCategory() {
    SwitchCameraMovment(true, 2);
    Selection = 7;
    if (ListManager* list = ListManager::Instance) {
        list->ChangeFromRimToColor();
        if (list->RimColor) list->RimColor->setActive(false);  // the wheel/rim toggle has no use here
    }
}

void CarCustomization::RimColor() {
    if (SwitchButton) {
        Selection = 0;
        SwitchButton = false;
    } else {
        Selection = 3;
        SwitchButton = true;
    }
    if (ListManager::Instance) ListManager::Instance->ChangeFromRimToColor();
}

void CarCustomization::BackBtn() {
    SwitchCameraMovment(false, 0);
    SwitchButton = false;
    if (PlayerCars)
        if (auto* parts = PlayerCars->getComponent<CarParts>()) parts->LoadSave();
}
