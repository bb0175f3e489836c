/*
 * Moves a walking character by steering its rigidbody's velocity, and places a camera that orbits
 * behind a target. Each fixed step probes the ground, turns input into a wanted velocity, handles
 * jumps, steps and map bounds, then writes the velocity, the animator's bools and the heading. The
 * order matters: the ground result feeds acceleration, jumping and stepping, and a step's lift
 * changes the position that the bounds check uses. The camera has one placement routine, called
 * with a full blend to snap and a partial one to follow.
 */
#include "engine/character/third_person_character.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

ThirdPersonCharacter* ThirdPersonCharacter::build(GameObject& object, float height, float radius) {
    auto* rb = object.getComponent<Rigidbody>();
    if (!rb) rb = object.addComponent<Rigidbody>();
    rb->setMass(70);
    rb->setFreezeRotation(true);
    auto* capsule = object.addComponent<CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    // Half the height up, so the capsule's bottom sits at the object's origin, which the ground
    // and step probes take as the feet.
    capsule->center = {0, height * 0.5f, 0};
    capsule->friction = 0;  // slides along walls instead of sticking to them
    capsule->refreshShape();
    auto* c = object.addComponent<ThirdPersonCharacter>();
    // Must match the capsule: the ground probe starts this far above the feet and the step probe
    // reaches beyond it.
    c->radius = radius;
    return c;
}

Rigidbody* ThirdPersonCharacter::body() const {
    return getComponent<Rigidbody>();
}

