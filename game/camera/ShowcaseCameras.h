#pragma once
// Showcase and menu cameras: a wandering camera that steps between control points while it
// rolls (AutoCamera), a chase camera that starts on demand (CameraController), an orbit turned
// by touch drags or the secondary mouse button (TouchCameraOrbit) and a fixed-angle camera
// that slides after the player (IsoCamera).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

struct CamNavCtlPoint {
    eng::Vec3 Position;
    eng::Quat Rotation;
};
struct PosArray {
    int start = 0, end = 1;
};
struct PosIncreament {
    float X = 0, Y = 0, Z = 0;
};

class AutoCamera : public eng::Component {
  public:
    int step = 100;
    int initX = 0, initY = 0, initZ = 0;
    int stepIndex = 1;
    float moveX = 0, moveY = 0, moveZ = 0;
    int angleX = 0, angleY = 0, angleZ = 0;
    std::vector<CamNavCtlPoint> ControlPoints;
    PosArray posIndex;
    PosIncreament posIncreament;
    // The second and third control points (the first is initX..initZ).
    eng::Vec3 secondPoint{10, 22, 10}, thirdPoint{20, 2, 10};
    // What the camera shows. Unset, the camera wanders from wherever it stands along its own
    // rolled axes. Set, the control points are offsets from the subject and travel with it:
    // the legs are turned about the vertical by `angleY`, so the camera circles the subject,
    // and it looks at the subject, rolled by `angleZ` about its line of sight; it takes no
    // step while the game's time stands still.
    eng::Ref<eng::GameObject> subject;

    // Back to the first control point and the first leg (a view shown again starts over).
    void restart();

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void begin();
    void computeIncrement();
    bool begun_ = false;
    eng::Vec3 offset_;  // from the subject, before anything corrected the camera's place
};

class CameraController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    float distance = 5;
    float height = 2;
    float rotationDamping = 3;
    float heightDamping = 2;
    bool StartCam = false;
    eng::Ref<eng::GameObject> player;

    void setBool(bool) { StartCam = true; }
    void MyPlayer();
    void Controlable() {}

  protected:
    void onStart() override;
    void onLateUpdate() override;
};

class TouchCameraOrbit : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    float distance = 5;
    float xSpeed = 250, ySpeed = 120;
    float yMinLimit = -20, yMaxLimit = 80;
    float x = 0, y = 0;

  protected:
    void onStart() override;
    void onLateUpdate() override;
};

class IsoCamera : public eng::Component {
  public:
    eng::Ref<eng::GameObject> player;
    float offsetX = -5, offsetZ = 0;
    float maximumDistance = 2;
    float playerVelocity = 10;
    float movementX = 0, movementZ = 0;

  protected:
    void onUpdate() override;
};
