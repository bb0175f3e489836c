/*
 * Keeps a pool of walkers around a focus and runs each walker's state machine. The crowd updates
 * first: it settles the wanted count, rebuilds the shared threat list and spends a small per-frame
 * budget on recycling, waking or building walkers. A walker then reads that list, may change
 * state, steers and tilts its figure; its late update brings the moved transform back to the mesh.
 * An invalid mesh location links the two: a walker without one stops updating until the crowd
 * places it again.
 */
#include "engine/traffic/pedestrians.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/traffic/traffic.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace eng {

namespace {

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
float flatDistance(Vec3 a, Vec3 b) {
    return flat(a - b).length();
}

}  // namespace

// ---------------------------------------------------------------- the crowd

void PedestrianCrowd::onStart() {
    rng_.seed(seed);
}

int PedestrianCrowd::wantedCount() const {
    if (countByQuality.empty()) return 0;
    int level = std::clamp(world().app().qualityLevel, 0, static_cast<int>(countByQuality.size()) - 1);
    return std::max(0, countByQuality[static_cast<size_t>(level)]);
}

int PedestrianCrowd::activeCount() const {
    int n = 0;
    for (const Pedestrian* p : walkers_)
        if (p->gameObject().activeSelf()) ++n;
    return n;
}

PedestrianSystem& PedestrianSystem::of(World& world) {
    if (auto* s = world.system<PedestrianSystem>()) return *s;
    return world.addSystem<PedestrianSystem>();
}

// Tries the build once per crowd: buildTried_ is set before the outcome is known, so a failed
// build is not repeated every frame. A mesh already in navMesh wins, then the World's cached one
// if its key matches.
bool PedestrianCrowd::meshReady() {
    if (navMesh && navMesh->isBuilt()) return true;
    if (buildTried_ || !buildNavMesh) return false;
    buildTried_ = true;
    auto& cache = PedestrianSystem::of(world());
    if (navMeshKey != 0 && cache.key == navMeshKey && cache.mesh && cache.mesh->isBuilt()) {
        navMesh = cache.mesh;
        return true;
    }
    auto mesh = std::make_shared<NavMesh>();
    if (!buildNavMesh(*mesh)) {
        Log::warning("Pedestrians: no pavement navigation mesh, so nobody walks the streets");
        return false;
    }
    navMesh = std::move(mesh);
    cache.key = navMeshKey;
    // Key 0 means unnamed, so such a mesh is not shared, and the one cached earlier is let go.
    cache.mesh = navMeshKey != 0 ? navMesh : nullptr;
    return true;
}

bool PedestrianCrowd::randomPoint(Vec3 center, float minRadius, float maxRadius, Vec3& out, bool nearFirst) {
    if (!navMesh || !navMesh->isBuilt()) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        float angle = rng_.range(0.0f, 2 * kPi);
        // The square root spreads points evenly over the ring's area. For a ring of 18 to 50 the
        // middle draw is 34 m with nearFirst and sqrt((324 + 2500) / 2), about 37.6 m, without.
        float r = nearFirst ? rng_.range(minRadius, maxRadius)
                            : std::sqrt(rng_.range(minRadius * minRadius, maxRadius * maxRadius));
        Vec3 probe = center + Vec3{std::cos(angle) * r, 0, std::sin(angle) * r};
        Vec3 onMesh;
        if (!navMesh->samplePosition(probe, onMesh, 4.0f)) continue;
        float d = flatDistance(onMesh, center);
        // Snapping to the mesh can shift the probe, so the distance is checked again with slack: a
        // ring of 18 to 50 accepts 14.4 to 55 m.
        if (d < minRadius * 0.8f || d > maxRadius * 1.1f) continue;
        out = onMesh;
        return true;
    }
    return false;
}

