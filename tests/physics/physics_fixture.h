/*
 * Builds simple physics scenes in code and records contact events as strings that tests can count
 * or compare as a list. The builders return live objects owned by the world, and box and ground
 * make colliders without a Rigidbody until body adds one. A ContactLog goes on the object whose
 * events are wanted and names the other party, so entries stay readable after that party is gone.
 */
#pragma once
// Scenery builders and a contact recorder shared by the physics tests.
#include <string>
#include <vector>

#include "engine/physics/physics_system.h"
#include "tests/support/fixture.h"

namespace physics_test {

// Writes "enter:Other", "stay:Other", "exit:Other", "hit:Other", "unhit:Other".
class ContactLog : public eng::Component {
  public:
    std::vector<std::string> events;
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // Off by default, since a stay entry per step would break tests that compare the whole list.
    bool logStays = false;
    void onTriggerEnter(eng::Collider& o) override { events.push_back("enter:" + o.gameObject().name); }
    void onTriggerStay(eng::Collider& o) override {
        if (logStays) events.push_back("stay:" + o.gameObject().name);
    }
    void onTriggerExit(eng::Collider& o) override { events.push_back("exit:" + o.gameObject().name); }
    void onCollisionEnter(const eng::Collision& c) override {
        events.push_back("hit:" + c.gameObject->name);
        // A collision may arrive without contact points; the normal is then zero rather than left
        // over from an earlier hit.
        lastNormal = c.contacts.empty() ? eng::Vec3{} : c.contacts[0].normal;
    }
    void onCollisionExit(const eng::Collision& c) override {
        events.push_back("unhit:" + c.gameObject->name);
    }
    eng::Vec3 lastNormal;
};

class PhysicsTest : public testing_support::WorldTest {
  protected:
    eng::PhysicsSystem& physics() { return eng::PhysicsSystem::of(*world); }

    eng::GameObject* ground(float size = 200, float y = 0) {
        auto* g = world->createObject("Ground");
        auto* mc = g->addComponent<eng::MeshCollider>();
        mc->mesh = std::make_shared<eng::TriangleMesh>(
            eng::TriangleMesh::quad(-size / 2, -size / 2, size / 2, size / 2, y));
        // The shape is rebuilt after the mesh is assigned, because the component was added before
        // it had one.
        mc->refreshShape();
        return g;
    }
    eng::GameObject* box(const std::string& name, eng::Vec3 pos, eng::Vec3 size, bool trigger = false) {
        auto* o = world->createObject(name);
        // The position is the box's centre and size its full extent, so a box of height 1 stands
        // on the ground at y 0.5.
        o->transform().setPosition(pos);
        auto* b = o->addComponent<eng::BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        b->refreshShape();
        return o;
    }
    eng::Rigidbody* body(eng::GameObject* o, float mass = 1, bool kinematic = false) {
        auto* rb = o->addComponent<eng::Rigidbody>();
        rb->setMass(mass);
        rb->setKinematic(kinematic);
        return rb;
    }
};

}  // namespace physics_test
