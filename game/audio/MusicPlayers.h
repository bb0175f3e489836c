#pragma once
// A self-contained music player: keeps playing randomly chosen tracks one after another,
// plus one checkpoint sound.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class MusicPlayers : public eng::Component {
  public:
    static MusicPlayers* _instance;
    static MusicPlayers* Instance() { return _instance; }

    std::vector<eng::ClipRef> Music;
    eng::Ref<eng::AudioSource> source;
    eng::ClipRef CheckPoint;
    eng::Ref<eng::AudioSource> CheckPointSounrce;

    void RandomizeMusic();
    void PlayCheckPointSOund();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
};
