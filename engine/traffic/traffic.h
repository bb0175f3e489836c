#pragma once
// City traffic: cars on kinematic bodies following the lanes of a waypoint graph, keeping
// their distance to whatever is ahead (other traffic, the player's car, listed obstacles)
// and waiting at stop lines that are closed. Each car has a solid box and a trigger
// volume, so game code sees them in contacts like any car.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system.h"

namespace eng {

struct TrafficWaypoint {
    Vec3 position;
    std::vector<int> next;  // lanes leaving this point
    float speedLimit = 50;  // km/h on the lanes leaving it
    bool stop = false;      // a closed stop line: cars wait before it
};

struct TrafficGraph {
    std::vector<TrafficWaypoint> waypoints;
    int add(Vec3 position, float speedLimit = 50);
    void connect(int from, int to);
    // A closed loop through the given points (a block of streets).
    std::vector<int> addLoop(const std::vector<Vec3>& points, float speedLimit = 50);
    bool valid(int i) const { return i >= 0 && i < static_cast<int>(waypoints.size()); }
    // {"waypoints": [{"position": [x, y, z], "next": [1], "speedLimit": 50, "stop": false}, ...]};
    // bad entries are skipped with a log line, links to missing points dropped.
    static TrafficGraph fromJson(const nlohmann::json& j);
};

class TrafficCar;
class Rigidbody;

class TrafficSystem : public WorldSystem {
  public:
    static TrafficSystem& of(World& world);
    TrafficGraph graph;
    // Extra objects traffic keeps its distance to (the active player car is always one).
    std::vector<Ref<GameObject>> obstacles;
    const std::vector<TrafficCar*>& cars() const { return cars_; }
    void setStop(int waypoint, bool closed);

    // A traffic car on the lane leaving `waypoint`, with its body, box and trigger volume.
    TrafficCar* spawn(World& world, int waypoint, uint32_t seed = 1, Vec3 size = {1.8f, 1.5f, 4.2f});

  private:
    friend class TrafficCar;
    std::vector<TrafficCar*> cars_;
};

class TrafficCar : public Component {
  public:
    float maxSpeed = 50;     // km/h, also capped by each lane's limit
    float acceleration = 3;  // m/s^2
    float deceleration = 7;  // m/s^2, comfortable braking
    float minGap = 3;        // m kept to the car ahead, bumper to bumper
    float lookAhead = 40;    // m
    float length = 4.2f;
    float halfWidth = 0.9f;
    uint32_t seed = 1;  // picks the turns at junctions

    void placeOnLane(int fromWaypoint, int toWaypoint, float along = 0);
    float speed() const { return speed_ * 3.6f; }  // km/h
    int fromWaypoint() const { return from_; }
    int toWaypoint() const { return to_; }
    Rigidbody* body() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

  private:
    float gapAhead(const TrafficSystem& sys, Vec3 pos, Vec3 dir) const;
    int pickNext(const TrafficGraph& g, int at);
    int from_ = -1, to_ = -1;
    float along_ = 0;  // m along the current lane
    float speed_ = 0;  // m/s
    uint32_t rng_ = 0;
};

}  // namespace eng