void PedestrianCrowd::gatherThreats(Vec3 around) {
    threats_.clear();
    // A walker may stand despawnDistance from the focus and must still see cars beyond it, so the
    // ranges add up: 65 + 40 = 105 m with the defaults.
    auto near = [&](Vec3 p) { return flatDistance(p, around) < despawnDistance + threatRange; };
    if (auto* vs = world().system<VehicleSystem>())
        if (VehicleController* car = vs->activePlayerVehicle(); car && near(car->transform().position())) {
            PedestrianThreat t;
            t.position = car->transform().position();
            t.rotation = car->transform().rotation();
            if (Rigidbody* body = car->body()) t.velocity = flat(body->velocity());
            if (auto* box = car->getComponent<BoxCollider>()) t.halfExtents = box->size * 0.5f;
            threats_.push_back(t);
        }
    if (auto* ts = world().system<TrafficSystem>())
        for (const TrafficCar* c : ts->cars()) {
            if (!c->isActiveAndEnabled() || !near(c->transform().position())) continue;
            PedestrianThreat t;
            t.position = c->transform().position();
            t.rotation = c->transform().rotation();
            t.velocity = flat(c->transform().forward()) * (c->speed() / 3.6f);
            t.halfExtents = {c->halfWidth, 0.8f, c->length * 0.5f};
            threats_.push_back(t);
        }
    threats_.insert(threats_.end(), extraThreats.begin(), extraThreats.end());
}

// Keeps the latest point found, so if all tries are in view the walker still appears at the last
// of them. Without a camera to avoid, the first point found is taken.
bool PedestrianCrowd::spawn(Pedestrian& p, Vec3 around, float minRadius, bool outOfView) {
    const Camera* cam = outOfView ? Camera::main(world()) : nullptr;
    Vec3 best{};
    bool found = false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        Vec3 point;
        // The first walkers gather near the player, where the city should look lived in.
        if (!randomPoint(around, minRadius, spawnMax, point, !filled_)) continue;
        best = point;
        found = true;
        if (!cam) break;
        // Appearing behind the camera reads as walking in, not popping up.
        Vec3 to = flat(point - cam->transform().position()).normalized();
        // The dot of two unit vectors is the cosine of their angle: below 0.2 is more than about
        // 78 degrees off the camera's forward direction.
        if (dot(to, flat(cam->transform().forward()).normalized()) < 0.2f) break;
    }
    return found && p.place(best);
}

void PedestrianCrowd::onUpdate() {
    if (followFocus) focus = followFocus();
    int want = wantedCount();
    // With want at 0 the loop below switches the active walkers off. Testing want first keeps
    // meshReady() from building a mesh nobody needs yet.
    if (want > 0 && !meshReady()) want = 0;
    int active = 0;
    for (Pedestrian* p : walkers_)
        if (p->gameObject().activeSelf()) {
            if (active >= want)
                p->gameObject().setActive(false);  // the quality level went down
            else
                ++active;
        }
    GameObject* f = focus.get();
    if (!f || want == 0) return;
    Vec3 around = f->transform().position();
    gatherThreats(around);

    int budget = spawnsPerFrame;
    for (Pedestrian* p : walkers_) {
        if (budget <= 0) break;
        if (!p->gameObject().activeSelf()) continue;
        // An invalid location counts as being too far away, which gives a walker that lost the
        // mesh, or could not be placed, another try.
        if (p->location().valid() && flatDistance(p->transform().position(), around) <= despawnDistance)
            continue;
        --budget;
        if (spawn(*p, around, spawnMin, true)) ++recycled_;
    }
    for (Pedestrian* p : walkers_) {
        if (budget <= 0 || active >= want) break;
        if (p->gameObject().activeSelf()) continue;
        p->gameObject().setActive(true);
        spawn(*p, around, filled_ ? spawnMin : firstSpawnMin, filled_);
        ++active;
        --budget;
    }
    while (static_cast<int>(walkers_.size()) < want && budget > 0 && makeWalker) {
        --budget;
        GameObject* o = makeWalker(world(), static_cast<int>(walkers_.size()));
        if (!o) {
            Log::warning("Pedestrians: a walker could not be built");
            // Dropping the builder stops further attempts, and with them a warning every frame.
            makeWalker = nullptr;
            break;
        }
        o->transform().setParent(&transform(), false);
        auto* p = o->getComponent<Pedestrian>();
        if (!p) p = o->addComponent<Pedestrian>();
        if (!p->animator) p->animator = o->getComponent<Animator>();
        // Must be set before spawn(), because place() reaches the mesh and the random generator
        // through it.
        p->crowd = this;
        walkers_.push_back(p);
        if (blockTraffic) {
            auto& obstacles = TrafficSystem::of(world()).obstacles;
            obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                           [](const Ref<GameObject>& r) { return !r; }),
                            obstacles.end());
            obstacles.push_back(o);
        }
        spawn(*p, around, filled_ ? spawnMin : firstSpawnMin, filled_);
    }
    // From here on new and woken walkers appear at least about spawnMin away and out of view where
    // possible; until then they may start close by and in sight.
    if (static_cast<int>(walkers_.size()) >= want) filled_ = true;
}

