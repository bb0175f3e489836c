#pragma once
// The save record: progress and settings that outlive a run. Only this record is written to
// "save.data" (see SaveFileCodec.h for the layout).
#include <cstdint>

class PlayerSaveData {
  public:
    int32_t Currency = 0;
    int32_t UnlockedLevels = 1;
    int32_t RewardNumToClaim = 0;
    float MusicLevel = 1.0f;
    float SFXLevel = 1.0f;
    bool UseVibration = false;
    bool RemoveAds = false;
    bool FirstDailyRewardClaimed = false;
    bool TutorialCompleted = false;
    bool RatedAlready = false;

    bool operator==(const PlayerSaveData&) const = default;
};
