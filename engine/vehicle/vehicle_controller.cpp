// The car: Bullet's stock raycast vehicle under our input, engine, gearbox, fuel and nitro.
#include "engine/vehicle/vehicle_controller.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace eng {

using namespace physics_detail;

namespace {

// Wheel rays see solid ground only: never trigger volumes or the car itself.
struct GroundRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const btCollisionObject* self = nullptr;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        // Returning the current closest fraction leaves the result untouched, so the ray carries
        // on as if the skipped object were not there.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btCollisionObject* o = r.m_collisionObject;
            if (o == self || !o->hasContactResponse()) return m_closestHitFraction;
            if (auto* rec = static_cast<BodyRec*>(o->getUserPointer()); rec && rec->placeholder)
                return m_closestHitFraction;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    // A null return tells Bullet the wheel has no ground under it. Hits on anything but a rigid
    // body count as no ground too.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Callback cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

// Marks a wheel without an override. Zero cannot serve, because a torque of zero is a valid
// override; the value is compared exactly, so assign it and don't compute with it.
constexpr float kNoOverride = -1e30f;

}  // namespace

// The vehicle keeps a raw pointer to the raycaster, so the raycaster is declared first and
// destroyed last.
struct VehicleController::Impl {
    PhysicsSystem* physics = nullptr;
    btRigidBody* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<GroundRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<float> torque;          // N m per wheel, this step
    std::vector<float> torqueOverride;  // set by game code for one step
    int goneHook = 0;

    // Takes the vehicle out of the world before freeing it, or the next step would call a dead
    // action. A repeated call finds null pointers and does nothing. The physics pointer stays,
    // since onDisable still needs it afterwards.
    void remove() {
        if (vehicle && physics) physics->impl().world->removeAction(vehicle.get());
        vehicle.reset();
        raycaster.reset();
        chassis = nullptr;
    }
};

VehicleController::VehicleController() : impl_(std::make_unique<Impl>()) {}
VehicleController::~VehicleController() {
    impl_->remove();
}

// Reuses a Rigidbody already on the object but adds a new collider and controller. The spec is
// assigned after the controller is added, so the closing rebuild() replaces whatever was built
// from the default spec.
VehicleController* VehicleController::build(GameObject& object, const CarSpec& specIn) {
    CarSpec s = specIn;
    if (s.wheels.empty()) s.defaultWheels();
    auto* rb = object.getComponent<Rigidbody>();
    if (!rb) rb = object.addComponent<Rigidbody>();
    rb->setMass(s.mass);
    rb->setCenterOfMass(s.centerOfMass);
    rb->setContinuousDetection(true);
    rb->setDrag(0.02f);
    rb->setAngularDrag(0.1f);
    auto* box = object.addComponent<BoxCollider>();
    box->size = s.chassisSize;
    box->center = s.chassisCenter;
    box->friction = 0.3f;
    box->refreshShape();
    auto* v = object.addComponent<VehicleController>();
    v->carSpec = s;
    v->maxSpeed = s.topSpeed;
    v->fuelTankCapacity = s.fuelCapacity;
    v->fuelTank = s.fuelCapacity;
    v->rebuild();
    return v;
}

Rigidbody* VehicleController::body() const {
    return getComponent<Rigidbody>();
}

// Removing first matters: ensureVehicle() keeps an existing vehicle whose body is unchanged, so
// new spec values would not reach it. On a disabled component the build waits for onEnable.
void VehicleController::rebuild() {
    impl_->remove();
    if (isActiveAndEnabled()) ensureVehicle();
}

void VehicleController::onEnable() {
    auto& vs = VehicleSystem::of(world());
    vs.vehicleEnabled(this);
    auto& ps = PhysicsSystem::of(world());
    // Only raises the shared sub-step count, so a higher value set elsewhere survives.
    ps.setSubSteps(std::max(ps.subSteps(), vs.settings.physicsSubSteps));
    impl_->physics = &ps;
    // The body can go before this component does (its Rigidbody disabled on its own).
    auto& hooks = ps.impl().bodyGone;
    // The id lets onDisable find this hook again. The hook captures this, so it has to be erased
    // before the component goes away.
    impl_->goneHook = ps.impl().nextHook++;
    hooks.emplace_back(impl_->goneHook, [this](const btRigidBody* b) {
        if (b == impl_->chassis) impl_->remove();
    });
    steer_ = 0;
    slide_ = 0;
    reverseHold_ = 0;
    // The first enable records the starting pose, so a reset has somewhere to go before the first
    // automatic checkpoint. Later enables keep the recorded one.
    if (!hasCheckpoint_) setCheckpoint(transform().position(), transform().rotation());
    ensureVehicle();
}

