#pragma once
// Colliders: the shapes of an object for contacts and ray casts. A collider on an object
// (or below it) with a Rigidbody moves with that body; any other collider is static scenery.
// A trigger volume reports overlaps (onTriggerEnter/Stay/Exit) and never pushes anything.
//
// Contact events go to every component of the two objects involved (the collider's object
// and, when different, the object of its Rigidbody), disabled components included so that
// a component can switch itself on in response. Enter and exit fire once per pair of
// objects, however many shapes of the two touch. The collider handed over is the other
// body's own collider when it has one (so its name and tag are the body's), else the
// touching shape.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

class Rigidbody;
class PhysicsSystem;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // pointing from the other object towards the receiving one
    float separation = 0;
};

// What a component learns about a collision with another object.
struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other body, if it has one
    Transform* transform = nullptr;
    Vec3 relativeVelocity;  // the other's velocity minus the receiver's
    std::vector<ContactPoint> contacts;
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{};  // offset of the shape in the object's local frame
    float friction = 0.6f;
    float bounciness = 0.0f;
    // Ground material name, read by vehicles for tyre smoke (e.g. "asphalt", "grass").
    std::string material;

    Rigidbody* attachedRigidbody() const;
    // Call after changing the size, centre, scale or trigger flag of an active collider.
    void refreshShape();

    // Internal description of the shape, read by the physics system.
    enum class Kind { Box, Sphere, Capsule, Mesh };
    struct Shape {
        Kind kind = Kind::Box;
        Vec3 size{1, 1, 1};  // box: full size
        float radius = 0.5f;
        float height = 2.0f;  // capsule: total height including the caps
        int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
        std::shared_ptr<const TriangleMesh> mesh;
    };
    virtual Shape shape() const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;
    void* physicsSlot_ = nullptr;  // owned by the physics system while enabled
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    Shape shape() const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    Shape shape() const override;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Shape shape() const override;
};

// Static triangle mesh (ground, buildings). On a moving body it is ignored with a warning.
class MeshCollider : public Collider {
  public:
    std::shared_ptr<const TriangleMesh> mesh;
    Shape shape() const override;
};

}  // namespace eng
