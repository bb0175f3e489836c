/*
 * Loads the customisation catalogs on first use, lays the player's stored progress over them and
 * answers queries by kind and index. A query goes through withEntries to the catalog's Instance(),
 * which takes it from the per-World CatalogCache or has loadCatalog read the asset. Unlocks and
 * watched videos change the cached entries and are then written to the kind's progress file, while
 * the assets stay untouched. The kKinds table ties each kind to its asset, entry field and
 * progress file, so it has to follow the numbering of CustomKind.
 */
#include "game/garage/Catalogs.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/files.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/garage/CarDataFile.h"

using nlohmann::json;

namespace {

// ---- Uniform views of the entry classes (field names differ between kinds).
bool& unlockedOf(ChangableWheel& e) {
    // Returned by reference, so the same overloads serve queries as well as the code that unlocks
    // entries or lays stored progress over them.
    return e.Unlocked;
}
bool& unlockedOf(ChangeSpoliers& e) {
    return e.Unlocked;
}
bool& unlockedOf(ColorEntry& e) {
    return e.Unlocked;
}
bool& unlockedOf(NeoColor& e) {
    return e.Unlocked;
}
int& watchedOf(ChangableWheel& e) {
    return e.watchVideo;
}
int& watchedOf(ChangeSpoliers& e) {
    return e.watchVideo;
}
int& watchedOf(ColorEntry& e) {
    return e.WatchedVideo;
}
int& watchedOf(NeoColor& e) {
    return e.WatchedVideo;
}
// Totals and prices are returned by value because nothing here changes them after loading.
int totalOf(const ChangableWheel& e) {
    return e.totalVideos;
}
int totalOf(const ChangeSpoliers& e) {
    return e.totalVideos;
}
int totalOf(const ColorEntry& e) {
    return e.TotalVideo;
}
int totalOf(const NeoColor& e) {
    return e.TotalVideo;
}
int priceOf(const ChangableWheel& e) {
    return e.WheelPrice;
}
int priceOf(const ChangeSpoliers& e) {
    return e.SpolierPrice;
}
int priceOf(const ColorEntry& e) {
    return e.CoinsPrice;
}
int priceOf(const NeoColor& e) {
    return e.CoinsPrice;
}

// A colour channel: a finite number, else 0 (a float cannot hold 1e300).
float channel(const json& j, float d) {
    // The fallback d also covers magnitudes above 1e6. The alpha channel passes 1, so an
    // unreadable alpha becomes opaque.
    if (!j.is_number()) return d;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= 1e6 ? static_cast<float>(v) : d;
}

// Needs at least three channels: [1, 0.5, 0] gets alpha 1, while [1, 0.5] or a value that is not
// an array gives (0, 0, 0, 0).
eng::Color colorFrom(const json& j) {
    eng::Color c{0, 0, 0, 0};
    if (j.is_array() && j.size() >= 3) {
        c.r = channel(j[0], 0);
        c.g = channel(j[1], 0);
        c.b = channel(j[2], 0);
        c.a = j.size() >= 4 ? channel(j[3], 1) : 1.0f;
    }
    return c;
}

// Prices, counts and numbers of catalog entries; anything that does not fit keeps 0.
constexpr int kMaxEntryNumber = 1000000000;
using garagefiles::kMaxWatched;

int number(const json& j, const char* key) {
    return eng::jsonnum::intIn(j, key, 0, 0, kMaxEntryNumber, "Catalog entry");
}
bool flag(const json& j, const char* key) {
    return eng::jsonnum::boolOf(j, key, false, "Catalog entry");
}

// In the read overloads, json::value throws when the item is not an object or a text field holds
// another type. loadCatalog catches that and rejects the whole catalog, whereas a number that does
// not fit only becomes 0.
void read(const json& j, ChangableWheel& e) {
    e.wheel = j.value("wheel", "");
    e.WheelIcon = j.value("WheelIcon", "");
    e.WheelPrice = number(j, "WheelPrice");
    e.totalVideos = number(j, "totalVideos");
    e.watchVideo = number(j, "watchVideo");
    e.Unlocked = flag(j, "Unlocked");
}
void read(const json& j, ChangeSpoliers& e) {
    e.SpolierIcon = j.value("SpolierIcon", "");
    e.SpolierNumber = number(j, "SpolierNumber");
    e.SpolierPrice = number(j, "SpolierPrice");
    e.totalVideos = number(j, "totalVideos");
    e.watchVideo = number(j, "watchVideo");
    e.Unlocked = flag(j, "Unlocked");
    e.Selected = flag(j, "Selected");
}
void read(const json& j, ColorEntry& e) {
    // A missing colour is read as an empty array, which colorFrom turns into (0, 0, 0, 0).
    e.color = colorFrom(j.value("color", json::array()));
    e.ColorImage = j.value("ColorImage", "");
    e.TotalVideo = number(j, "TotalVideo");
    e.WatchedVideo = number(j, "WatchedVideo");
    e.CoinsPrice = number(j, "CoinsPrice");
    e.Unlocked = flag(j, "Unlocked");
}
void read(const json& j, NeoColor& e) {
    e.colorN = colorFrom(j.value("colorN", json::array()));
    e.ColorE = colorFrom(j.value("ColorE", json::array()));
    e.ColorImage = j.value("ColorImage", "");
    e.TotalVideo = number(j, "TotalVideo");
    e.WatchedVideo = number(j, "WatchedVideo");
    e.CoinsPrice = number(j, "CoinsPrice");
    e.Unlocked = flag(j, "Unlocked");
}

// One row per kind, picked by the numeric value of CustomKind; a new kind needs its row at the
// matching place. progressFile starts with a slash because it is appended directly to the data
// folder path.
struct KindInfo {
    const char* className;
    const char* resourcePath;
    const char* entriesField;
    const char* progressFile;
};
// The spoiler-colour catalog has no file of its own among the ones the garage probes, so it
// gets the obvious name beside them.
constexpr KindInfo kKinds[kCustomKindCount] = {
    {"ChangableWheels", "Wheels/ChangableWheels", "wheels", "/WheelsData.json"},
    {"ColorChange", "Color/ColorChange", "Colors", "/ColorData.json"},
    {"ChangeSpolier", "Spolier/ChangeSpolier", "Spoiler", "/SpoilerData.json"},
    {"ChangeRimColor", "RimColor/ChangeRimColor", "RimsColor", "/RimData.json"},
    {"TrailLightColor", "TrailLightColor/TrailLightColor", "TrailLightCl", "/TrailLightColor.json"},
    {"ChangeSmoke", "Smoke/ChangeSmoke", "Colors", "/ChangeSmoke.json"},
    {"ChangeNeo", "Neo/ChangeNeo", "NeoC", "/ChangeNeo.json"},
    {"SpoilerColor", "SpoilerColor/SpoilerColor", "Colors", "/SpoilerColor.json"},
};

// Indexes the table without a check, so the kind must already be valid.
std::string progressPath(const eng::World& world, CustomKind kind) {
    return world.app().persistentDataPath() + kKinds[static_cast<int>(kind)].progressFile;
}

// Lays the stored progress over freshly loaded entries. A damaged file is set aside with a
// log line and the authored values stay.
template <class Entry>
void applyProgress(const eng::World& world, CustomKind kind, std::vector<Entry>& entries) {
    std::string path = progressPath(world, kind);
    if (!eng::files::exists(path)) return;
    std::string why;
    auto text = eng::files::readText(path, eng::files::kMaxStoredFileBytes, &why);
    std::optional<std::vector<garagefiles::EntryProgress>> progress;
    if (text) progress = garagefiles::parseProgress(*text, path, &why);
    if (!progress) {
        std::string kept = eng::files::setAside(path);
        eng::Log::error(std::string("Customisation progress ") + path + " is damaged (" + why +
                        "); kept as " + kept + ", using the catalog's own unlocks");
        return;
    }
    // Matching is by position, and the shorter list sets the end, so entries added to the end of a
    // catalog keep their authored state. Reordering a catalog would hand progress to the wrong
    // entries.
    for (size_t i = 0; i < progress->size() && i < entries.size(); ++i) {
        // Progress is only ever raised. An entry authored as unlocked stays so whatever the file
        // says, and an authored count of 2 beats a stored 1.
        if ((*progress)[i].unlocked) unlockedOf(entries[i]) = true;
        if ((*progress)[i].watched > watchedOf(entries[i])) watchedOf(entries[i]) = (*progress)[i].watched;
    }
}

template <class Entry>
bool writeProgress(const eng::World& world, CustomKind kind, std::vector<Entry>& entries) {
    json list = json::array();
    // Every entry is written, locked ones too, because the reader finds them by position.
    for (auto& e : entries) list.push_back({{"Unlocked", unlockedOf(e)}, {"watched", watchedOf(e)}});
    json j = {{"catalog", kKinds[static_cast<int>(kind)].className}, {"entries", list}};
    bool ok = eng::files::writeTextAtomic(progressPath(world, kind), j.dump(1));
    if (!ok)
        eng::Log::error(std::string("Could not save customisation progress ") + progressPath(world, kind));
    return ok;
}

// Reads one catalog asset and returns it with stored progress applied, or null when the asset is
// missing, of the wrong class or has a bad entry. The member pointer says which vector of the
// catalog to fill, so one template serves all kinds.
template <class Catalog, class Entry>
std::unique_ptr<Catalog> loadCatalog(const eng::World& world, CustomKind kind,
                                     std::vector<Entry> Catalog::*entries) {
    const KindInfo& info = kKinds[static_cast<int>(kind)];
    auto j = eng::assets::loadJson(world, std::string(info.resourcePath) + ".json");
    if (!j) return nullptr;
    // The object test has to come first, since value() and operator[] throw on other JSON types. A
    // missing entry field reads as null here and so fails the array test.
    if (!j->is_object() || j->value("class", "") != info.className || !(*j)[info.entriesField].is_array()) {
        eng::Log::error(std::string("Asset ") + info.resourcePath + " is not a " + info.className);
        return nullptr;
    }
    auto catalog = std::make_unique<Catalog>();
    // One bad entry discards the whole catalog. Skipping it would shift the later entries, and
    // both stored progress and the cars' records refer to entries by index.
    try {
        for (const json& item : (*j)[info.entriesField]) {
            Entry e;
            read(item, e);
            ((*catalog).*entries).push_back(e);
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Asset ") + info.resourcePath + " has a bad entry: " + e.what());
        return nullptr;
    }
    // Applied before the catalog reaches the cache, so a later save writes the old progress along
    // with the new and does not lose it.
    applyProgress(world, kind, (*catalog).*entries);
    return catalog;
}

// Holds the loaded catalogs for one World; lives on a hidden object that survives scene loads.
class CatalogCache : public eng::Component {
  public:
    static CatalogCache* instance;
    std::unique_ptr<ChangableWheels> wheels;
    std::unique_ptr<ColorChange> color;
    std::unique_ptr<ChangeSpolier> spoiler;
    std::unique_ptr<ChangeRimColor> rim;
    std::unique_ptr<TrailLightColor> trail;
    std::unique_ptr<ChangeSmoke> smoke;
    std::unique_ptr<ChangeNeo> neo;
    std::unique_ptr<SpoilerColor> spoilerColor;

    // Creates the holder object on first use, or again after the old one was destroyed. Returns
    // null when there is no current World, which the callers pass on as a missing catalog.
    static CatalogCache* get() {
        if (instance && !instance->isDestroyed()) return instance;
        eng::World* world = eng::World::current();
        if (!world) return nullptr;
        eng::GameObject* holder = world->createObject("CustomisationCatalogs");
        world->dontDestroyOnLoad(holder);
        instance = holder->addComponent<CatalogCache>();
        return instance;
    }

  protected:
    void onDestroy() override {
        // The comparison keeps a late onDestroy of an old holder from clearing the pointer to its
        // replacement.
        if (instance == this) instance = nullptr;
    }
};
CatalogCache* CatalogCache::instance = nullptr;

// Returns the catalog in the given slot, loading it if the slot is empty. The cache keeps
// ownership, so callers get a plain pointer that is valid only as long as the cache. After a
// failed load the slot stays empty and the next call tries again.
template <class Catalog, class Entry>
Catalog* cached(std::unique_ptr<Catalog> CatalogCache::*slot, CustomKind kind,
                std::vector<Entry> Catalog::*entries) {
    CatalogCache* cache = CatalogCache::get();
    if (!cache) return nullptr;
    auto& p = cache->*slot;
    if (!p) p = loadCatalog<Catalog, Entry>(cache->world(), kind, entries);
    return p.get();
}

// Runs f on the kind's entry list, when the catalog exists.
template <class F>
auto withEntries(CustomKind kind, F&& f) {
    // Every branch must give the same return type, because the result type is deduced from all of
    // them. f is therefore a generic lambda that works on each entry class through the overloads
    // above.
    switch (kind) {
        case CustomKind::Wheels:
            if (auto* c = ChangableWheels::Instance()) return f(c->wheels);
            break;
        case CustomKind::BodyColor:
            if (auto* c = ColorChange::Instance()) return f(c->Colors);
            break;
        case CustomKind::Spoiler:
            if (auto* c = ChangeSpolier::Instance()) return f(c->Spoiler);
            break;
        case CustomKind::RimColor:
            if (auto* c = ChangeRimColor::Instance()) return f(c->RimsColor);
            break;
        case CustomKind::TrailLight:
            if (auto* c = TrailLightColor::Instance()) return f(c->TrailLightCl);
            break;
        case CustomKind::Smoke:
            if (auto* c = ChangeSmoke::Instance()) return f(c->Colors);
            break;
        case CustomKind::Neon:
            if (auto* c = ChangeNeo::Instance()) return f(c->NeoC);
            break;
        case CustomKind::SpoilerColor:
            if (auto* c = SpoilerColor::Instance()) return f(c->Colors);
            break;
    }
    // With no catalog, f runs on an empty list, so its own range check produces the answer: a
    // count of 0, not unlocked, or a price of 0.
    std::vector<ColorCh> none;
    return f(none);
}

// Guards the table lookups against numbers cast to CustomKind from outside its range.
bool validKind(CustomKind kind) {
    int k = static_cast<int>(kind);
    return k >= 0 && k < kCustomKindCount;
}

}  // namespace

// The Instance() functions differ only in the cache slot, kind and entry list they name. These
// three must belong together: a wrong kind would load another asset and use another progress file.
ChangableWheels* ChangableWheels::Instance() {
    return cached(&CatalogCache::wheels, CustomKind::Wheels, &ChangableWheels::wheels);
}
ColorChange* ColorChange::Instance() {
    return cached(&CatalogCache::color, CustomKind::BodyColor, &ColorChange::Colors);
}
ChangeSpolier* ChangeSpolier::Instance() {
    return cached(&CatalogCache::spoiler, CustomKind::Spoiler, &ChangeSpolier::Spoiler);
}
ChangeRimColor* ChangeRimColor::Instance() {
    return cached(&CatalogCache::rim, CustomKind::RimColor, &ChangeRimColor::RimsColor);
}
TrailLightColor* TrailLightColor::Instance() {
    return cached(&CatalogCache::trail, CustomKind::TrailLight, &TrailLightColor::TrailLightCl);
}
ChangeSmoke* ChangeSmoke::Instance() {
    return cached(&CatalogCache::smoke, CustomKind::Smoke, &ChangeSmoke::Colors);
}
ChangeNeo* ChangeNeo::Instance() {
    return cached(&CatalogCache::neo, CustomKind::Neon, &ChangeNeo::NeoC);
}
SpoilerColor* SpoilerColor::Instance() {
    return cached(&CatalogCache::spoilerColor, CustomKind::SpoilerColor, &SpoilerColor::Colors);
}

namespace catalogs {

const char* resourcePath(CustomKind kind) {
    return validKind(kind) ? kKinds[static_cast<int>(kind)].resourcePath : "";
}
const char* progressFileName(CustomKind kind) {
    return validKind(kind) ? kKinds[static_cast<int>(kind)].progressFile : "";
}

// Like the other queries, this loads the catalog if needed, so the first call can read files.
int count(CustomKind kind) {
    if (!validKind(kind)) return 0;
    return withEntries(kind, [](auto& v) { return static_cast<int>(v.size()); });
}

// An index outside the list counts as locked, so callers may pass a stored index without checking
// it first.
bool unlocked(CustomKind kind, int index) {
    if (!validKind(kind)) return false;
    return withEntries(kind, [index](auto& v) {
        return index >= 0 && index < static_cast<int>(v.size()) && unlockedOf(v[index]);
    });
}

int price(CustomKind kind, int index) {
    if (!validKind(kind)) return 0;
    return withEntries(kind, [index](auto& v) {
        return index >= 0 && index < static_cast<int>(v.size()) ? priceOf(v[index]) : 0;
    });
}

int totalVideos(CustomKind kind, int index) {
    if (!validKind(kind)) return 0;
    return withEntries(kind, [index](auto& v) {
        return index >= 0 && index < static_cast<int>(v.size()) ? totalOf(v[index]) : 0;
    });
}

int watchedVideos(CustomKind kind, int index) {
    if (!validKind(kind)) return 0;
    return withEntries(kind, [index](auto& v) {
        return index >= 0 && index < static_cast<int>(v.size()) ? watchedOf(v[index]) : 0;
    });
}

// Counts one video, unlocks the entry once the total is reached, and saves. With 2 of 3 watched,
// this call makes it 3 and unlocks. An unknown index changes nothing and writes no file.
void addWatchedVideo(CustomKind kind, int index) {
    if (!validKind(kind)) return;
    bool changed = withEntries(kind, [index](auto& v) {
        if (index < 0 || index >= static_cast<int>(v.size())) return false;
        // Stops at the largest count that parseProgress accepts, so the stored number can be read
        // back.
        if (watchedOf(v[index]) < kMaxWatched) watchedOf(v[index]) += 1;
        // Tested even when the count did not grow. An entry with a total of 0 unlocks with its
        // first video.
        if (watchedOf(v[index]) >= totalOf(v[index])) unlockedOf(v[index]) = true;
        return true;
    });
    if (changed) saveProgress(kind);
}

// Only marks the entry and saves; it neither checks the price nor takes coins, so the caller must
// have settled that.
void unlock(CustomKind kind, int index) {
    if (!validKind(kind)) return;
    bool changed = withEntries(kind, [index](auto& v) {
        if (index < 0 || index >= static_cast<int>(v.size())) return false;
        unlockedOf(v[index]) = true;
        return true;
    });
    if (changed) saveProgress(kind);
}

// Writes one kind's progress and returns whether that write worked. The entries in memory keep the
// change even on failure, which is what makes a later retry possible.
bool saveProgress(CustomKind kind) {
    // Kinds whose last write failed (a full disk) go again with the next write that works,
    // so an unlock made meanwhile is not left out.
    static bool failed[kCustomKindCount] = {};
    eng::World* world = eng::World::current();
    // An empty or unloadable catalog is not written, so a failed load cannot replace stored
    // progress with an empty list.
    if (!world || !validKind(kind) || count(kind) == 0) return false;
    const bool ok = withEntries(kind, [&](auto& v) { return writeProgress(*world, kind, v); });
    failed[static_cast<int>(kind)] = !ok;
    if (!ok) return false;
    // Reached only after a successful write. If smoke failed earlier and neon is saved now, smoke
    // is written again here. The kind just saved has its flag cleared and is passed over.
    for (int k = 0; k < kCustomKindCount; ++k) {
        if (!failed[k]) continue;
        const auto other = static_cast<CustomKind>(k);
        // The flag stays set if the retry fails too, and is dropped when the catalog has no
        // entries to write. The result of a retry does not affect the return value.
        failed[k] = count(other) > 0 && !withEntries(other, [&](auto& v) { return writeProgress(*world, other, v); });
    }
    return true;
}

// Drops the catalogs if they belong to this World; the next query reads assets and progress files
// afresh. Pointers obtained from Instance() must not be kept past this call.
void clearCache(eng::World& world) {
    if (CatalogCache::instance && &CatalogCache::instance->world() == &world) {
        world.destroyNow(&CatalogCache::instance->gameObject());
        CatalogCache::instance = nullptr;
    }
}

}  // namespace catalogs