void VehicleController::onDisable() {
    VehicleSystem::of(world()).vehicleDisabled(this);
    impl_->remove();
    if (auto* ps = impl_->physics) {
        auto& hooks = ps->impl().bodyGone;
        int id = impl_->goneHook;
        hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](auto& h) { return h.first == id; }),
                    hooks.end());
    }
}

void VehicleController::onDestroy() {
    impl_->remove();
}

// Brings the Bullet vehicle in line with the current body. It is cheap to call on each physics
// step: with the same body and a live vehicle it returns early, and with a different body it
// rebuilds everything.
void VehicleController::ensureVehicle() {
    auto& m = *impl_;
    Rigidbody* rb = body();
    // A helicopter flies on its rotor: no wheels on the ground.
    if (!m.physics || !rb || !rb->isActiveAndEnabled() || carSpec.kind == VehicleKind::Helicopter) {
        m.remove();
        return;
    }
    btRigidBody* chassis = bodyOf(*m.physics, *rb);
    if (!chassis) return;
    if (chassis == m.chassis && m.vehicle) return;
    m.remove();
    if (carSpec.wheels.empty()) carSpec.defaultWheels();
    m.chassis = chassis;
    m.raycaster = std::make_unique<GroundRaycaster>();
    m.raycaster->world = m.physics->impl().world.get();
    m.raycaster->self = chassis;
    m.tuning.m_suspensionStiffness = carSpec.suspensionStiffness;
    m.tuning.m_suspensionCompression = carSpec.suspensionCompression;
    m.tuning.m_suspensionDamping = carSpec.suspensionDamping;
    // Bullet wants centimetres here: 0.3 m becomes 30.
    m.tuning.m_maxSuspensionTravelCm = carSpec.maxSuspensionTravel * 100;
    m.tuning.m_frictionSlip = carSpec.grip;
    // Caps one wheel's spring force at three times the car's weight: 1200 kg gives about 35,300 N.
    m.tuning.m_maxSuspensionForce = carSpec.mass * 9.81f * 3.0f;
    m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, chassis, m.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    m.vehicle->setCoordinateSystem(0, 1, 2);
    // Bullet places a body's origin at its centre of mass, while the spec measures mounts from the
    // object's origin. A mount at y 0.40 with the centre at 0.35 therefore goes in at 0.05.
    btVector3 com = bt(rb->centerOfMass());
    for (const WheelSpec& w : carSpec.wheels) {
        btWheelInfo& info =
            m.vehicle->addWheel(bt(w.position) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                carSpec.suspensionRestLength, carSpec.wheelRadius, m.tuning, w.steered);
        info.m_rollInfluence = carSpec.rollInfluence;
    }
    // Both arrays run parallel to the wheels; resizing them here also drops overrides left from
    // the previous vehicle.
    m.torque.assign(carSpec.wheels.size(), 0);
    m.torqueOverride.assign(carSpec.wheels.size(), kNoOverride);
    m.physics->impl().world->addAction(m.vehicle.get());
    // Gives the wheels a world pose before the first step, so wheel() and the visuals have
    // something to read.
    for (int i = 0; i < m.vehicle->getNumWheels(); ++i) m.vehicle->updateWheelTransform(i, true);
}

// Projects the velocity on the heading and converts m/s to km/h (10 m/s is 36). A car sliding
// fully sideways reads about 0 however fast it moves.
float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    if (!rb) return 0;
    return dot(rb->velocity(), transform().forward()) * 3.6f;
}

float VehicleController::speed() const {
    Rigidbody* rb = body();
    return rb ? rb->velocity().length() * 3.6f : 0.0f;
}

