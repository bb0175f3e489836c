#pragma once
// The drift level picker: opens the levels up to "unlockedlevel", marks the chosen one and
// keeps its index in "levelNo". It works on the preference store alone.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class DriftLevelSelection : public eng::Component {
public:
    // One object per level, index = level index.
    std::vector<eng::Ref<eng::GameObject>> LockImage;
    std::vector<eng::Ref<eng::GameObject>> levels;
    std::vector<eng::Ref<eng::GameObject>> levelcomplete;
    std::vector<eng::Ref<eng::GameObject>> levelselected;
    eng::Ref<eng::GameObject> AmountUpdater;
    int unlockedlevel = 0;

    void levelstats();
    void ChangeLevel(int level, bool SelectLevel);
    void onLevelSelect(int Levelno);

protected:
    void onStart() override;

private:
    int storedUnlocked() const;
};
