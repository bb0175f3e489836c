/*
 * Moves cars along a directed graph of waypoints. A car's place is a lane (from_, to_) and a
 * distance along it; each fixed step works out a permitted speed from the limits, the free gap
 * ahead and a closed stop line, advances that distance and writes the transform from it. Cars
 * share the TrafficSystem's graph and its list of enabled cars, which is how they see one another.
 * A waypoint needs an outgoing lane before spawn can use it.
 */
#include "engine/traffic/traffic.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/vehicle/vehicle_controller.h"

namespace eng {

// ---------------------------------------------------------------- graph

int TrafficGraph::add(Vec3 position, float speedLimit) {
    TrafficWaypoint w;
    w.position = position;
    w.speedLimit = speedLimit;
    waypoints.push_back(w);
    return static_cast<int>(waypoints.size()) - 1;
}

// Lanes are one-way. A repeated link is dropped because it would make pickNext favour that lane.
void TrafficGraph::connect(int from, int to) {
    if (!valid(from) || !valid(to) || from == to) return;
    auto& n = waypoints[from].next;
    if (std::find(n.begin(), n.end(), to) == n.end()) n.push_back(to);
}

// The modulo joins the last point to the first. Two points give a lane each way, and a single
// point stays without a lane because connect refuses a link to itself.
std::vector<int> TrafficGraph::addLoop(const std::vector<Vec3>& points, float speedLimit) {
    std::vector<int> ids;
    for (Vec3 p : points) ids.push_back(add(p, speedLimit));
    for (size_t i = 0; i < ids.size(); ++i) connect(ids[i], ids[(i + 1) % ids.size()]);
    return ids;
}

TrafficGraph TrafficGraph::fromJson(const nlohmann::json& j) {
    TrafficGraph g;
    auto list = j.is_object() ? j.find("waypoints") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        Log::warning("Traffic lanes: no waypoint list");
        return g;
    }
    std::vector<std::vector<int>> links;
    std::vector<int> idOf;  // file index -> waypoint, -1 for a skipped entry
    for (auto& w : *list) {
        // Links count file entries, so a skipped one still takes an index. With entry 1 bad out of
        // three, idOf ends as {0, -1, 1} and a link to 2 reaches waypoint 1.
        idOf.push_back(-1);
        auto pos = w.is_object() ? w.find("position") : w.end();
        if (!w.is_object() || pos == w.end() || !pos->is_array() || pos->size() != 3 ||
            !(*pos)[0].is_number() || !(*pos)[1].is_number() || !(*pos)[2].is_number()) {
            Log::warning("Traffic lanes: skipped a waypoint without a position");
            continue;
        }
        int id = g.add({(*pos)[0].get<float>(), (*pos)[1].get<float>(), (*pos)[2].get<float>()},
                       w.value("speedLimit", 50.0f));
        g.waypoints[id].stop = w.value("stop", false);
        idOf.back() = id;
        std::vector<int> next;
        if (auto n = w.find("next"); n != w.end() && n->is_array())
            for (auto& e : *n)
                if (e.is_number_integer()) next.push_back(e.get<int>());
        links.push_back(next);
    }
    // Links wait until the whole list is read because they may point forward. links has one entry
    // per accepted waypoint, so i is already a waypoint id and only the target goes through idOf.
    for (size_t i = 0; i < links.size(); ++i)
        for (int to : links[i])
            if (to >= 0 && to < static_cast<int>(idOf.size()) && idOf[to] >= 0)
                g.connect(static_cast<int>(i), idOf[to]);
    return g;
}

// ---------------------------------------------------------------- system

TrafficSystem& TrafficSystem::of(World& world) {
    if (auto* s = world.system<TrafficSystem>()) return *s;
    return world.addSystem<TrafficSystem>();
}

void TrafficSystem::setStop(int waypoint, bool closed) {
    if (graph.valid(waypoint)) graph.waypoints[waypoint].stop = closed;
}

TrafficCar* TrafficSystem::spawn(World& world, int waypoint, uint32_t seed, Vec3 size) {
    if (!graph.valid(waypoint) || graph.waypoints[waypoint].next.empty()) {
        Log::warning("Traffic: no lane leaves waypoint " + std::to_string(waypoint));
        return nullptr;
    }
    TrafficCar* car = nullptr;
    world.build([&] {
        GameObject* o = world.createObject("TrafficCar");
        o->tag = "Traffic";
        auto* rb = o->addComponent<Rigidbody>();
        rb->setKinematic(true);
        rb->setMass(1200);
        auto* box = o->addComponent<BoxCollider>();
        box->size = size;
        box->center = {0, size.y * 0.5f, 0};
        GameObject* sensor = world.createObject("TrafficSensor", o);
        sensor->tag = o->tag;
        auto* trigger = sensor->addComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = size + Vec3{0.4f, 0.2f, 0.6f};
        trigger->center = {0, size.y * 0.5f, 0};
        car = o->addComponent<TrafficCar>();
        // onEnable seeds the generator from this, so a later change has no effect until the car is
        // enabled again.
        car->seed = seed;
        car->length = size.z;
        car->halfWidth = size.x * 0.5f;
    });
    car->placeOnLane(waypoint, graph.waypoints[waypoint].next.front());
    return car;
}

// ---------------------------------------------------------------- cars

Rigidbody* TrafficCar::body() const {
    return getComponent<Rigidbody>();
}

void TrafficCar::onEnable() {
    auto& sys = TrafficSystem::of(world());
    sys.cars_.push_back(this);
    rng_ = seed * 2654435761u + 1;
}