// Unsigned, from 0 to 180 degrees: rolling straight backwards reads 180. Without horizontal
// movement there is no direction to compare, so it returns 0. The clamp keeps rounding from
// pushing acos out of its domain.
float VehicleController::slipAngle() const {
    Rigidbody* rb = body();
    if (!rb) return 0;
    Vec3 f = transform().forward(), v = rb->velocity();
    f.y = 0;
    v.y = 0;
    float root = std::sqrt(f.sqrLength() * v.sqrLength());
    if (root < 1e-15f) return 0;
    return std::acos(clampf(dot(f, v) / root, -1, 1)) * kRad2Deg;
}

// A car counts as grounded only with every wheel in contact; one lifted wheel makes this false.
bool VehicleController::isGrounded() const {
    if (carSpec.kind == VehicleKind::Helicopter) return skidsOnGround();
    auto& v = impl_->vehicle;
    if (!v) return false;
    for (int i = 0; i < v->getNumWheels(); ++i)
        if (!v->getWheelInfo(i).m_raycastInfo.m_isInContact) return false;
    return v->getNumWheels() > 0;
}

void VehicleController::onFixedUpdate() {
    float dt = world().time().fixedDeltaTime();
    if (carSpec.kind == VehicleKind::Helicopter) {
        fly(dt);
        return;
    }
    applyInput(dt);
    if (carSpec.kind == VehicleKind::Bike) balanceBike();
}

