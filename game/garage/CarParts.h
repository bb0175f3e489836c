#pragma once
// CarParts: the customisation of one car (garage showcase car or drivable car). It swaps the
// wheel models, paints body, rims and neon, shows one spoiler model, sets the tyre-smoke
// colour, and remembers the car's choices in its SaveData record. The record is kept in
// "<CarNumber>CarData.json" in the persistent data folder so the choices survive a restart.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/render/renderers.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/garage/CarDataFile.h"
#include "game/garage/CarSurfaces.h"
#include "game/garage/Catalogs.h"

class CarParts : public eng::Component {
  public:
    bool isDummyCar = false;
    eng::Ref<eng::VehicleController> Car;  // the car's own vehicle controller
    eng::Vec3 bounds;
    eng::Ref<eng::GameObject> FL, FR, RL, RR;
    std::vector<eng::Ref<eng::Renderer>> CarMat;
    bool HasParent = false;
    int CarNumber = 0;
    std::string saveFileName = "car_customization.save";
    std::string RimMaterialName, BodyMaterialName;
    std::vector<eng::Ref<eng::GameObject>> Spoliers;
    eng::Ref<eng::MeshRenderer> LightColor;
    int num = 0;
    eng::Ref<eng::GameObject> Neo;
    std::vector<eng::MaterialRef> MatNeo;
    eng::MaterialRef SpoilerMat;
    std::vector<eng::MaterialRef> Wheelmat;
    std::vector<eng::Ref<eng::GameObject>> Exauts;
    int MatNo = 0;
    ::SaveData SaveData;

    // Colour property names of the car shaders.
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kEmissionProperty = "_EmissionColor";

    void ChangeWheels(const std::string& wheelTemplate, bool applyRadius = false);
    void ChangeColor(eng::Color color);
    void RimColor(eng::Color color);
    void ChangeSpoiler(int Spoiler);
    void LoadChangeSpoilers(int Spoiler);
    void ChangeSmokeColor(eng::Color color);
    void SetSmokeColor();
    void ChangeNeoLight(eng::Color c, eng::Color E);
    void SetNeoColor();
    // Paints the rear lamps (material `num` of LightColor) in the trail-light colour; the
    // brake light glows on top of it through the emission.
    void ChangeTrailLigh(eng::Color color);
    // Paints the spoiler models (their first material).
    void ChangeSpoilerColor(eng::Color color);
    // The name of the rim part inside a wheel model: its material joins Wheelmat when the
    // wheels change, so rim colours reach the new wheels.
    static constexpr const char* kRimPartName = "Rim";
    void LoadAppliedWheels();
    void LoadSave();
    // `selection` is the garage's current kind (0..7); other kinds change nothing. The record
    // is saved at once.
    void SaveCustomization(int CurrentNumber, bool SpoilerSlected, int selection);
    static float MaxBoundsExtent(const eng::Transform& transform);

    // The scheduled load of the car's customisation.
    void test();

    int currentTyer() const { return CurrentTyer; }
    int currentColor() const { return CurrentColor; }
    int currentNeo() const { return CurrentNeo; }
    int currentSmoke() const { return CurrentSmoke; }
    void setCurrentNeo(int i) { CurrentNeo = i; }
    void setCurrentSmoke(int i) { CurrentSmoke = i; }

    // "<persistent data folder>/<CarNumber>CarData.json"
    std::string carDataPath() const;
    bool saveCarData() const;

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    bool readCarData();

    int CurrentTyer = 0, CurrentSpolier = 0, CurrentColor = 0, CurrentSmoke = 0, CurrentTrailLight = 0,
        CurrentNeo = 0, CurretRimColor = 0, SpoilerColorIndex = 0;
    bool anchorsRaised_ = false;
    bool rimPainted_ = false;
    eng::Color rimColor_{};
};

// The linear-to-gamma (sRGB) conversion of one channel value.
float linearToGammaSpace(float value);
