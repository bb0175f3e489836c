#pragma once
// The garage's strip of options: ListManager fills a scroll view with the entries of one
// customisation catalog from a small pool of items that it recycles as the strip scrolls;
// ListItem is one button of the strip, showing an entry's picture, colour and lock and putting
// it on the car when pressed. Locked entries unlock after a number of rewarded videos,
// counted per entry.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"
#include "engine/ui/controls.h"

class CarParts;

enum class LISTDIRECTION { HORIZONTAL = 0, VERTICAL = 1 };

class ListItem : public eng::Component {
  public:
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::GameObject> lockImage;
    eng::Ref<eng::Text> caption;  // the entry's name where it has no picture to show
    int entry() const { return entry_; }

    void UpdateContent(int index, int CustomizationType);
    void SelectLevel();
    void ActivateBtn();

  private:
    int entry_ = -1;
};

class ListManager : public eng::Component {
  public:
    static ListManager* Instance;

    eng::Ref<eng::RectTransform> Container;
    eng::Ref<eng::RectTransform> Mask;
    eng::Ref<eng::RectTransform> ItemTemplate;
    // The template the pooled items are made from (a scene template of the same shape).
    std::string ItemTemplatePath;
    int Num = 1;
    float Spacing = 0;
    LISTDIRECTION Direction = LISTDIRECTION::HORIZONTAL;
    bool Optimize = true;
    int numBuffer = 1;
    int Selection = 0;
    eng::Ref<eng::GameObject> Buybtn;
    eng::Ref<eng::Text> Count;
    eng::Ref<eng::GameObject> RimColor;
    int Index = 0;
    std::vector<eng::Ref<ListItem>> listItems;
    std::vector<eng::Ref<eng::RectTransform>> listItemRect;
    float itemSize = 0;
    float containerHalfSize = 0;
    int numVisible = 0;
    int numItems = 0;
    eng::Vec3 offsetVec;
    eng::Vec3 startPos;

    void Reset();
    void ChangeBack();
    void ChangeFromRimToColor();
    void ReorderItemsByPos(float normPos);
    void UnlockWithVideo(int CurrentIndex, bool Unlocked);
    int TotalVideo(int currentIndex) const;
    int WatchVideo(int currrentIndex) const;
    void RewardVid();
    // The watch-video button: a rewarded video whose reward counts one view.
    void WatchVideoButton();

    // The car the garage customises (null when the garage has none).
    static CarParts* car();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    void WatchToUnclock();
    void place(eng::RectTransform* rt, int entry) const;
};
