#pragma once
// Keeps a canvas' interface clear of the small banners along the top edge of the screen: the
// canvas' top inset follows the banners shown, so its top bar (pause, level, coins, a panel's
// BACK) is laid out below them rather than under them. A phone grows the banners to a thumb's
// size, so a fixed inset is not enough.
#include "engine/core/component.h"

class BannerClearance : public eng::Component {
  public:
    // Reference units the canvas keeps clear whether or not a banner shows.
    float minimumInset = 0;
    // Reference units between the banners' lower edge and the interface.
    float gap = 8;

  protected:
    void onEnable() override { apply(); }
    // After the frame's updates, so the frame is drawn and touched with the banners it shows.
    void onLateUpdate() override { apply(); }

  private:
    void apply();
};
