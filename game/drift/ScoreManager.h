#pragma once
// The drift score: counts points while the player's car slides fast enough, shows them with
// the multiplier, and banks them into the total once the car has not drifted for a while.
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/ui/controls.h"

class ScoreManager : public eng::Component {
public:
    static ScoreManager* instance;

    eng::Ref<eng::GameObject> PlayerCar;
    float DriftAngleOffset = 30;
    float DriftSpeed = 80;
    float TimeoutThreshold = 3;
    eng::Ref<eng::Text> ScoreText;
    eng::Ref<eng::GameObject> ScoreBG;
    eng::Ref<eng::Text> TotalScoreText;
    eng::Ref<eng::Text> ScoreMultiplierText;
    eng::Ref<eng::GameObject> ScoreMultiplierimage;

    int ScoreCounter = 0;
    int ScoreMultiplier = 1;
    int TotalScoreCounter = 0;
    float ScoreCounterTimeout = 0;
    bool StartCounterTimeout = false;
    bool isDrifting = false;
    bool DriftPenalty = false;

    // Unsigned angle in degrees between the car's heading and its motion, both flattened.
    static float driftAngle(eng::Vec3 forward, eng::Vec3 velocity);

    void IncreaseMultiplier();
    void ReturnToNormalAnimation();
    void EndCounting();
    void ReturnTotalScoreScale();
    void DropScore();
    void ReturnDriftPenalty();

    // One frame with the car's heading, motion and controller speed (the frame's work).
    void countFrame(eng::Vec3 forward, eng::Vec3 velocity, float speed, float dt);

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void bank();
    void pulse(const eng::Ref<eng::Text>& text, bool scale);
};