// Turns the input record into wheel forces for one physics step. Speed and pedals choose gear,
// drive and brake; then steering and rear slide are updated from their values in the previous
// step; then the results are shared out per wheel. The drive is a total for the car, the brake a
// force per wheel.
void VehicleController::applyInput(float dt) {
    ensureVehicle();
    auto& m = *impl_;
    if (!m.vehicle) return;
    Rigidbody* rb = body();
    const VehicleSettings& settings = VehicleSystem::of(world()).settings;
    BehaviorPreset preset = VehicleSettings::preset(settings.behaviorType);

    // Without control the neutral record takes over, so the car coasts down through the no-pedal
    // branch below.
    VehicleInput in = canControl ? input : VehicleInput{};
    // A sleeping body would ignore the new wheel forces.
    if (in.any()) rb->wakeUp();
    float throttle = clamp01(in.throttle), brake = clamp01(in.brake), handbrake = clamp01(in.handbrake);
    float steerTarget = clampf(in.steering, -1, 1);
    float boost = useNitro ? clampf(in.boost, 1.0f, 2.5f) : 1.0f;

    float fwd = forwardSpeed();
    // Nitro raises the top speed by a fifth of its extra boost: 180 km/h at boost 2.5 becomes 180
    // * 1.3 = 234. The floor of 1 keeps the gear band above zero.
    float limit = std::max(1.0f, maxSpeed) * (1.0f + 0.2f * (boost - 1.0f));
    if (fuelConsumption && throttle > 0)
        fuelTank = std::max(0.0f, fuelTank - throttle * carSpec.fuelPerSecond * dt);
    // Runs with consumption off as well, so fuel added beyond the capacity is trimmed here.
    fuelTank = std::min(fuelTank, fuelTankCapacity);
    bool engineOn = !fuelConsumption || fuelTank > 0;

    // Automatic gearbox: the gear follows the speed band; low gears pull harder.
    int gears = std::max(1, carSpec.gears);
    float band = limit / static_cast<float>(gears);
    float drive = 0;       // total force at the driven wheels, N
    float brakeForce = 0;  // per wheel, N
    float radius = std::max(0.05f, carSpec.wheelRadius);
    if (throttle > 0 && fwd > -2) {
        // With a limit of 180 and 6 gears a band is 30 km/h, so 75 km/h selects gear 3. The clamp
        // holds top gear beyond the limit.
        gear_ = std::clamp(1 + static_cast<int>(std::max(0.0f, fwd) / band), 1, gears);
        // Gear 3 pulls at 1 / 1.24, about 0.81 of first gear: 1600 N m on a 0.36 m wheel then
        // gives roughly 3,580 N at full throttle with no boost and a torqueScale of 1.
        float pull = 1.0f / (1.0f + 0.12f * static_cast<float>(gear_ - 1));
        if (engineOn && fwd < limit)
            drive = throttle * boost * preset.torqueScale * carSpec.engineTorque * pull / radius;
    } else if (throttle > 0) {
        brakeForce = throttle * carSpec.brakeTorque / radius;  // moving backwards: throttle brakes first
    }
    // Handled after the throttle so that, with both pedals held near standstill, the reverse drive
    // replaces the forward one.
    if (brake > 0) {
        if (fwd > 1.5f) {
            brakeForce = std::max(brakeForce, brake * carSpec.brakeTorque / radius);
            reverseHold_ = 0;
        } else {
            // The brake first holds the car for 0.3 s, so stopping does not run straight into
            // reversing. Releasing the pedal or rolling forward above 1.5 km/h restarts the wait.
            reverseHold_ += dt;
            if (reverseHold_ < 0.3f) {
                brakeForce = std::max(brakeForce, brake * carSpec.brakeTorque / radius);
            } else {
                gear_ = -1;
                if (engineOn && -fwd < carSpec.reverseSpeed)
                    drive = -brake * carSpec.engineTorque * 0.6f / radius;
            }
        }
    } else {
        reverseHold_ = 0;
    }
    if (throttle == 0 && brake == 0) {
        if (std::fabs(fwd) < 1.0f) gear_ = 0;
        // At 1200 kg this is 360 N per wheel, or 1,440 N on four: about 1.2 m/s^2 of slowing while
        // the tyres grip.
        brakeForce = std::max(brakeForce, 0.3f * carSpec.mass);  // rolling resistance and engine braking
    }
    // When nitro ends the limit drops at once, say from 234 to 180. This bleeds off the excess
    // gently, and the 2 km/h margin stops it from fighting the engine at the limit.
    if (fwd > limit + 2) brakeForce = std::max(brakeForce, 0.3f * carSpec.mass);
    // The revs climb from 800 to 7000 within a speed band and fall back at the next one: 75 km/h
    // in bands of 30 is halfway through, so 3900. Neutral idles at 800.
    rpm_ = gear_ == 0 ? 800.0f : 800.0f + 6200.0f * clamp01(std::fmod(std::fabs(fwd), band) / band);

    // Steering eases towards the input and narrows with speed.
    // Catching a slide is quicker than turning in: the wheel snaps back toward the slide.
    float step =
        carSpec.steerSpeed * dt * (preset.counterSteerLock > 0 && steerTarget * steer_ < 0 ? 2.5f : 1.0f);
    // steer_ moves at most one step towards a clamped target, so it stays within -1..1. At
    // steerSpeed 4 and a 0.02 s step that is 0.08, or a quarter second from centre to full lock.
    steer_ += clampf(steerTarget - steer_, -step, step);
    // Blends from the full lock at rest to the preset's share at its top speed. With a
    // steerAtSpeed of 0.4, half that speed leaves 0.7 of the lock: 22.4 of 32 degrees.
    float atSpeed =
        lerp(1.0f, preset.steerAtSpeed, clamp01(std::fabs(fwd) / std::max(1.0f, preset.topSpeed)));
    float lock = carSpec.maxSteerAngle * atSpeed;
    // Steering into a slide (toward the direction of travel) may use the preset's wider lock,
    // so a sideways car can be caught and held.
    if (preset.counterSteerLock > lock && std::fabs(fwd) > 5) {
        Vec3 f = transform().forward(), vel = rb->velocity();
        float side = cross(Vec3{f.x, 0, f.z}, Vec3{vel.x, 0, vel.z}).y;  // > 0: travelling to the right
        float slip = slipAngle();
        // The product is positive when the wheels point to the side the car is travelling. The
        // extra lock fades in with slip: none at 10 degrees, half at 20, the whole of it from 30.
        if (slip > 10 && side * steer_ > 0)
            lock = lerp(lock, preset.counterSteerLock, clamp01((slip - 10) / 20));
    }
    float angle = steer_ * lock * kDeg2Rad;

    // The rear lets go with the handbrake and grips again over time; throttle held in a slide
    // keeps it loose, so a slide can be held with counter-steer and throttle.
    if (handbrake > 0) {
        // The larger value wins, so easing the lever partway does not restore grip while it is
        // still held.
        slide_ = std::max(slide_, handbrake);
    } else if (slide_ > 0) {
        bool sliding = slipAngle() > 12 && std::fabs(fwd) > 10;
        float hold = sliding ? clamp01(throttle * preset.throttleHold) : 0.0f;
        // A hold of 1 freezes the slide and 0 lets it fade at slideRecovery per second; full
        // throttle with a throttleHold of 0.5 halves the recovery rate.
        slide_ = std::max(0.0f, slide_ - preset.slideRecovery * (1.0f - hold) * dt);
    }

    int powered = 0;
    // Counts the driven wheels so the total drive is split evenly among them.
    for (auto& w : carSpec.wheels) powered += w.powered;
    // Converts brake force to an impulse per sub-step: 8,333 N over a 0.02 s step with 2 sub-steps
    // is 83 N s.
    float subDt = dt / static_cast<float>(m.physics->subSteps());
    // Both bounds are needed: carSpec is public and its wheel list can change before rebuild()
    // runs.
    for (int i = 0; i < m.vehicle->getNumWheels() && i < static_cast<int>(carSpec.wheels.size()); ++i) {
        const WheelSpec& ws = carSpec.wheels[i];
        btWheelInfo& info = m.vehicle->getWheelInfo(i);
        float force = ws.powered && powered > 0 ? drive / static_cast<float>(powered) : 0.0f;
        // An override replaces the engine's share, even on an unpowered wheel, and is cleared once
        // used so that it does not outlive the step.
        if (m.torqueOverride[i] != kNoOverride) force = m.torqueOverride[i] / radius;
        m.torqueOverride[i] = kNoOverride;
        m.torque[i] = force * radius;
        m.vehicle->applyEngineForce(force, i);
        float wheelBrake = brakeForce;
        float grip = carSpec.grip * (ws.steered ? preset.frontGrip : preset.rearGrip);
        // The rear's side grip: the handbrake's slide, or power oversteer (the share of a driven
        // tyre's grip that the drive uses is not there to hold the car sideways; Bullet's own
        // friction circle counts the drive at half), whichever takes more away.
        float loss = 0;
        if (ws.handbrake) {
            if (handbrake > 0)
                wheelBrake = std::max(wheelBrake, handbrake * carSpec.handbrakeTorque / radius);
            // Uses slide_ rather than the lever, so grip returns gradually after release. With a
            // handbrakeGrip of 0.3 and a full slide the loss is 0.7.
            loss = (1.0f - preset.handbrakeGrip) * slide_;
        }
        // (A bike's rider keeps the rear in line: no power oversteer on two wheels.)
        if (force > 0 && info.m_wheelsSuspensionForce > 1 && carSpec.kind == VehicleKind::Car)
            loss = std::max(loss,
                            preset.powerOversteer * clamp01(force / (info.m_wheelsSuspensionForce * grip)));
        // For power oversteer, 1,800 N of drive on a wheel carrying 3,000 N at grip 1.05 uses 1800
        // / 3150 = 0.57 of its grip; a powerOversteer of 0.5 turns that into a loss of 0.29. The
        // load check above avoids dividing by almost nothing on an unloaded wheel.
        info.m_frictionSlip = grip * (1.0f - loss);
        // Bullet reads the brake as the largest rolling impulse of one sub-step.
        m.vehicle->setBrake(wheelBrake * subDt, i);
        m.vehicle->setSteeringValue(ws.steered ? angle : 0.0f, i);
    }
    // Downforce keeps the car planted at speed.
    float v = rb->velocity().length();
    // Grows with the square of the speed in m/s: 50 m/s gives 1.5 * 2500 = 3,750 N. It acts along
    // the car's own down axis, so it presses into a banked road too.
    if (carSpec.downforce > 0 && v > 1) rb->addForce(transform().up() * (-carSpec.downforce * v * v));

    // An upright car on all its wheels is a safe place to come back to.
    checkpointTimer_ += dt;
    // The timer restarts even when the pose is rejected, so the next attempt comes two seconds
    // later. An up.y of 0.9 allows about 26 degrees of tilt.
    if (checkpointTimer_ >= 2.0f) {
        checkpointTimer_ = 0;
        if (isGrounded() && transform().up().y > 0.9f)
            setCheckpoint(transform().position(), transform().rotation());
    }
}

