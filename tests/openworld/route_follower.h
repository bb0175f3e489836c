/*
 * Turns a fixed list of street points into a moving aim point and a speed for the bot. Each
 * steer() call first advances past points already reached, then projects the car onto the current
 * leg and aims 9 m further along the route. Heights are ignored when measuring. The route needs at
 * least two points, because progress starts at the second.
 */
#pragma once
// Picks the point to aim at and the speed to hold along a street route, for bots that drive
// through the on-screen controls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/vecmath.h"
#include "scenes/driving/OnScreenDriver.h"

namespace openworld_test {

class RouteFollower {
  public:
    explicit RouteFollower(std::vector<eng::Vec3> r) : route_(std::move(r)) {}
    void steer(scenes::driving::OnScreenDriver& bot, const eng::Transform& car) {
        eng::Vec3 pos = car.position();
        while (next_ + 1 < route_.size() && flat(route_[next_] - pos).length() < 6.0f) ++next_;
        eng::Vec3 target = lookAhead(pos, 9.0f);
        float cornerIn = flat(route_[next_] - pos).length();
        bool corner = next_ + 1 < route_.size() && turnAt(next_) > 30;
        // A turn of more than 30 degrees is taken at 7 m/s from 30 m before it; at 40 m the car
        // still holds 15.
        float want = corner && cornerIn < 30 ? 7.0f : 15.0f;  // m/s
        eng::Vec3 fwd = flat(car.forward()), to = flat(target - pos);
        float angle = std::atan2(cross(fwd, to).y, dot(fwd, to)) * eng::kRad2Deg;
        if (std::fabs(angle) > 35) want = std::min(want, 6.0f);
        bot.cruiseSpeed = want * 3.6f;
        bot.driveTo(target);
    }

  private:
    static eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0, v.z}; }
    float turnAt(size_t i) const {
        if (i == 0 || i + 1 >= route_.size()) return 0;
        eng::Vec3 a = flat(route_[i] - route_[i - 1]).normalized(),
                  b = flat(route_[i + 1] - route_[i]).normalized();
        return std::acos(eng::clampf(dot(a, b), -1, 1)) * eng::kRad2Deg;
    }
    eng::Vec3 lookAhead(eng::Vec3 pos, float ahead) const {
        size_t i = next_ == 0 ? 0 : next_ - 1;
        eng::Vec3 a = route_[i], b = route_[std::min(i + 1, route_.size() - 1)];
        eng::Vec3 ab = flat(b - a);
        float len = ab.length();
        // A leg of zero length counts as finished, which avoids dividing by zero.
        float t = len > 0 ? eng::clampf(dot(flat(pos - a), ab) / (len * len), 0, 1) : 1;
        eng::Vec3 p = a + ab * t;
        for (size_t j = i + 1; j < route_.size(); ++j) {
            float d = flat(route_[j] - p).length();
            // With 4 m left to the corner, the remaining 5 m are laid along the next leg.
            if (d >= ahead) return p + flat(route_[j] - p).normalized() * ahead;
            ahead -= d;
            p = route_[j];
        }
        return route_.back();
    }
    std::vector<eng::Vec3> route_;
    size_t next_ = 1;
};

}  // namespace openworld_test
