#pragma once
// The ads-enabled switch over the preference "RemoveAds" (0: ads on).
namespace eng {
class World;
}

class Status {
  public:
    static constexpr const char* RemoveAds = "RemoveAds";

    // True (ads on) when "RemoveAds" reads 0; the store of the current World.
    static bool GetAdsStatus();
    static void SetAdsStatus(int value);

    static bool GetAdsStatus(eng::World& world);
    static void SetAdsStatus(eng::World& world, int value);
};