// ---------------------------------------------------------------- one walker

NavMesh* Pedestrian::mesh() const {
    PedestrianCrowd* c = crowd.get();
    return c && c->navMesh && c->navMesh->isBuilt() ? c->navMesh.get() : nullptr;
}

// On failure the location is cleared, which halts both update methods until the crowd tries again.
// On success the old path, tilt and progress are wiped, so a walker recycled while lying down
// appears upright.
bool Pedestrian::place(Vec3 point) {
    NavMesh* m = mesh();
    if (!m || !m->locate(point, at_, 3.0f)) {
        at_ = {};
        return false;
    }
    transform().setPosition(at_.position);
    transform().setRotation(Quat::euler(0, crowd->random().range(0.0f, 360.0f), 0));
    path_.clear();
    corner_ = 0;
    tiltAngle_ = 0;
    if (GameObject* fig = figure.get()) {
        fig->transform().setLocalPosition({});
        fig->transform().setLocalRotation(Quat::identity());
    }
    progressAt_ = at_.position;
    progressTime_ = 0;
    enter(State::Walking);
    if (!pickDestination(12, 45)) enter(State::Waiting);
    return true;
}

// Restarts both timers, so entering the current state again would prolong it; react() avoids that
// for Waiting. Walk and Run are left alone for the moving states, where steer() sets them.
void Pedestrian::enter(State s) {
    state_ = s;
    stateTime_ = 0;
    clearTime_ = 0;
    if (Animator* a = animator.get()) {
        a->setBool("Down", s == State::Down);
        if (s == State::Down || s == State::Waiting) {
            a->setBool("Walk", false);
            a->setBool("Run", false);
        }
    }
}

// On failure the path is emptied but destination_ keeps its old value. On success destination_ is
// what lets a walker resume the same trip after Waiting.
bool Pedestrian::planTo(Vec3 target) {
    NavMesh* m = mesh();
    if (!m || !m->calculatePath(transform().position(), target, path_) || path_.corners.size() < 2) {
        path_.clear();
        corner_ = 0;
        return false;
    }
    destination_ = target;
    corner_ = 1;  // the first corner is where it stands
    return true;
}

bool Pedestrian::pickDestination(float minRadius, float maxRadius) {
    PedestrianCrowd* c = crowd.get();
    if (!c) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Vec3 p;
        if (c->randomPoint(transform().position(), minRadius, maxRadius, p) && planTo(p)) return true;
    }
    return false;
}

void Pedestrian::stand() {
    if (Animator* a = animator.get()) {
        a->setBool("Walk", false);
        a->setBool("Run", false);
    }
}

void Pedestrian::steer(Vec3 point, bool run, float dt) {
    Vec3 d = flat(point - transform().position());
    if (d.sqrLength() < 1e-4f) {
        stand();
        return;
    }
    Quat target = Quat::lookRotation(d.normalized());
    float angle = angleBetween(transform().rotation(), target);
    float step = turnSpeed * dt;
    // Slerp takes the share of the angle this frame may cover: at 400 degrees per second and dt
    // 0.02 the step is 8, so 40 degrees off gives 0.2. An angle of 0 never reaches the division.
    transform().setRotation(angle <= step ? target
                                          : Quat::slerp(transform().rotation(), target, step / angle));
    // A sharp turn is made standing, so the stride never carries it round in a loop.
    bool facing = angle < 75;
    if (Animator* a = animator.get()) {
        a->setBool("Walk", facing && !run);
        a->setBool("Run", facing && run);
    }
}

void Pedestrian::follow(float dt, bool run) {
    if (corner_ >= path_.corners.size()) {
        stand();
        return;
    }
    Vec3 pos = transform().position();
    float arrive = run ? 0.9f : 0.5f;
    // Several close corners can be passed in one frame. Passing the last leaves corner_ equal to
    // the size, which onUpdate() reads as arrived.
    while (flatDistance(pos, path_.corners[corner_]) < arrive)
        if (++corner_ >= path_.corners.size()) {
            stand();
            return;
        }
    steer(path_.corners[corner_], run, dt);
}

