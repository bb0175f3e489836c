#pragma once
// A simulated body. Its colliders are those on its object and on children that have no
// Rigidbody of their own. The physics step writes the body's pose into the Transform;
// moving the Transform from game code teleports the body (keeping its velocity). A body
// whose object is deactivated and activated again starts at rest.
// Units: metres, kilograms, seconds; angular velocity in radians per second.
#include "engine/core/component.h"

namespace eng {

class PhysicsSystem;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic bodies follow their Transform, push dynamic bodies and get contacts.
    // Switching to kinematic stops the body where it is.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Swept motion against walls for fast bodies (cars).
    bool continuousDetection() const { return ccd_; }
    void setContinuousDetection(bool on);
    // Centre of mass in the object's local frame (cars sit it low for stability).
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic motion for the next step (contacts see the swept velocity).
    void movePosition(Vec3 p);
    void moveRotation(Quat r);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;
    void* physicsSlot_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    bool ccd_ = false;
    Vec3 centerOfMass_{};
    // Values written before the body exists are applied when it is created.
    Vec3 pendingVelocity_{}, pendingAngular_{};
    bool pendingSleep_ = false;  // sleep() before the body was built
};

}  // namespace eng
