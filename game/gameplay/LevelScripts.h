#pragma once
// Small scripts on level objects: the phone's spawn-area sensor, the ring level, traffic that
// gives up after touching the player, breakable poles and a cutscene's sound.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

// A trigger volume in front of the player; the phone will not spawn into an occupied spot.
class DetectSpawn : public eng::Component {
public:
    static DetectSpawn* instance;
    bool Detecterbool = false;

    void onTriggerStay(eng::Collider&) override;
    // Any leaver clears the flag for the rest of this physics step, whatever order the
    // contacts come in; another collider still inside sets it again on the next step.
    void onTriggerExit(eng::Collider&) override;

protected:
    void onStart() override { instance = this; }
    void onDestroy() override;

private:
    double exitStep_ = -1;
};

// The ring level's controller: shows the ring with index x.
class levelonemission : public eng::Component {
public:
    static levelonemission* instance;
    std::vector<eng::Ref<eng::GameObject>> rings;
    int x = 0;

    void activenextchkpoint();

protected:
    void onStart() override { instance = this; }
    void onDestroy() override;
};

// On the last ring's trigger volume.
class lastrings : public eng::Component {
public:
    static lastrings* instance;
    static bool onetime;

    void onTriggerEnter(eng::Collider& other) override;

protected:
    void onStart() override { instance = this; }
    void onDestroy() override;
};

// On traffic cars: after touching the player the car brakes and disappears two seconds later.
class destroytraffic : public eng::Component {
public:
    void onTriggerEnter(eng::Collider& other) override;
    void destroy();
};

// Breakable poles stand still until something hits them.
class PoleDestroy : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> body;

protected:
    void onCreate() override;
};

// Plays the cutscene's sound on the effects source the first time the cutscene is shown.
class playCutSceneAudio : public eng::Component {
public:
    eng::ClipRef CutSceneClip;
    void PlayCutSceneSFX();

protected:
    void onStart() override { PlayCutSceneSFX(); }
};
