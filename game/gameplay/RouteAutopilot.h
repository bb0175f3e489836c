#pragma once
// A simple driver that follows a street route with the player's car: it steers at a point a
// little ahead on the route and slows down before corners. The level bots use it, and the
// desktop build can turn it on for a demonstration run ("--set gameplay.autopilot=1").
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vecmath.h"

namespace eng {
class VehicleController;
}

class RouteAutopilot : public eng::Component {
  public:
    std::vector<eng::Vec3> route;
    float cruiseSpeed = 15;  // m/s on straights
    float cornerSpeed = 7;   // m/s into a corner
    float lookAheadMeters = 9;

    // One frame's input for the car (the component does this itself every frame).
    void drive(eng::VehicleController& car);
    bool finished() const { return next_ + 1 >= route.size(); }

  protected:
    void onUpdate() override;

  private:
    float turnAt(size_t i) const;
    eng::Vec3 lookAhead(eng::Vec3 pos) const;
    size_t next_ = 1;
};