// cars_ holds plain pointers, so a car must leave the list here; gapAhead in other cars would
// otherwise keep reading it.
void TrafficCar::onDisable() {
    auto& v = TrafficSystem::of(world()).cars_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// along is not clamped: a value past the lane's end is carried into the following lanes by the
// next fixed step. The car's speed is kept.
void TrafficCar::placeOnLane(int from, int to, float along) {
    const TrafficGraph& g = TrafficSystem::of(world()).graph;
    if (!g.valid(from) || !g.valid(to)) return;
    from_ = from;
    to_ = to;
    along_ = along;
    Vec3 a = g.waypoints[from].position, b = g.waypoints[to].position;
    Vec3 dir = (b - a).normalized();
    transform().setPosition(a + dir * along);
    if (dir.sqrLength() > 0) transform().setRotation(Quat::lookRotation(dir));
}

// Returns -1 at a dead end, without advancing the generator. The index uses the upper bits because
// the low bits of such a multiply-and-add generator repeat in short cycles.
int TrafficCar::pickNext(const TrafficGraph& g, int at) {
    const auto& next = g.waypoints[at].next;
    if (next.empty()) return -1;
    rng_ = rng_ * 1664525u + 1013904223u;
    return next[(rng_ >> 16) % next.size()];
}

// Free road ahead in metres: the nearest car or obstacle in this lane, bumper to bumper.
float TrafficCar::gapAhead(const TrafficSystem& sys, Vec3 pos, Vec3 dir) const {
    float best = lookAhead;
    auto consider = [&](Vec3 other, float otherHalfLength, float otherHalfWidth) {
        Vec3 d = other - pos;
        d.y = 0;
        float ahead = dot(d, dir);
        if (ahead <= 0 || ahead > lookAhead + otherHalfLength) return;
        float side = std::fabs(d.x * dir.z - d.z * dir.x);
        if (side > halfWidth + otherHalfWidth + 0.3f) return;
        // Positions are taken as centres, so both half lengths come off: two 4.2 m cars 10 m apart
        // leave 5.8 m. Overlapping cars give a negative gap.
        best = std::min(best, ahead - length * 0.5f - otherHalfLength);
    };
    for (const TrafficCar* c : sys.cars())
        if (c != this) consider(c->transform().position(), c->length * 0.5f, c->halfWidth);
    for (auto& r : sys.obstacles)
        if (GameObject* o = r.get(); o && o->activeInHierarchy())
            consider(o->transform().position(), 2.0f, 1.0f);
    if (auto* vs = world().system<VehicleSystem>())
        if (VehicleController* p = vs->activePlayerVehicle()) consider(p->transform().position(), 2.1f, 0.9f);
    return best;
}

void TrafficCar::onFixedUpdate() {
    auto& sys = TrafficSystem::of(world());
    const TrafficGraph& g = sys.graph;
    if (!g.valid(from_) || !g.valid(to_)) return;
    float dt = world().time().fixedDeltaTime();
    Vec3 a = g.waypoints[from_].position, b = g.waypoints[to_].position;
    float laneLength = distance(a, b);
    Vec3 dir = laneLength > 1e-4f ? (b - a) / laneLength : transform().forward();
    // The position comes from the lane, not from the transform, so moving the object by other
    // means is undone in this step.
    Vec3 pos = a + dir * along_;

    // The speed this car may have now: the lane's limit, then what lets it stop in time
    // behind the car ahead or before a closed stop line.
    float wanted = std::min(maxSpeed, g.waypoints[from_].speedLimit) / 3.6f;
    float gap = gapAhead(sys, pos, dir) - minGap;
    // Half the length comes off so that the front, not the centre, stops 1 m short of the line.
    if (g.waypoints[to_].stop) gap = std::min(gap, laneLength - along_ - length * 0.5f - 1.0f);
    // The speed from which braking at deceleration uses up exactly the gap, v = sqrt(2ad): with 7
    // m/s^2 and 3.5 m left it is 7 m/s.
    wanted = std::min(wanted, std::sqrt(2.0f * deceleration * std::max(0.0f, gap)));
    if (gap <= 0) wanted = 0;
    if (speed_ < wanted)
        speed_ = std::min(wanted, speed_ + acceleration * dt);
    else
        speed_ = std::max(wanted, speed_ - 2.0f * deceleration * dt);

    along_ += speed_ * dt;
    // The overshoot carries over: 50.2 m on a 50 m lane continues at 0.2 m on the next. It is a
    // loop because one step can cross more than one short lane.
    while (along_ >= laneLength) {
        int next = pickNext(g, to_);
        if (next < 0) {
            along_ = laneLength;
            speed_ = 0;
            break;
        }
        along_ -= laneLength;
        from_ = to_;
        to_ = next;
        a = b;
        b = g.waypoints[to_].position;
        laneLength = distance(a, b);
        dir = laneLength > 1e-4f ? (b - a) / laneLength : dir;
    }
    transform().setPosition(a + dir * along_);
    // Turn smoothly into the new lane rather than snapping at the corner.
    Quat target = Quat::lookRotation(dir);
    float angle = angleBetween(transform().rotation(), target);
    // At least 90 degrees per second, and more above 4.5 m/s, so that fast cars finish the turn
    // sooner. The division below runs only when angle exceeds step, so it never divides by zero.
    float step = std::max(90.0f, speed_ * 20.0f) * dt;
    transform().setRotation(angle <= step ? target
                                          : Quat::slerp(transform().rotation(), target, step / angle));
}

}  // namespace eng