// Before a vehicle exists, and for helicopters, the count comes from the spec.
int VehicleController::wheelCount() const {
    return impl_->vehicle ? impl_->vehicle->getNumWheels() : static_cast<int>(carSpec.wheels.size());
}

// A missing vehicle or an index out of range yields the default state, ungrounded with zero load.
WheelState VehicleController::wheel(int i) const {
    WheelState s;
    auto& v = impl_->vehicle;
    if (!v || i < 0 || i >= v->getNumWheels()) return s;
    const btWheelInfo& info = v->getWheelInfo(i);
    s.position = toVec(info.m_worldTransform.getOrigin());
    // The order matters: spin about the axle first, then steering about the up axis, then the
    // chassis pose.
    s.rotation = transform().rotation() * Quat::euler(0, info.m_steering * kRad2Deg, 0) *
                 Quat::angleAxis(-info.m_rotation * kRad2Deg, Vec3::right());
    s.grounded = info.m_raycastInfo.m_isInContact;
    // Bullet's skid value is 1 at full grip and falls as the tyre slides, so it is inverted here.
    // An airborne wheel reports no slip.
    s.slip = s.grounded ? clamp01(1.0f - info.m_skidInfo) : 0.0f;
    s.motorTorque = i < static_cast<int>(impl_->torque.size()) ? impl_->torque[i] : 0.0f;
    s.load = s.grounded ? info.m_wheelsSuspensionForce : 0.0f;
    if (auto* obj = static_cast<const btCollisionObject*>(info.m_raycastInfo.m_groundObject);
        obj && s.grounded)
        if (Collider* c = PhysicsSystem::Impl::colliderAt(obj, 0)) s.groundMaterial = c->material;
    return s;
}

