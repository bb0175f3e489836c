#pragma once
// A car described by data (assets/ JSON): chassis, engine, wheels and suspension.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {

struct WheelSpec {
    Vec3 position;  // suspension mount in the car's local frame
    bool steered = false;
    bool powered = false;
    bool handbrake = false;  // the rear wheels
};

// Cars roll on four wheels; bikes balance on two; helicopters fly on their rotor.
enum class VehicleKind { Car, Bike, Helicopter };

struct CarSpec {
    VehicleKind kind = VehicleKind::Car;
    float mass = 1200;                   // kg
    Vec3 chassisSize{1.8f, 0.7f, 4.2f};  // box collider
    Vec3 chassisCenter{0, 0.75f, 0};
    Vec3 centerOfMass{0, 0.35f, 0};  // low, for stability
    float engineTorque = 1600;       // N m at the wheels in first gear
    float brakeTorque = 3000;        // N m per wheel
    float handbrakeTorque = 2500;
    float topSpeed = 180;     // km/h
    float reverseSpeed = 30;  // km/h
    int gears = 6;
    float wheelRadius = 0.36f;
    float wheelWidth = 0.25f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 35;  // per unit of mass
    float suspensionCompression = 4.0f;
    float suspensionDamping = 5.0f;
    float maxSuspensionTravel = 0.3f;  // m
    float grip = 1.05f;                // tyre friction coefficient: about 1 g of cornering
    float rollInfluence = 0.5f;        // 0: no body roll from cornering forces
    float maxSteerAngle = 32;          // degrees
    float steerSpeed = 4;              // full locks per second
    float downforce = 1.5f;            // N per (m/s)^2
    float fuelCapacity = 60;           // litres
    float fuelPerSecond = 0.5f;        // litres per second at full throttle
    std::vector<WheelSpec> wheels;     // empty: four wheels placed from the chassis size
    // Bikes: the rider leans into turns up to leanMax, deeper with speed; tipped past
    // fallAngle (or below balanceSpeed, past a foot's reach) the bike falls over.
    float leanMax = 35;      // degrees
    float fallAngle = 60;    // degrees
    float balanceSpeed = 2;  // m/s
    // Helicopters.
    float climbRate = 6;          // m/s at full lift
    float maxPitch = 18;          // degrees of nose down at full gas
    float maxRoll = 22;           // degrees of bank
    float yawRate = 70;           // degrees per second at full steering
    float skidClearance = 0.15f;  // skids this close to a surface count as landed

    // Four wheels at the corners of the chassis (front steered, rear powered); a bike's two
    // on the centre line; none for a helicopter.
    void defaultWheels();
    // Reads the fields present in `j` over these values; unknown fields are ignored.
    static CarSpec fromJson(const nlohmann::json& j, CarSpec base);
    static CarSpec fromJson(const nlohmann::json& j);
};

}  // namespace eng
