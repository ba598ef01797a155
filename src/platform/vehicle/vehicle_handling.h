// How a vehicle drives: plain data that the scene's vehicle list fills. The defaults are the
// town bus, about 12 m and 12 t.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Vehicle {

struct VehicleHandling {
    // Width, height and length of the body, in metres.
    Vec3 size{2.55f, 3.2f, 12.0f};
    // Kilograms.
    float mass = 12000.0f;
    // Newtons at the driven wheels at full throttle.
    float engineForce = 15500.0f;
    // Newtons over all wheels at full brake.
    float brakeForce = 60000.0f;
    // Newtons over the rear wheels with the handbrake fully pulled.
    float handbrakeForce = 40000.0f;
    // Degrees the front wheels turn at full lock, and how fast they get there.
    float maxSteerAngle = 28.0f;
    float steerSpeed = 90.0f;
    // Metres per second squared of sideways acceleration the steering's lock allows at speed:
    // full lock at walking pace, a wider circle the faster the bus goes, as a driver of a long
    // vehicle steers.
    float steerLateralAccel = 2.5f;
    // Metres per second squared the engine takes off in gear with the throttle released.
    float engineBraking = 0.6f;
    // Kilometres per hour the governor holds, forwards and in reverse.
    float topSpeed = 80.0f;
    float reverseSpeed = 20.0f;
    float wheelRadius = 0.5f;
    // In fuel units; a full tank on creation.
    float fuelCapacity = 100.0f;
    // Fuel units per second while the engine runs, and the extra at full throttle.
    float idleFuelBurn = 0.05f;
    float throttleFuelBurn = 0.35f;
    // A step's contact impulse (newton seconds) that damages a sound body at once; the default
    // is a knock of about 6 km/h for the bus. Smaller knocks wear the body down towards it.
    float damageImpulse = 20000.0f;
    // A step's contact impulse below which the body takes nothing: leaning on a wall under full
    // throttle (about 300), scraping along it, a nudge under about 1.5 km/h.
    float scrapeImpulse = 5000.0f;
};

// One wheel, in the vehicle object's local frame (x right, y up, z forward).
struct VehicleWheel {
    // The wheel's centre when the vehicle stands on flat ground.
    Vec3 position{};
    bool steered = false;
    bool driven = false;
    bool handbrake = false;
    // Moved to the wheel's place and spin every frame, if set.
    Ref<SceneObject> visual;
};

}  // namespace Engine::Vehicle
