/*
 * Builds and runs the garage's strip of options. Enabling the manager clears the old items and
 * lays out a pool for the current Selection; ReorderItemsByPos then moves pooled items to other
 * entries as the strip scrolls. A press goes from a ListItem to the car as a preview and is saved
 * there if the entry is unlocked; otherwise the manager shows the video button, and the view that
 * completes the count unlocks and saves the entry. Items reach the manager through
 * ListManager::Instance, whose Num must be set before an item fills itself.
 */
#include "game/garage/ListManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/garage/CarCustomization.h"
#include "game/garage/CarParts.h"
#include "game/garage/Catalogs.h"
#include "game/services/AdHandler.h"

ListManager* ListManager::Instance = nullptr;

namespace {

// Indexed by kind. An empty text leaves the item's caption blank; "WHEEL" with index 3 shows as
// "WHEEL 4".
const char* kCaptions[kCustomKindCount] = {"WHEEL", "", "SPOILER", "", "", "", "", ""};

// The entry's picture and colour (type 0..6); false when the entry does not exist.
bool entryLook(int type, int index, const std::string*& icon, eng::Color& tint, bool& tinted) {
    tinted = false;
    // Works for the lists whose entries derive from ColorEntry. Neon entries have two colours
    // under other names, so case 6 does the same steps by hand. The icon pointer refers into the
    // catalog itself, so it is meant to be used at once and not kept.
    auto colour = [&](const auto& list) {
        if (index < 0 || index >= static_cast<int>(list.size())) return false;
        icon = &list[index].ColorImage;
        tint = list[index].color;
        tinted = true;
        return true;
    };
    switch (type) {
        case 0: {
            auto* c = ChangableWheels::Instance();
            if (!c || index < 0 || index >= static_cast<int>(c->wheels.size())) return false;
            icon = &c->wheels[index].WheelIcon;
            return true;
        }
        case 1: {
            auto* c = ColorChange::Instance();
            return c && colour(c->Colors);
        }
        case 2: {
            auto* c = ChangeSpolier::Instance();
            if (!c || index < 0 || index >= static_cast<int>(c->Spoiler.size())) return false;
            icon = &c->Spoiler[index].SpolierIcon;
            return true;
        }
        case 3: {
            auto* c = ChangeRimColor::Instance();
            return c && colour(c->RimsColor);
        }
        case 4: {
            auto* c = TrailLightColor::Instance();
            return c && colour(c->TrailLightCl);
        }
        case 5: {
            auto* c = ChangeSmoke::Instance();
            return c && colour(c->Colors);
        }
        case 6: {
            auto* c = ChangeNeo::Instance();
            if (!c || index < 0 || index >= static_cast<int>(c->NeoC.size())) return false;
            icon = &c->NeoC[index].ColorImage;
            tint = c->NeoC[index].colorN;
            tinted = true;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- ListItem

void ListItem::UpdateContent(int index, int type) {
    ListManager* list = ListManager::Instance;
    const int num = list ? list->Num : 0;
    // Items past the end of the catalog are hidden here, and this also brings an item back when it
    // is recycled to a valid entry.
    gameObject().setActive(index < num);
    // Set before the early returns, because ReorderItemsByPos compares entry() to decide whether
    // an item needs new content.
    entry_ = index;
    eng::Button* b = btn.get();
    if (!b || type < 0 || type > 6) return;
    const std::string* icon = nullptr;
    eng::Color tint = eng::Color::white();
    bool tinted = false;
    if (!entryLook(type, index, icon, tint, tinted)) return;
    if (auto* image = b->gameObject().getComponent<eng::Image>()) {
        if (icon && image->sprite != *icon) image->sprite = *icon;
        // The alpha is forced to 1 because a catalog colour defaults to alpha 0, which would make
        // the picture invisible. Entries without a colour get a fixed light grey, which also wipes
        // the tint a recycled item had before.
        image->color = tinted ? eng::Color{tint.r, tint.g, tint.b, 1} : eng::Color{0.86f, 0.88f, 0.92f, 1};
    }
    // SelectLevel reads the entry's index back from this name, so it must stay a plain decimal
    // number.
    b->gameObject().name = std::to_string(index);
    if (lockImage) lockImage->setActive(!catalogs::unlocked(static_cast<CustomKind>(type), index));
    if (eng::Text* t = caption.get()) {
        const char* what = kCaptions[type];
        if (*what) {
            t->text = what;
            t->text += ' ';
            t->text += std::to_string(index + 1);
        } else {
            t->text.clear();
        }
    }
}

void ListItem::ActivateBtn() {
    if (btn) btn->interactable = true;
}

void ListItem::SelectLevel() {
    ListManager* list = ListManager::Instance;
    CarParts* car = ListManager::car();
    if (!list || !btn) return;
    // The pressed button carries its entry's index as its name.
    const std::string& name = btn->gameObject().name;
    // Read digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Any other character drops the
    // press.
    int index = 0;
    for (char ch : name) {
        if (ch < '0' || ch > '9') return;
        index = index * 10 + (ch - '0');
    }
    const int selection = list->Selection;
    // A missing catalog counts 0 entries, so this check also guarantees that the Instance() calls
    // in the switch below return a catalog and that the index is inside its list.
    if (selection < 0 || selection >= kCustomKindCount ||
        index >= catalogs::count(static_cast<CustomKind>(selection)))
        return;
    if (car) {
        switch (selection) {
            case 0:
                car->ChangeWheels(ChangableWheels::Instance()->wheels[index].wheel, false);
                break;
            case 1:
                car->ChangeColor(ColorChange::Instance()->Colors[index].color);
                break;
            case 2:
                car->ChangeSpoiler(index);
                break;
            case 3:
                car->RimColor(ChangeRimColor::Instance()->RimsColor[index].color);
                break;
            case 4:
                car->ChangeTrailLigh(TrailLightColor::Instance()->TrailLightCl[index].color);
                break;
            case 5:
                car->ChangeSmokeColor(ChangeSmoke::Instance()->Colors[index].color);
                break;
            case 6: {
                const NeoColor& n = ChangeNeo::Instance()->NeoC[index];
                car->ChangeNeoLight(n.colorN, n.ColorE);
                break;
            }
            case 7:
                car->ChangeSpoilerColor(SpoilerColor::Instance()->Colors[index].color);
                break;
            default:
                break;
        }
    }
    // Unlocked choices are kept on the car; a locked one is only a preview until its videos
    // are watched.
    if (catalogs::unlocked(static_cast<CustomKind>(selection), index)) {
        if (car) car->SaveCustomization(index, false, selection);
        list->UnlockWithVideo(index, true);
    } else {
        list->UnlockWithVideo(index, false);
    }
}

// ---------------------------------------------------------------- ListManager

void ListManager::onCreate() {
    Instance = this;
}

void ListManager::onDestroy() {
    // Only the registered manager clears the pointer, so a newer one that has already replaced it
    // stays registered.
    if (Instance == this) Instance = nullptr;
}

void ListManager::onEnable() {
    // Reset has to come first: ChangeBack appends to the item lists and would otherwise add a
    // second set of items to the old one.
    Reset();
    ChangeBack();
}

CarParts* ListManager::car() {
    CarCustomization* garage = CarCustomization::instance;
    eng::GameObject* o = garage ? garage->PlayerCars.get() : nullptr;
    return o ? o->getComponent<CarParts>() : nullptr;
}

// Both lists are cleared together because slot i of one belongs to slot i of the other. With
// numItems at 0, ReorderItemsByPos does nothing until the strip is built again.
void ListManager::Reset() {
    for (auto& item : listItems)
        if (ListItem* i = item.get()) world().destroy(&i->gameObject());
    listItems.clear();
    listItemRect.clear();
    numItems = 0;
}

void ListManager::ChangeFromRimToColor() {
    Reset();
    ChangeBack();
}

// Puts a rectangle at the centre of an entry's place, counted from the container's centre. With
// items 100 long, spacing 10 and 5 entries, itemSize is 110, the container is 550 long and
// startPos is -275 + 50 = -225 along the strip, so entry 2 sits at -225 + 220 = -5.
void ListManager::place(eng::RectTransform* rt, int entry) const {
    eng::Vec3 p = startPos + offsetVec * (itemSize * static_cast<float>(entry));
    rt->anchoredPosition = {p.x, p.y};
}

// Lays out the strip for the garage's current selection and creates its items. It expects empty
// item lists, so callers run Reset first. The buy button is hidden because no entry of the new
// strip has been pressed yet.
void ListManager::ChangeBack() {
    if (CarCustomization::instance) Selection = CarCustomization::instance->Selection;
    if (Selection >= 0 && Selection < kCustomKindCount) {
        Num = catalogs::count(static_cast<CustomKind>(Selection));
        if (RimColor) RimColor->setActive(Selection == 0 || Selection == 3 || Selection == 7);
    }
    if (Buybtn) Buybtn->setActive(false);
    eng::RectTransform* container = Container.get();
    eng::RectTransform* tmpl = ItemTemplate.get();
    eng::RectTransform* mask = Mask.get();
    if (!container || !tmpl || !mask) {
        eng::Log::warning("Garage strip: container, mask or template missing");
        return;
    }
    const bool horizontal = Direction == LISTDIRECTION::HORIZONTAL;
    container->anchoredPosition = {0, 0};
    eng::Vec2 s = tmpl->sizeDelta;
    float along = horizontal ? s.x : s.y;
    itemSize = along + Spacing;
    float n = static_cast<float>(Num);
    container->sizeDelta = horizontal ? eng::Vec2{itemSize * n, s.y} : eng::Vec2{s.x, itemSize * n};
    containerHalfSize = (horizontal ? container->sizeDelta.x : container->sizeDelta.y) * 0.5f;
    float window = horizontal ? mask->sizeDelta.x : mask->sizeDelta.y;
    numVisible = itemSize > 0 ? static_cast<int>(std::ceil(window / itemSize)) : 0;
    // The direction in which entries follow each other: to the right, or downwards, where y falls.
    // The placing and the final shift both use it, so they need no separate vertical case.
    offsetVec = horizontal ? eng::Vec3{1, 0, 0} : eng::Vec3{0, -1, 0};
    startPos = eng::Vec3{0, 0, 0} - offsetVec * containerHalfSize + offsetVec * (along * 0.5f);
    // The pool covers the window plus the buffer, but never more than the catalog has. With a
    // window of 300 and itemSize 110, numVisible is ceil(2.73) = 3; a buffer of 1 gives 4 items
    // for 5 entries.
    numItems = Optimize ? std::min(Num, numVisible + numBuffer) : Num;
    numItems = std::max(numItems, 0);
    for (int i = 0; i < numItems; ++i) {
        eng::GameObject* o = world().instantiate(ItemTemplatePath);
        if (!o) {
            eng::Log::error("Garage strip: no item template " + ItemTemplatePath);
            break;
        }
        o->transform().setParent(&container->gameObject().transform(), false);
        auto* rt = o->getComponent<eng::RectTransform>();
        auto* item = o->getComponent<ListItem>();
        if (!rt || !item) {
            world().destroy(o);
            eng::Log::error("Garage strip: the item template lacks a rectangle or a ListItem");
            break;
        }
        rt->sizeDelta = s;
        place(rt, i);
        listItemRect.push_back(rt);
        listItems.push_back(item);
        // Activated before the content is filled in, so that UpdateContent has the last word on
        // whether the item shows.
        o->setActive(true);
        item->UpdateContent(i, Selection);
    }
    // The loop may have stopped early, and ReorderItemsByPos uses numItems as the bound for both
    // lists, so it must match what was really created.
    numItems = static_cast<int>(listItems.size());
    tmpl->gameObject().setActive(false);
    // Moves the container so that its start, not its middle, meets the start of the window: 275 -
    // 150 = 125 for a container of 550 and a window of 300.
    eng::Vec3 shift = offsetVec * (containerHalfSize - window * 0.5f);
    container->anchoredPosition = {shift.x, shift.y};
}

// Recycles the pool for a scroll position from 0 to 1. Each entry belongs to slot entry %
// numItems, so a small scroll changes few items. With Num 20, numVisible 5, numBuffer 1 and 6
// items, position 0.5 gives first = ceil(7.5) - 1 = 7 and r = 1: slots 1 to 5 show entries 7 to 11
// and slot 0 shows 12. When first becomes 8, only slot 1 changes, from 7 to 13.
void ListManager::ReorderItemsByPos(float normPos) {
    if (numItems <= 0) return;
    // A vertical strip measures from the other end, so position 1 is its first entry.
    float p = Direction == LISTDIRECTION::VERTICAL ? 1 - normPos : normPos;
    int first = static_cast<int>(std::ceil(p * static_cast<float>(Num - numVisible))) - numBuffer;
    // Negative near the start because of the buffer, and also when the catalog has fewer entries
    // than fit in the window.
    first = std::max(first, 0);
    int r = first % numItems;
    int entry = first;
    auto show = [&](int slot) {
        ListItem* item = listItems[slot].get();
        eng::RectTransform* rt = listItemRect[slot].get();
        if (!item || !rt) return;
        place(rt, entry);
        // Only an item moving to another entry needs new content.
        if (item->entry() != entry || !item->gameObject().activeSelf()) item->UpdateContent(entry, Selection);
        ++entry;
    };
    for (int i = r; i < numItems; ++i) show(i);
    for (int i = 0; i < r; ++i) show(i);
}

// Changes only the button and its label, not the catalog: Unlocked tells it the state the caller
// found. Index remembers the locked entry on offer, which WatchToUnclock counts the next view for.
void ListManager::UnlockWithVideo(int CurrentIndex, bool Unlocked) {
    if (Unlocked) {
        if (Buybtn) Buybtn->setActive(false);
        return;
    }
    Index = CurrentIndex;
    if (Buybtn) Buybtn->setActive(true);
    if (Count)
        Count->text = "Watch Video Ads to Unclock" + std::to_string(WatchVideo(CurrentIndex)) + "/" +
                      std::to_string(TotalVideo(CurrentIndex));
}

int ListManager::TotalVideo(int currentIndex) const {
    if (Selection < 0 || Selection >= kCustomKindCount) return 0;
    return catalogs::totalVideos(static_cast<CustomKind>(Selection), currentIndex);
}

int ListManager::WatchVideo(int currentIndex) const {
    if (Selection < 0 || Selection >= kCustomKindCount) return 0;
    return catalogs::watchedVideos(static_cast<CustomKind>(Selection), currentIndex);
}

void ListManager::RewardVid() {
    WatchToUnclock();
}

void ListManager::WatchVideoButton() {
    AdHandler* ads = world().findObjectOfType<AdHandler>();
    if (!ads) {
        eng::Log::warning("Garage: no ad handler for the unlock video");
        return;
    }
    // The reward may arrive after this manager is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    eng::Ref<ListManager> self = this;
    ads->ShowRewardedVideo([self] {
        if (self) self->RewardVid();
    });
}

// Counts one view for the entry in Index. With a total of 3 and 1 watched, the label moves to 2/3
// and the method stops there; the next view reaches 3, so the button goes, the lock disappears and
// the choice is saved. An entry already unlocked is refused, so it gathers no further views.
void ListManager::WatchToUnclock() {
    if (Selection < 0 || Selection >= kCustomKindCount) return;
    auto kind = static_cast<CustomKind>(Selection);
    if (Index < 0 || Index >= catalogs::count(kind) || catalogs::unlocked(kind, Index)) return;
    catalogs::addWatchedVideo(kind, Index);
    UnlockWithVideo(Index, false);
    if (!catalogs::unlocked(kind, Index)) return;
    UnlockWithVideo(Index, true);
    // The pooled item that shows the entry now, wherever the strip was scrolled.
    for (auto& item : listItems)
        if (ListItem* i = item.get(); i && i->entry() == Index) i->UpdateContent(Index, Selection);
    // SelectLevel put this entry on the car only as a preview, so the choice has to be saved now
    // that it is unlocked.
    if (CarParts* c = car()) c->SaveCustomization(Index, false, Selection);
}
