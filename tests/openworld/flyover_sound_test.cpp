// The start fly-over is heard: its sweep plays once on the effects source as the fly-over shows.
#include "game/audio/SoundManager.h"
#include "game/gameplay/CutsceneDirector.h"
#include "game/gameplay/LevelScripts.h"
#include "game/gameplay/MissionManager.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

// Starts checkpoint level 1, waits until that level's own fly-over object is active, then counts
// the one-shot voices on the effects source that carry its clip, so a silent start and a doubled
// sweep both fail.
class FlyOverSoundTest : public OpenWorldTest {};

TEST_F(FlyOverSoundTest, TheSweepPlaysOnceWhenTheFlyOverShows) {
    startLevel(ModeTypes::CheckPoint, 1);
    ASSERT_NE(MissionManager::Instance, nullptr);
    auto& level = MissionManager::Instance->CheckPointLevels.at(1);
    ASSERT_TRUE(level.StartingCutScene);
    eng::GameObject& flyOver = level.StartingCutScene->gameObject();
    auto* audio = flyOver.getComponent<playCutSceneAudio>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->CutSceneClip) << "the fly-over's sweep did not load";
    for (int i = 0; i < 500 && !flyOver.activeInHierarchy(); ++i) frame(0.02f);
    ASSERT_TRUE(flyOver.activeInHierarchy());
    frame(0.02f);

    auto* sfx = SoundManager::Instance ? SoundManager::Instance->SFXSource.get() : nullptr;
    ASSERT_NE(sfx, nullptr);
    int sweeps = 0;
    // Each comparison adds 0 or 1, so other effects sounding at the same moment do not count,
    // while a sweep started twice would give 2.
    for (const auto& voice : sfx->oneShots()) sweeps += voice.clip == audio->CutSceneClip;
    EXPECT_EQ(sweeps, 1);
}

}  // namespace
}  // namespace openworld_test