float VehicleController::wheelMotorTorque(int i) const {
    auto& t = impl_->torque;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : 0.0f;
}

// Applies the torque at once and also stores it, because applyInput() writes the engine force
// afresh and would otherwise overwrite it.
void VehicleController::setWheelMotorTorque(int i, float torque) {
    auto& m = *impl_;
    if (i < 0 || i >= static_cast<int>(m.torqueOverride.size())) return;
    m.torqueOverride[i] = torque;
    m.torque[i] = torque;
    if (m.vehicle) m.vehicle->applyEngineForce(torque / std::max(0.05f, carSpec.wheelRadius), i);
}

// An exact ground match wins. A known ground missing from the list uses smokeColor.
Color VehicleController::tyreSmokeColor(int i) const {
    std::string ground = wheel(i).groundMaterial;
    for (auto& [name, color] : groundSmokeColors)
        if (name == ground) return color;
    // The ray-cast vehicle does not always say what it stands on; the first ground material
    // (the road) is then the best guess, so a chosen road smoke colour still shows.
    if (ground.empty() && !groundSmokeColors.empty()) return groundSmokeColors.front().second;
    return smokeColor;
}

bool VehicleController::isSmoking(int i) const {
    if (smokePreview) return true;
    WheelState w = wheel(i);
    return w.grounded && w.slip > 0.3f && speed() > 5;
}

// Restarting the timer keeps the automatic recording from replacing a checkpoint set by hand for
// the next two seconds.
void VehicleController::setCheckpoint(Vec3 position, Quat rotation) {
    checkpointPos_ = position;
    checkpointRot_ = rotation;
    hasCheckpoint_ = true;
    checkpointTimer_ = 0;
}

// Clears the velocities as well as moving the car, so it does not arrive with its old momentum.
void VehicleController::resetToPreviousCheckpoint() {
    if (!hasCheckpoint_) return;
    if (Rigidbody* rb = body()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    transform().setPositionAndRotation(checkpointPos_, checkpointRot_);
    steer_ = 0;
    // Zero is stored as an override, so the first step after the reset gets no engine drive even
    // with the throttle held.
    for (size_t i = 0; i < impl_->torque.size(); ++i) setWheelMotorTorque(static_cast<int>(i), 0);
    checkpointTimer_ = 0;
}

void VehicleController::onLateUpdate() {
    auto& v = impl_->vehicle;
    if (!v) return;
    // Visuals pair with wheels by index; a shorter list or an empty entry leaves those wheels
    // without one.
    for (int i = 0; i < v->getNumWheels() && i < static_cast<int>(wheelVisuals.size()); ++i) {
        GameObject* visual = wheelVisuals[i].get();
        if (!visual) continue;
        // The step already placed the wheels; asking Bullet again would clear their contacts.
        WheelState s = wheel(i);
        visual->transform().setPositionAndRotation(s.position, s.rotation);
    }
}

}  // namespace eng
