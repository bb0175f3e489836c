#pragma once
// The eight customisation catalogs. Each one is a data asset listing its options (template or
// colour, picture, price, rewarded-video counters, unlock state). A catalog is loaded on first
// use through its `Instance()` accessor and shared for the rest of the run. The player's
// progress on a catalog (which entries are unlocked, how many videos were watched) is kept in
// a small file in the persistent data folder and laid over the authored values when the
// catalog loads, so unlocks survive a restart.
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {
class World;
}

// Customisation kinds, as the garage indexes them.
enum class CustomKind : int {
    Wheels = 0,
    BodyColor = 1,
    Spoiler = 2,
    RimColor = 3,
    TrailLight = 4,
    Smoke = 5,
    Neon = 6,
    SpoilerColor = 7
};
constexpr int kCustomKindCount = 8;

struct ChangableWheel {
    std::string wheel;  // template path of the wheel model
    std::string WheelIcon;
    int WheelPrice = 0;
    int totalVideos = 0;
    int watchVideo = 0;
    bool Unlocked = false;
};

struct ChangeSpoliers {
    std::string SpolierIcon;
    int SpolierNumber = 0;
    int SpolierPrice = 0;
    int totalVideos = 0;
    int watchVideo = 0;
    bool Unlocked = false;
    bool Selected = false;
};

// The common shape of the plain colour entries.
struct ColorEntry {
    eng::Color color{0, 0, 0, 0};
    std::string ColorImage;
    int TotalVideo = 0;
    int WatchedVideo = 0;
    int CoinsPrice = 0;
    bool Unlocked = false;
};
struct ColorCh : ColorEntry {};
struct RimColor : ColorEntry {};
struct TrailLight : ColorEntry {};
struct Smoke : ColorEntry {};
struct ColorSp : ColorEntry {};

struct NeoColor {
    eng::Color colorN{0, 0, 0, 0};
    eng::Color ColorE{0, 0, 0, 0};
    std::string ColorImage;
    int TotalVideo = 0;
    int WatchedVideo = 0;
    int CoinsPrice = 0;
    bool Unlocked = false;
};

class ChangableWheels {
  public:
    std::vector<ChangableWheel> wheels;
    static ChangableWheels* Instance();
};
class ColorChange {
  public:
    std::vector<ColorCh> Colors;
    static ColorChange* Instance();
};
class ChangeSpolier {
  public:
    std::vector<ChangeSpoliers> Spoiler;
    static ChangeSpolier* Instance();
};
class ChangeRimColor {
  public:
    std::vector<RimColor> RimsColor;
    static ChangeRimColor* Instance();
};
class TrailLightColor {
  public:
    std::vector<TrailLight> TrailLightCl;
    static TrailLightColor* Instance();
};
class ChangeSmoke {
  public:
    std::vector<Smoke> Colors;
    static ChangeSmoke* Instance();
};
class ChangeNeo {
  public:
    std::vector<NeoColor> NeoC;
    static ChangeNeo* Instance();
};
class SpoilerColor {
  public:
    std::vector<ColorSp> Colors;
    static SpoilerColor* Instance();
};

// Kind-indexed access for the garage screens, so they need no switch over the eight classes.
// Every call is safe with a missing catalog or an index out of range (it does nothing and
// reports 0 / false).
namespace catalogs {

const char* resourcePath(CustomKind kind);
// The progress file in the persistent data folder ("/WheelsData.json", ...).
const char* progressFileName(CustomKind kind);

int count(CustomKind kind);
bool unlocked(CustomKind kind, int index);
int price(CustomKind kind, int index);
int totalVideos(CustomKind kind, int index);
int watchedVideos(CustomKind kind, int index);
// Counts one watched video; unlocks the entry when the counter reaches the total. Saved at once.
void addWatchedVideo(CustomKind kind, int index);
// Unlocks the entry (bought with coins). Saved at once.
void unlock(CustomKind kind, int index);
// Writes the kind's progress file now (atomically).
bool saveProgress(CustomKind kind);
// Forgets the loaded catalogs of the given World (they load again on next use).
void clearCache(eng::World& world);

}  // namespace catalogs