float ThirdPersonCharacter::speed() const {
    Rigidbody* rb = body();
    if (!rb) return 0;
    Vec3 v = rb->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void ThirdPersonCharacter::onEnable() {
    if (Rigidbody* rb = body()) rb->setFreezeRotation(true);
}

void ThirdPersonCharacter::onFixedUpdate() {
    Rigidbody* rb = body();
    // A kinematic body skips the whole step, so the grounded and moving flags keep their last
    // values.
    if (!rb || rb->isKinematic()) return;
    auto& physics = PhysicsSystem::of(world());
    float dt = world().time().fixedDeltaTime();
    Transform& t = transform();
    Vec3 pos = t.position();

    // On the ground when a short ray from inside the feet finds something solid.
    RaycastHit ground;
    // Starting at radius height, the ray reaches 0.12 m below the feet. The normal limit of 0.6
    // accepts slopes up to about 53 degrees.
    float probe = radius + 0.12f;
    grounded_ = physics.raycast(pos + Vec3::up() * radius, {0, -1, 0}, ground, probe, kAllLayers,
                                QueryTriggerInteraction::Ignore, &gameObject()) &&
                ground.normal.y > 0.6f;

    // The wanted motion, seen from the view's heading.
    Vec3 fwd = Vec3::forward(), right = Vec3::right();
    if (GameObject* v = view.get()) {
        fwd = v->transform().forward();
        fwd.y = 0;
        // A view pointing straight up or down has no heading once flattened, so world forward
        // stands in.
        fwd = fwd.sqrLength() > 1e-6f ? fwd.normalized() : Vec3::forward();
        right = cross(Vec3::up(), fwd);
    }
    Vec2 m = input.move;
    // Capping the length stops diagonals from being faster: (1, 1) has length 1.41 but counts as
    // 1. A half-tilted stick still gives half speed.
    float amount = std::min(1.0f, m.length());
    Vec3 dir = (right * m.x + fwd * m.y).normalized();
    running_ = input.run;
    Vec3 wanted = dir * (amount * (running_ ? runSpeed : walkSpeed));
    moving_ = amount > 0.05f;
    if (moving_ || input.jump) rb->wakeUp();

    Vec3 v = rb->velocity();
    Vec3 flat{v.x, 0, v.z};
    // Limits the change of velocity per step, for stopping as well as starting. With a 0.02 s
    // step, 25 m/s^2 allows 0.5 m/s on the ground and 0.15 in the air.
    float accel = acceleration * (grounded_ ? 1.0f : 0.3f) * dt;
    Vec3 diff = wanted - flat;
    if (diff.length() > accel) diff = diff.normalized() * accel;
    flat += diff;
    if (grounded_ && v.y < 0) v.y = std::max(v.y, -2.0f);
    // Only a fresh press jumps. Holding the button through a landing does not jump again, and a
    // press made in the air must be released first.
    if (input.jump && !jumpHeld_ && grounded_) v.y = jumpSpeed;
    jumpHeld_ = input.jump;

    // Kerbs and steps: lift onto a ledge ahead that is no higher than stepHeight.
    if (grounded_ && moving_) {
        // The ray drops from just above stepHeight, ahead of the capsule. For a 0.2 m kerb it
        // starts at 0.4 m, hits after 0.2 m, and the character is lifted 0.21 m.
        Vec3 ahead = pos + dir * (radius + 0.15f) + Vec3::up() * (stepHeight + 0.05f);
        RaycastHit ledge;
        if (physics.raycast(ahead, {0, -1, 0}, ledge, stepHeight + 0.1f, kAllLayers,
                            QueryTriggerInteraction::Ignore, &gameObject())) {
            float rise = ledge.point.y - pos.y;
            // Skips nearly level ground, steep faces, and hits right at the ray's start, where the
            // ledge is too high to step on.
            if (rise > 0.02f && rise <= stepHeight && ledge.normal.y > 0.7f && ledge.distance > 0.001f) {
                pos.y += rise + 0.01f;
                t.setPosition(pos);
            }
        }
    }

    if (boundsEnabled) {
        Vec3 clamped{clampf(pos.x, boundsMin.x, boundsMax.x), clampf(pos.y, boundsMin.y, boundsMax.y),
                     clampf(pos.z, boundsMin.z, boundsMax.z)};
        if (!(clamped == pos)) {
            if (clamped.y != pos.y) v.y = 0;
            t.setPosition(clamped);
        }
        // Never step past the edge: the motion of this step ends on it at most.
        auto limit = [dt](float p, float vel, float lo, float hi) {
            // Slows the step to end on the edge: at 999.95 with a limit of 1000, 5 m/s over 0.02 s
            // would overshoot, so the speed becomes 0.05 / 0.02 = 2.5 m/s.
            float next = p + vel * dt;
            if (next > hi) return std::max(0.0f, (hi - p) / dt);
            if (next < lo) return std::min(0.0f, (lo - p) / dt);
            return vel;
        };
        flat.x = limit(clamped.x, flat.x, boundsMin.x, boundsMax.x);
        flat.z = limit(clamped.z, flat.z, boundsMin.z, boundsMax.z);
    }
    rb->setVelocity({flat.x, v.y, flat.z});

    if (auto* anim = gameObject().getComponentInChildren<Animator>()) {
        anim->setBool(walkParameter, moving_ && !running_);
        anim->setBool(runParameter, moving_ && running_);
        anim->setBool(groundedParameter, grounded_);
    }

    // Turn toward the direction of motion.
    if (moving_) {
        Quat target = Quat::lookRotation(dir);
        float angle = angleBetween(t.rotation(), target);
        float maxStep = turnSpeed * dt;
        // Turns by at most maxStep: 720 degrees per second over 0.02 s is 14.4, so a 90 degree
        // turn starts with a fraction of 0.16. Taking the target directly for small angles also
        // avoids dividing by zero.
        t.setRotation(angle <= maxStep ? target : Quat::slerp(t.rotation(), target, maxStep / angle));
    }
}

// ---------------------------------------------------------------- follow camera

void CharacterFollowCamera::orbit(float dx, float dy) {
    yaw += dx * dragSensitivity;
    pitch = clampf(pitch + dy * dragSensitivity, minPitch, maxPitch);
}

void CharacterFollowCamera::onEnable() {
    snap();
}
void CharacterFollowCamera::snap() {
    place(1.0f);
}

void CharacterFollowCamera::onLateUpdate() {
    float dt = world().time().deltaTime();
    // The exponential makes smoothing independent of frame rate: two short frames close the same
    // share of a gap as one frame of their total length. At speed 10, a 0.1 s frame closes about
    // 63%.
    place(clamp01(1.0f - std::exp(-followSpeed * dt)));
}

void CharacterFollowCamera::place(float blend) {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 focus = t->transform().position() + Vec3::up() * height;
    Quat orbitRot = Quat::euler(pitch, yaw, 0);
    Vec3 wanted = focus + orbitRot * Vec3{0, 0, -distance};
    if (avoidWalls) {
        RaycastHit hit;
        Vec3 d = wanted - focus;
        auto& physics = PhysicsSystem::of(world());
        if (physics.raycast(focus, d, hit, d.length(), kAllLayers, QueryTriggerInteraction::Ignore, t))
            wanted = hit.point + hit.normal * 0.2f;
    }
    Vec3 pos = lerp(transform().position(), wanted, blend);
    transform().setPosition(pos);
    // Aims from the blended position, so the focus stays centred while the camera lags. At the
    // focus itself there is no direction to look in, and the old rotation stays.
    if ((focus - pos).sqrLength() > 1e-6f) transform().setRotation(Quat::lookRotation(focus - pos));
}

}  // namespace eng
