#pragma once
// The game's one sound player: music on the first audio source of its object, short sounds
// layered on the second, the third only carries the effect volume. Lives for the whole run
// on the "SoundManager" object.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class SoundManager : public eng::Component {
  public:
    static SoundManager* Instance;

    std::vector<eng::Ref<eng::AudioSource>> Sources;
    eng::Ref<eng::AudioSource> MusicSource;
    eng::Ref<eng::AudioSource> SFXSource;
    eng::Ref<eng::AudioSource> MasterSFX;

    eng::ClipRef MenuClip;
    eng::ClipRef GamePlayClip;
    eng::ClipRef CutSceneAudioClip;
    eng::ClipRef BtnClick;
    eng::ClipRef CoinCollectionClip;
    eng::ClipRef DiamondCollectionClip;
    eng::ClipRef CompleteClip;
    eng::ClipRef FailClip;
    eng::ClipRef AnimalSeen;

    void PlayMusic(eng::ClipRef clip);
    void PlayMenuMusic() { PlayMusic(MenuClip); }
    void PlayGameMusic() { PlayMusic(GamePlayClip); }
    void PlayCutSceneMusic() { PlayMusic(CutSceneAudioClip); }

    void PlaySFX(eng::ClipRef clip);
    void PlayButtonClickSFX() { PlaySFX(BtnClick); }
    void PlayCoinSFX();
    void PlayDiamondSFX();
    void PlayCompleteSFX() { PlaySFX(CompleteClip); }
    void PlayFailSFX();
    void PlayAnimalSeenSFX() { PlaySFX(AnimalSeen); }

    // Applies the save record's music and effect levels to the sources, then saves.
    void ChangeSound();
    // The same levels without saving: the run starts at the volumes the player left.
    void ApplyLevels();

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    void vibrateIfWanted();
};
