/*
 * Steers the player's car towards a point ahead on the route and sets its speed by the coming
 * corner. Each update advances next_, which never goes back, and then replaces the car's whole
 * input. Distances and angles ignore height.
 */
#include "game/gameplay/RouteAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/GameManager.h"

namespace {
eng::Vec3 flat(eng::Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

void RouteAutopilot::onUpdate() {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->onFoot() || !gm->CurrentPlayer->activeInHierarchy()) return;
    if (auto* car = gm->CurrentPlayer->getComponent<eng::VehicleController>()) drive(*car);
}

void RouteAutopilot::drive(eng::VehicleController& car) {
    if (route.size() < 2) return;
    eng::Vec3 pos = car.transform().position();
    while (next_ + 1 < route.size() && flat(route[next_] - pos).length() < 6.0f) ++next_;
    eng::Vec3 fwd = flat(car.transform().forward()).normalized();
    eng::Vec3 to = flat(lookAhead(pos) - pos).normalized();
    float angle = std::atan2(cross(fwd, to).y, dot(fwd, to)) * eng::kRad2Deg;  // + : to the right
    // Converts km/h to m/s, the unit of the speeds below.
    float speed = car.forwardSpeed() / 3.6f;
    bool corner = next_ + 1 < route.size() && turnAt(next_) > 30;
    float want = corner && flat(route[next_] - pos).length() < 30 ? cornerSpeed : cruiseSpeed;
    if (std::fabs(angle) > 35) want = std::min(want, 6.0f);
    eng::VehicleInput in;
    // Full lock from 25 degrees; 10 degrees gives 0.4.
    in.steering = eng::clampf(angle / 25.0f, -1, 1);
    // For a wanted speed of 10: full throttle below 8, half up to 10, coasting up to 11.5, and at
    // 12.5 the brake is 0.5. The coasting band keeps throttle and brake from alternating.
    if (speed < want)
        in.throttle = speed < want - 2 ? 1.0f : 0.5f;
    else if (speed > want + 1.5f)
        in.brake = eng::clampf((speed - want) / 5.0f, 0.2f, 1.0f);
    // While it drives, the player's on-screen controls leave the car's input to it.
    car.externalController = true;
    car.input = in;
}

float RouteAutopilot::turnAt(size_t i) const {
    if (i == 0 || i + 1 >= route.size()) return 0;
    eng::Vec3 a = flat(route[i] - route[i - 1]).normalized(), b = flat(route[i + 1] - route[i]).normalized();
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return std::acos(eng::clampf(dot(a, b), -1, 1)) * eng::kRad2Deg;
}

// The point `lookAheadMeters` further along the route than the car's place on its segment.
eng::Vec3 RouteAutopilot::lookAhead(eng::Vec3 pos) const {
    size_t i = next_ == 0 ? 0 : next_ - 1;
    eng::Vec3 a = route[i], b = route[std::min(i + 1, route.size() - 1)];
    eng::Vec3 ab = flat(b - a);
    float len = ab.length();
    // A segment of no length counts as finished, which avoids dividing by zero.
    float t = len > 0 ? eng::clampf(dot(flat(pos - a), ab) / (len * len), 0, 1) : 1;
    eng::Vec3 p = a + ab * t;
    float left = lookAheadMeters;
    // With 12 metres to look ahead, 5 left on this segment and 20 on the next, the point lies 7
    // metres into the next. If the route runs out, its last point is used.
    for (size_t j = i + 1; j < route.size(); ++j) {
        float d = flat(route[j] - p).length();
        if (d >= left) return p + flat(route[j] - p).normalized() * left;
        left -= d;
        p = route[j];
    }
    return route.back();
}
