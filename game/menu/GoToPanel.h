#pragma once
// Turns a button into a panel switch of the main menu: pressing it shows exactly the panel
// named by NextPanel.
#include <cstdint>

#include "engine/core/component.h"

class GoToPanel : public eng::Component {
public:
    enum class Panels : int32_t {
        MainMenuPanel = 0,
        LevelSelectionPanel = 1,
        StorePanel = 2,
        CharacterSelectionPanel = 3,
        ModeSelectionPanel = 4,
        DailyRewardPanel = 5,
        CarSelectionPanel = 6,
        SettingsPanel = 7,
        ExitPanel = 8,
        NotEnoughCoinsPanel = 9,
        LoadingPanel = 10,
    };

    Panels NextPanel = Panels::MainMenuPanel;

    void OnButtonClick() { PerformAction(NextPanel); }
    void PerformAction(Panels option);

protected:
    void onCreate() override;
};
