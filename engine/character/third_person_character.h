#pragma once
// The on-foot character: a capsule on a rotation-locked Rigidbody that walks and runs from
// its input record, turns toward its motion, climbs kerbs and small steps, and stays inside
// the map. Walls and buildings stop it like any other body.
#include <string>

#include "engine/character/character_input.h"
#include "engine/core/component.h"

namespace eng {

class Rigidbody;
class Transform;

class ThirdPersonCharacter : public Component {
  public:
    // Adds the Rigidbody, the CapsuleCollider (feet at the object's origin) and the character.
    static ThirdPersonCharacter* build(GameObject& object, float height = 1.8f, float radius = 0.35f);

    CharacterInput input;    // this frame's input
    Ref<GameObject> view;    // moves are relative to this object's heading (the camera)
    float walkSpeed = 2.0f;  // m/s
    float runSpeed = 5.5f;
    float acceleration = 25.0f;  // m/s^2 on the ground
    float turnSpeed = 720.0f;    // degrees per second
    float jumpSpeed = 4.5f;
    float stepHeight = 0.35f;
    float radius = 0.35f;
    // Bool parameters set on an Animator of this object or its children every step.
    std::string walkParameter = "Walk";
    std::string runParameter = "Run";
    std::string groundedParameter = "Grounded";  // false while in the air (a jump, a fall)
    bool boundsEnabled = false;  // "cannot leave the map"
    Vec3 boundsMin{-1000, -100, -1000};
    Vec3 boundsMax{1000, 1000, 1000};

    bool isGrounded() const { return grounded_; }
    bool isMoving() const { return moving_; }
    bool isRunning() const { return moving_ && running_; }
    float speed() const;  // horizontal, m/s
    Rigidbody* body() const;

  protected:
    void onEnable() override;
    void onFixedUpdate() override;

  private:
    bool grounded_ = false;
    bool moving_ = false;
    bool running_ = false;
    bool jumpHeld_ = false;
};

// A camera that follows the character from behind and orbits when the player drags.
class CharacterFollowCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 4.0f;
    float height = 1.6f;        // the point looked at, above the target's feet
    float yaw = 0, pitch = 15;  // world heading of the view (0 looks along +z) and tilt
    float minPitch = -20, maxPitch = 70;
    float dragSensitivity = 0.2f;  // degrees per pixel of drag
    float followSpeed = 10.0f;
    bool avoidWalls = true;

    // A drag of (dx, dy) pixels turns the view around the target.
    void orbit(float dx, float dy);
    void snap();

  protected:
    void onEnable() override;
    void onLateUpdate() override;

  private:
    void place(float blend);
};

}  // namespace eng
