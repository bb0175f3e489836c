#pragma once
// The stored files of the garage, read without any World: a car's chosen look ("CarData.json"
// per car) and a catalog's progress (unlocks and videos watched per entry). Values that do not
// fit keep their defaults with a warning; a document that is not one of these is an error.
#include <optional>
#include <string>
#include <vector>

// The chosen look of one car.
struct SaveData {
    int CurrentTyerIndex = 0;
    int CurrentSpolierIndex = 0;
    int CurrentColorIndex = 0;
    int CurrentSmokeIndex = 0;
    int TrailLightIndex = 0;
    int NeoIndex = 0;
    int CurrentRimColor = 0;
    bool selectedSpoiler = false;
    int SpolierColorIndex = 0;
};

namespace garagefiles {

// Videos watched for one entry, at most.
inline constexpr int kMaxWatched = 1000000;

struct EntryProgress {
    bool unlocked = false;
    int watched = 0;
};

// nullopt (and `error`) when `text` is not a JSON object. `where` names the file in warnings.
std::optional<SaveData> parseCarData(const std::string& text, const std::string& where, std::string* error);
// nullopt (and `error`) when `text` has no "entries" list.
std::optional<std::vector<EntryProgress>> parseProgress(const std::string& text, const std::string& where,
                                                        std::string* error);

}  // namespace garagefiles
