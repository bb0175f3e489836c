/*
 * Builds a vehicle description by laying JSON values over a base spec, and derives a standard
 * wheel layout from the chassis and wheel sizes. A key that is absent or of the wrong type
 * generally leaves the base value alone. Loading does not call defaultWheels, so changing the kind
 * or the sizes leaves the wheel list as it was unless the JSON has its own "wheels".
 */
#include "engine/vehicle/car_spec.h"

#include <nlohmann/json.hpp>

namespace eng {

// Replaces the whole wheel list, so kind, chassis and wheel sizes must be set first.
void CarSpec::defaultWheels() {
    if (kind == VehicleKind::Helicopter) {
        wheels.clear();
        return;
    }
    if (kind == VehicleKind::Bike) {
        float z = chassisSize.z * 0.5f - wheelRadius;
        float y = chassisCenter.y - chassisSize.y * 0.5f + 0.1f;
        wheels = {{{0, y, z}, true, false, false}, {{0, y, -z}, false, true, true}};
        return;
    }
    // Pulls the wheels in by half their width so their outer faces line up with the chassis sides:
    // 2 wide with 0.3 wheels gives x = 0.85.
    float x = chassisSize.x * 0.5f - wheelWidth * 0.5f;
    float z = chassisSize.z * 0.5f - wheelRadius * 1.3f;
    // 0.1 above the bottom of the chassis box; only the height follows chassisCenter, x and z are
    // taken about the origin.
    float y = chassisCenter.y - chassisSize.y * 0.5f + 0.1f;
    wheels = {{{-x, y, z}, true, false, false},
              {{x, y, z}, true, false, false},
              {{-x, y, -z}, false, true, true},
              {{x, y, -z}, false, true, true}};
}

namespace {

void read(const nlohmann::json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}

void read(const nlohmann::json& j, const char* key, Vec3& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 3) return;
    // All three elements are checked before the write, so a bad one leaves the old vector whole.
    for (auto& e : *it)
        if (!e.is_number()) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

CarSpec CarSpec::fromJson(const nlohmann::json& j) {
    return fromJson(j, CarSpec{});
}

// The base is taken by value, so the caller's spec stays unchanged; JSON that is not an object
// returns it as it came.
CarSpec CarSpec::fromJson(const nlohmann::json& j, CarSpec s) {
    if (!j.is_object()) return s;
    read(j, "mass", s.mass);
    read(j, "chassisSize", s.chassisSize);
    read(j, "chassisCenter", s.chassisCenter);
    read(j, "centerOfMass", s.centerOfMass);
    read(j, "engineTorque", s.engineTorque);
    read(j, "brakeTorque", s.brakeTorque);
    read(j, "handbrakeTorque", s.handbrakeTorque);
    read(j, "topSpeed", s.topSpeed);
    read(j, "reverseSpeed", s.reverseSpeed);
    // Only whole numbers count: 5.0 is ignored, while 0 or -2 becomes 1.
    if (auto it = j.find("gears"); it != j.end() && it->is_number_integer())
        s.gears = std::max(1, it->get<int>());
    read(j, "wheelRadius", s.wheelRadius);
    read(j, "wheelWidth", s.wheelWidth);
    read(j, "suspensionRestLength", s.suspensionRestLength);
    read(j, "suspensionStiffness", s.suspensionStiffness);
    read(j, "suspensionCompression", s.suspensionCompression);
    read(j, "suspensionDamping", s.suspensionDamping);
    read(j, "maxSuspensionTravel", s.maxSuspensionTravel);
    read(j, "grip", s.grip);
    read(j, "rollInfluence", s.rollInfluence);
    read(j, "maxSteerAngle", s.maxSteerAngle);
    read(j, "steerSpeed", s.steerSpeed);
    read(j, "downforce", s.downforce);
    read(j, "fuelCapacity", s.fuelCapacity);
    read(j, "fuelPerSecond", s.fuelPerSecond);
    if (auto it = j.find("kind"); it != j.end() && it->is_string()) {
        std::string k = it->get<std::string>();
        // Any other string selects Car, even over a Bike base; without the key the base's kind
        // stays.
        s.kind = k == "bike"         ? VehicleKind::Bike
                 : k == "helicopter" ? VehicleKind::Helicopter
                                     : VehicleKind::Car;
    }
    read(j, "leanMax", s.leanMax);
    read(j, "fallAngle", s.fallAngle);
    read(j, "balanceSpeed", s.balanceSpeed);
    read(j, "climbRate", s.climbRate);
    read(j, "maxPitch", s.maxPitch);
    read(j, "maxRoll", s.maxRoll);
    read(j, "yawRate", s.yawRate);
    if (auto it = j.find("wheels"); it != j.end() && it->is_array()) {
        // The array replaces the base's wheels rather than adding to them, so an empty one leaves
        // none.
        s.wheels.clear();
        for (auto& w : *it) {
            if (!w.is_object()) continue;
            WheelSpec ws;
            read(w, "position", ws.position);
            ws.steered = w.value("steered", false);
            ws.powered = w.value("powered", false);
            ws.handbrake = w.value("handbrake", false);
            s.wheels.push_back(ws);
        }
    }
    return s;
}

}  // namespace eng