// Finds when the car, holding its velocity, comes nearest to `at`, and compares the distance then
// with half its width plus dangerRadius. A car at 10 m/s, 15 m short of a walker 2 m to the side:
// along is 150, tc is 1.5 s, and 2 m is under 1.0 + 1.4, so it is a danger. From 30 m, tc is cut
// from 3 to 2.2 s, the car is still 8 m short and the result is false.
bool Pedestrian::inDanger(Vec3 at, const PedestrianThreat& t, float& when) const {
    Vec3 rel = flat(at - t.position), v = flat(t.velocity);
    float speed2 = v.sqrLength();
    if (speed2 < 1.0f) return false;  // standing or creeping
    float along = dot(rel, v);
    if (along <= 0) return false;  // it is moving away
    float tc = std::min(along / speed2, lookAheadTime);
    when = tc;
    return (rel - v * tc).length() < t.halfExtents.x + dangerRadius;
}

void Pedestrian::knockDown(Vec3 carVelocity) {
    ++hits_;
    Vec3 dir = flat(carVelocity).normalized();
    if (dir.sqrLength() < 0.5f) dir = -transform().forward();
    // Facing the car, so the fall (root motion backwards) carries it the car's way.
    transform().setRotation(Quat::lookRotation(-dir));
    fleeFrom_ = transform().position() - dir * 4.0f;
    path_.clear();
    corner_ = 0;
    enter(State::Down);
    if (PedestrianCrowd* c = crowd.get(); c && c->onKnockedDown) c->onKnockedDown(*this);
}

void Pedestrian::react() {
    PedestrianCrowd* c = crowd.get();
    if (!c || state_ == State::Down) return;
    const float dt = world().time().deltaTime();
    const Vec3 pos = transform().position();
    const bool moving = state_ == State::Walking || state_ == State::Fleeing;
    const Vec3 ahead = pos + flat(transform().forward()) * 1.8f;
    const PedestrianThreat* danger = nullptr;
    float dangerWhen = 1e9f;
    bool blocked = false;
    for (const PedestrianThreat& t : c->threats()) {
        Vec3 rel = pos - t.position;
        if (std::fabs(rel.y) > 2.5f) continue;  // on a bridge, or a helicopter overhead
        rel.y = 0;
        if (rel.sqrLength() > 900) continue;
        // In the car's own axes the footprint test is a plain box check however the car is turned,
        // here widened by 0.3 m per side.
        Vec3 local = t.rotation.inverse() * rel;
        if (flat(t.velocity).length() > hitSpeed && std::fabs(local.x) < t.halfExtents.x + 0.3f &&
            std::fabs(local.z) < t.halfExtents.z + 0.3f) {
            knockDown(t.velocity);
            return;
        }
        float when = 0;
        if (inDanger(pos, t, when)) {
            if (when < dangerWhen) danger = &t, dangerWhen = when;
        } else if (moving && inDanger(ahead, t, when)) {
            blocked = true;  // a car passes just in front
        }
    }
    clearTime_ = danger || blocked ? 0 : clearTime_ + dt;
    // Leaving out SteppingAside keeps the chosen point and its timer; otherwise each threatened
    // frame would restart the state.
    if (danger && state_ != State::SteppingAside) {
        // Out of the car's line, on the side it already stands.
        Vec3 v = flat(danger->velocity).normalized();
        Vec3 rel = flat(pos - danger->position);
        // Taking away the part of rel along the car's motion leaves the offset from its line.
        // Within 0.2 m of that line neither side is clear, so a perpendicular is used.
        Vec3 side = rel - v * dot(rel, v);
        if (side.sqrLength() < 0.04f) side = cross(Vec3::up(), v);
        side = side.normalized();
        NavMesh* m = mesh();
        NavMeshLocation probe = at_;
        // The probe is a copy, so this trial slide does not move the walker. The mesh edge may cut
        // the 3 m short, and 1.2 m or less is refused.
        if (m && m->moveAlongSurface(probe, pos + side * 3.0f) && flatDistance(probe.position, pos) > 1.2f) {
            asidePoint_ = probe.position;
            enter(State::SteppingAside);
        } else if (state_ != State::Waiting) {
            enter(State::Waiting);  // no room on the pavement: it stops and lets the car by
        }
    } else if (!danger && blocked && state_ == State::Walking) {
        enter(State::Waiting);
    }
}

