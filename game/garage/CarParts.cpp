/*
 * Applies a car's look and keeps its record. A delayed call to test() runs LoadSave, which reads
 * the record, copies its indices into the Current fields, and then lets the catalogs turn each
 * index into a wheel template or colour for the Change methods. Choices go the other way:
 * SaveCustomization changes one field of SaveData and writes the whole file. The paint methods
 * take colours directly and do not touch the record, so a colour can be shown without being
 * stored.
 */
#include "game/garage/CarParts.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/garage/SmokePreview.h"

using nlohmann::json;

float linearToGammaSpace(float v) {
    if (v <= 0.0f) return 0.0f;
    if (v <= 0.0031308f) return 12.92f * v;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// Merges the world boxes of the renderers below the transform and returns the largest component of
// the merged extents: (1, 0.7, 2.3) gives 2.3. The union starts from the first real box, so the
// default Bounds value never widens it. Without a countable renderer the result is 0, which a
// caller must check before dividing by it.
float CarParts::MaxBoundsExtent(const eng::Transform& transform) {
    bool any = false;
    eng::Bounds total;
    for (auto* r : transform.gameObject().getComponentsInChildren<eng::Renderer>(false)) {
        if (r->gameObject().getComponent<EffectRenderer>()) continue;  // trails and particles
        if (!any) {
            total = r->bounds();
            any = true;
        } else {
            total.encapsulate(r->bounds());
        }
    }
    if (!any) return 0.0f;
    return std::max(total.extents.x, std::max(total.extents.y, total.extents.z));
}

// ---------------------------------------------------------------- lifecycle

void CarParts::onCreate() {
    if (isDummyCar) invoke(&CarParts::test, 0.1f);
}

// Cars that are not dummies reload their look each time they are enabled; a dummy car schedules
// its load once, from onCreate.
void CarParts::onEnable() {
    if (!isDummyCar) invoke(&CarParts::test, 0.1f);
}

// LoadSave runs before the anchors are raised, so this first load hangs the wheels on the authored
// anchors, and later calls work on their parents. An anchor without a parent stays as it is.
void CarParts::test() {
    LoadSave();
    // Raising the anchors again on every activation would climb the hierarchy one level per
    // activation; the wheel anchors move up once.
    if (HasParent && !anchorsRaised_) {
        for (auto* anchor : {&FL, &FR, &RL, &RR}) {
            if (!*anchor) continue;
            if (auto* parent = (*anchor)->parent()) *anchor = parent;
        }
        anchorsRaised_ = true;
    }
    eng::Log::info("ENter");
}

// ---------------------------------------------------------------- wheels and paint

void CarParts::ChangeWheels(const std::string& wheelTemplate, bool /*applyRadius*/) {
    // Becomes true with the first wheel that could be created. If the template cannot be
    // instantiated at all, Wheelmat keeps the materials of the wheels still on the car.
    bool rebuilt = false;
    for (auto* anchorRef : {&FL, &FR, &RL, &RR}) {
        eng::GameObject* anchor = anchorRef->get();
        if (!anchor) continue;
        // Taken before the new wheel is attached, since afterwards the anchor has two children.
        // The first child is assumed to be the old wheel, so nothing else should be placed first
        // under an anchor.
        eng::GameObject* previous = anchor->children().empty() ? nullptr : anchor->children().front();
        eng::GameObject* wheel = world().instantiate(wheelTemplate);
        if (!wheel) continue;  // the old wheel stays rather than leaving the car on bare hubs
        wheel->transform().setPositionAndRotation(anchor->transform().position(),
                                                  anchor->transform().rotation());
        wheel->transform().setParent(&anchor->transform(), true);
        // One template serves both sides: anchors at positive local x get the wheel mirrored, so a
        // scale of (1, 1, 1) becomes (-1, 1, 1).
        if (anchor->transform().localPosition().x > 0) {
            eng::Vec3 s = wheel->transform().localScale();
            wheel->transform().setLocalScale({-s.x, s.y, s.z});
        }
        // Only a wheel that was there before goes; an anchor without one keeps the new wheel.
        if (previous && previous != wheel) world().destroyNow(previous);
        // The rim materials are the new wheel's own.
        if (!rebuilt) Wheelmat.clear();
        rebuilt = true;
        for (auto* r : wheel->getComponentsInChildren<eng::MeshRenderer>(true))
            if (r->gameObject().name == kRimPartName)
                if (r->material(0)) Wheelmat.push_back(r->sharedMaterials[0]);  // the wheel's own copy
    }
    // New wheels arrive with the template's rim material, so a colour chosen earlier has to be
    // painted again. If RimColor was never called, the template's own colour stays.
    if (rebuilt && rimPainted_) RimColor(rimColor_);
}

// Paints every listed spoiler and not just the visible one, so the colour is already right when
// another model is shown.
void CarParts::ChangeSpoilerColor(eng::Color color) {
    for (auto& s : Spoliers) {
        if (!s) continue;
        for (auto* r : s->getComponentsInChildren<eng::MeshRenderer>(true))
            if (auto* m = r->material(0)) m->setColor(kColorProperty, color);
    }
}

// Does nothing without a lamp renderer or with a negative material slot.
void CarParts::ChangeTrailLigh(eng::Color color) {
    if (!LightColor || num < 0) return;
    auto* m = LightColor->material(static_cast<size_t>(num));
    if (!m) return;
    m->setColor(kColorProperty, color);
    // A lamp that glows keeps its brightness in the new colour.
    const eng::Color e = m->getColor(kEmissionProperty);
    // The strongest emission channel is taken as the brightness to keep. With emission (2, 0, 0)
    // and new colour (0.5, 0.25, 0), k is 2 / 0.5 = 4 and the emission becomes (2, 1, 0). The
    // floor of 0.01 prevents a division by zero for black.
    const float peak = std::max({e.r, e.g, e.b});
    if (peak > 0) {
        const float k = peak / std::max({color.r, color.g, color.b, 0.01f});
        m->setColor(kEmissionProperty, {color.r * k, color.g * k, color.b * k, 1});
    }
}

// The same material slot, MatNo, is painted on each body renderer; a negative MatNo paints
// nothing.
void CarParts::ChangeColor(eng::Color color) {
    for (size_t i = 0; i < CarMat.size(); ++i) {
        eng::Log::info("CarMat" + std::to_string(i));
        if (!CarMat[i]) continue;
        if (MatNo < 0) continue;
        if (auto* m = CarMat[i]->material(static_cast<size_t>(MatNo))) m->setColor(kColorProperty, color);
    }
}

// The colour is remembered even while Wheelmat is empty, so that ChangeWheels can apply it to
// wheels that come later.
void CarParts::RimColor(eng::Color color) {
    rimPainted_ = true;
    rimColor_ = color;
    for (auto& m : Wheelmat)
        if (m) m->setColor(kColorProperty, color);
}

// Shows the model without asking whether it is unlocked, unlike LoadChangeSpoilers. An index
// outside the list, such as -1, hides them all.
void CarParts::ChangeSpoiler(int Spoiler) {
    for (size_t i = 0; i < Spoliers.size(); ++i)
        if (Spoliers[i]) Spoliers[i]->setActive(static_cast<int>(i) == Spoiler);
}

// The index serves both the spoiler catalog and the Spoliers list, so the two must share their
// order. A locked or unknown index hides every model.
void CarParts::LoadChangeSpoilers(int Spoiler) {
    bool open = catalogs::unlocked(CustomKind::Spoiler, Spoiler);
    for (size_t i = 0; i < Spoliers.size(); ++i)
        if (Spoliers[i]) Spoliers[i]->setActive(open && static_cast<int>(i) == Spoiler);
}

namespace {
// The smoke colour of the first ground material (the road), the car's default smoke with it.
void setTyreSmoke(eng::VehicleController& car, eng::Color color) {
    if (car.groundSmokeColors.empty()) {
        car.smokeColor = color;
        return;
    }
    car.groundSmokeColors[0].second = color;
}
}  // namespace

// Applies a colour passed in by the caller, whereas SetSmokeColor looks up the stored index. The
// puff needs no vehicle controller, so it comes before the check on Car.
void CarParts::ChangeSmokeColor(eng::Color color) {
    if (isDummyCar) return;
    // A showcase car has no tyres that smoke by themselves: it puffs once in the colour.
    if (auto* preview = getComponent<SmokePreview>()) preview->Play(color);
    if (!Car) return;
    Car->smokePreview = true;
    setTyreSmoke(*Car, color);
}

void CarParts::SetSmokeColor() {
    if (isDummyCar || !Car) return;
    ChangeSmoke* smoke = ChangeSmoke::Instance();
    // The index comes from the stored record unchecked, so it must be tested before it is used on
    // Colors. A catalog that did not load ends in the same warning.
    if (!smoke || CurrentSmoke < 0 || CurrentSmoke >= static_cast<int>(smoke->Colors.size())) {
        eng::Log::warning("No smoke colour " + std::to_string(CurrentSmoke) + " in the catalog");
        return;
    }
    setTyreSmoke(*Car, smoke->Colors[CurrentSmoke].color);
}

void CarParts::ChangeNeoLight(eng::Color c, eng::Color E) {
    if (Neo) Neo->setActive(true);
    // The factor is about 1.353, so an emission channel of 0.5 becomes roughly 0.677. Alpha is
    // scaled as well.
    float k = linearToGammaSpace(2.0f);
    eng::Color emission{E.r * k, E.g * k, E.b * k, E.a * k};
    for (auto& m : MatNeo) {
        if (!m) continue;
        m->setColor(kColorProperty, c);
        m->setColor(kEmissionProperty, emission);
    }
}

void CarParts::SetNeoColor() {
    if (isDummyCar) return;
    // Switched off first, so that a missing catalog or a bad index leaves the neon dark;
    // ChangeNeoLight switches it on again.
    if (Neo) Neo->setActive(false);
    ChangeNeo* neo = ChangeNeo::Instance();
    if (!neo) return;
    if (CurrentNeo < 0 || CurrentNeo >= static_cast<int>(neo->NeoC.size())) {
        eng::Log::warning("No neon colour " + std::to_string(CurrentNeo) + " in the catalog; neon stays off");
        return;
    }
    for (const auto& entry : neo->NeoC)
        if (entry.Unlocked) ChangeNeoLight(neo->NeoC[CurrentNeo].colorN, neo->NeoC[CurrentNeo].ColorE);
}

void CarParts::LoadAppliedWheels() {
    ChangableWheels* wheels = ChangableWheels::Instance();
    if (wheels && !wheels->wheels.empty()) {
        int index = CurrentTyer;
        // A car must have some wheels, so a bad index falls back to entry 0 here, while a bad
        // colour index in LoadSave just skips that paint. With 5 wheels, a stored 12 fits wheel 0;
        // CurrentTyer itself stays 12.
        if (index < 0 || index >= static_cast<int>(wheels->wheels.size())) {
            eng::Log::warning("No wheel " + std::to_string(index) + " in the catalog; using wheel 0");
            index = 0;
        }
        ChangeWheels(wheels->wheels[index].wheel, false);
    }
    SetNeoColor();
}

// ---------------------------------------------------------------- the stored record

std::string CarParts::carDataPath() const {
    // CarNumber is the only thing that tells the files apart, so two cars with the same number
    // share one record.
    return world().app().persistentDataPath() + "/" + std::to_string(CarNumber) + "CarData.json";
}

bool CarParts::saveCarData() const {
    // The leading :: is needed because the member SaveData hides the type of the same name inside
    // this class. The keys written below must match those read by parseCarData.
    const ::SaveData& d = SaveData;
    json j = {{"CurrentTyerIndex", d.CurrentTyerIndex},   {"CurrentSpolierIndex", d.CurrentSpolierIndex},
              {"CurrentColorIndex", d.CurrentColorIndex}, {"CurrentSmokeIndex", d.CurrentSmokeIndex},
              {"TrailLightIndex", d.TrailLightIndex},     {"NeoIndex", d.NeoIndex},
              {"CurrentRimColor", d.CurrentRimColor},     {"selectedSpoiler", d.selectedSpoiler},
              {"SpolierColorIndex", d.SpolierColorIndex}};
    bool ok = eng::files::writeTextAtomic(carDataPath(), j.dump(1));
    if (!ok) eng::Log::error("Could not save the customisation of car " + std::to_string(CarNumber));
    return ok;
}

// Returns true only when SaveData was replaced by a valid record. A missing file is normal and
// stays silent; a damaged one is moved out of the way, so the next save does not overwrite it. In
// both cases SaveData is left unchanged.
bool CarParts::readCarData() {
    std::string path = carDataPath();
    if (!eng::files::exists(path)) return false;
    std::string why;
    auto text = eng::files::readText(path, eng::files::kMaxStoredFileBytes, &why);
    std::optional<::SaveData> d;
    if (text) d = garagefiles::parseCarData(*text, path, &why);
    if (d) {
        SaveData = *d;
        return true;
    }
    std::string kept = eng::files::setAside(path);
    eng::Log::error("Customisation of car " + std::to_string(CarNumber) + " is damaged (" + why +
                    "); kept as " + kept + ", using the default look");
    return false;
}

namespace {
// Index into a catalog of `count` entries, or -1 (with a log line) when the stored value is
// out of range.
int checkedIndex(int index, int count, const char* what) {
    // An empty catalog gives -1 without a warning, as the stored value is then not at fault. With
    // 5 entries, 4 is accepted and 5 is reported.
    if (index >= 0 && index < count) return index;
    if (count > 0)
        eng::Log::warning(std::string("Stored ") + what + " " + std::to_string(index) +
                          " is not in the catalog");
    return -1;
}
}  // namespace

// Without a record the Current fields keep their values, and only wheels and neon are applied;
// paint, spoiler and smoke stay as authored.
void CarParts::LoadSave() {
    bool stored = readCarData();
    if (stored) {
        CurrentTyer = SaveData.CurrentTyerIndex;
        CurrentColor = SaveData.CurrentColorIndex;
        CurrentNeo = SaveData.NeoIndex;
        CurrentSpolier = SaveData.CurrentSpolierIndex;
        CurrentSmoke = SaveData.CurrentSmokeIndex;
        CurretRimColor = SaveData.CurrentRimColor;
        CurrentTrailLight = SaveData.TrailLightIndex;
        SpoilerColorIndex = SaveData.SpolierColorIndex;
    }
    // Wheels come before the rim colour because ChangeWheels refills Wheelmat, the list that
    // RimColor paints.
    LoadAppliedWheels();
    if (!stored) return;
    // A car the player has customised shows all of its chosen options again, not only wheels
    // and neon.
    if (auto* c = ColorChange::Instance();
        c && checkedIndex(CurrentColor, (int)c->Colors.size(), "body colour") >= 0)
        ChangeColor(c->Colors[CurrentColor].color);
    if (auto* r = ChangeRimColor::Instance();
        r && checkedIndex(CurretRimColor, (int)r->RimsColor.size(), "rim colour") >= 0)
        RimColor(r->RimsColor[CurretRimColor].color);
    if (!Spoliers.empty()) LoadChangeSpoilers(CurrentSpolier);
    if (auto* sc = SpoilerColor::Instance();
        sc && !Spoliers.empty() &&
        checkedIndex(SpoilerColorIndex, (int)sc->Colors.size(), "spoiler colour") >= 0)
        ChangeSpoilerColor(sc->Colors[SpoilerColorIndex].color);
    if (auto* t = TrailLightColor::Instance();
        t && checkedIndex(CurrentTrailLight, (int)t->TrailLightCl.size(), "trail-light colour") >= 0)
        ChangeTrailLigh(t->TrailLightCl[CurrentTrailLight].color);
    SetSmokeColor();
}

// Stores one choice in the record; the Current fields follow at the next LoadSave. The number is
// not range-checked here but when it is loaded. For example, number 4 with selection 3 sets
// CurrentRimColor to 4, which LoadSave later uses as RimsColor[4].
void CarParts::SaveCustomization(int CurrentNumber, bool /*SpoilerSlected*/, int selection) {
    ::SaveData& d = SaveData;
    switch (selection) {
        case 0:
            d.CurrentTyerIndex = CurrentNumber;
            break;
        case 1:
            d.CurrentColorIndex = CurrentNumber;
            break;
        case 2:
            d.CurrentSpolierIndex = CurrentNumber;
            break;
        case 3:
            d.CurrentRimColor = CurrentNumber;
            break;
        case 4:
            d.TrailLightIndex = CurrentNumber;
            break;
        case 5:
            d.CurrentSmokeIndex = CurrentNumber;
            break;
        case 6:
            d.NeoIndex = CurrentNumber;
            break;
        case 7:
            d.SpolierColorIndex = CurrentNumber;
            break;
        default:
            // An unknown selection leaves before the save, so the file is not rewritten for
            // nothing.
            return;
    }
    saveCarData();
}