void Pedestrian::tilt(float dt) {
    float target = state_ == State::Down ? -85.0f : 0.0f;
    float rate = state_ == State::Down ? 340.0f : 160.0f;
    if (tiltAngle_ == target) return;
    // Clamping lands exactly on the target, which the equality test above relies on. The fall
    // takes 85 / 340 = 0.25 s, the rise about 0.53 s.
    tiltAngle_ = tiltAngle_ < target ? std::min(target, tiltAngle_ + rate * dt)
                                     : std::max(target, tiltAngle_ - rate * dt);
    if (GameObject* fig = figure.get()) {
        // Lying, the body rests on its back rather than half in the ground.
        fig->transform().setLocalRotation(Quat::angleAxis(tiltAngle_, Vec3::right()));
        fig->transform().setLocalPosition({0, liftWhenDown * tiltAngle_ / -85.0f, 0});
    }
}

void Pedestrian::onUpdate() {
    const float dt = world().time().deltaTime();
    if (dt <= 0 || !at_.valid() || !mesh()) return;
    stateTime_ += dt;
    react();
    const Vec3 pos = transform().position();
    switch (state_) {
        case State::Walking:
            if (corner_ >= path_.corners.size()) {
                stand();
                if (!pickDestination(12, 45)) enter(State::Waiting);
                break;
            }
            follow(dt, false);
            progressTime_ += dt;
            if (progressTime_ > 4) {
                // Walking but getting nowhere (a corner it keeps missing): somewhere else.
                if (flatDistance(progressAt_, pos) < 0.5f) pickDestination(12, 45);
                progressAt_ = pos;
                progressTime_ = 0;
            }
            break;
        case State::Waiting:
            stand();
            if (clearTime_ > 0.6f || stateTime_ > maxWait) {
                enter(State::Walking);
                if (!planTo(destination_)) pickDestination(12, 45);
            }
            break;
        case State::SteppingAside:
            if (flatDistance(pos, asidePoint_) < 0.35f || stateTime_ > asideTime)
                enter(State::Waiting);
            else
                steer(asidePoint_, true, dt);
            break;
        case State::Down:
            if (stateTime_ > downTime) {
                // Up again, and away from where the car came from.
                enter(State::Fleeing);
                Vec3 away = flat(pos - fleeFrom_).normalized();
                Vec3 best{};
                // Scores are cosines from -1 to 1, so -2 survives only when no point was found.
                // Then, or when no path leads there, Walking starts with an empty path and picks a
                // destination next frame.
                float bestScore = -2;
                for (int k = 0; k < 6; ++k) {
                    Vec3 p;
                    if (!crowd->randomPoint(pos, 15, 35, p)) continue;
                    float score = dot(flat(p - pos).normalized(), away);
                    if (score > bestScore) best = p, bestScore = score;
                }
                if (bestScore < -1 || !planTo(best)) enter(State::Walking);
            }
            break;
        case State::Fleeing:
            if (corner_ >= path_.corners.size() || stateTime_ > fleeTime)
                enter(State::Walking);
            else
                follow(dt, true);
            break;
    }
    tilt(dt);
}

// Turns whatever moved the transform this frame into a slide along the mesh from the last
// location, then writes the result back, height included. If the mesh cannot follow, the location
// is cleared and the crowd places the walker anew.
void Pedestrian::onLateUpdate() {
    NavMesh* m = mesh();
    if (!m || !at_.valid()) return;
    Vec3 p = transform().position();
    // Squared, so a shift of more than 5 m counts as a jump.
    if (flat(p - at_.position).sqrLength() > 25.0f) {
        // Moved far by something else (a teleport): find the mesh there.
        if (!m->locate(p, at_, 3.0f)) {
            at_ = {};
            return;
        }
    } else if (!m->moveAlongSurface(at_, p)) {
        at_ = {};
        return;
    }
    transform().setPosition(at_.position);
}

}  // namespace eng
