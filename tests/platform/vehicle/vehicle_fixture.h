// A headless driving range: flat ground, the physics module, and the standard bus built from
// handling data, stepped at the engine's fixed step.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"

namespace VehicleTest {

inline constexpr float kStep = 0.02f;

class DrivingRange {
  public:
    Engine::World world;
    Engine::PhysicsWorld& physics = world.AddModule<Engine::PhysicsWorld>(world);
    Engine::Vehicle::VehicleController* bus = nullptr;

    explicit DrivingRange(const Engine::Vehicle::VehicleHandling& handling = {}) {
        world.Time().fixedDeltaTime = kStep;
        // A runway of 1 km tiles (single boxes much larger than that lose precision in
        // Bullet's ray tests) from 500 m behind the start to 3.5 km ahead.
        world.Build([&] {
            for (int tile = 0; tile < 4; ++tile) {
                auto& ground = world.CreateObject("Ground");
                ground.SetTag("Road");
                ground.transform.SetPosition({0, -0.5f, 1000.0f * static_cast<float>(tile)});
                ground.AddComponent<Engine::BoxCollider>().size = {1000, 1, 1000};
            }
        });
        bus = Build(handling);
    }

    Engine::Vehicle::VehicleController* Build(const Engine::Vehicle::VehicleHandling& handling) {
        Engine::SceneObject& root = Engine::Vehicle::CreateVehicle(world, handling);
        return root.GetComponent<Engine::Vehicle::VehicleController>();
    }

    Engine::Rigidbody& Body() const { return *bus->Body(); }
    Engine::Vec3 Position() const { return bus->Object().transform.Position(); }
    float Speed() const { return bus->SpeedKmh(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Step(kStep);
    }
    // Steps until done() or the time runs out; the seconds it took, or a negative number.
    template <class Done>
    float StepUntil(Done done, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kStep) {
            if (done())
                return t;
            Step();
        }
        return -1.0f;
    }

    // Throttle that holds a speed, for the cornering runs.
    void HoldSpeed(float kmh) {
        float error = kmh - Speed();
        bus->input.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
        bus->input.brake = 0.0f;
    }

    // How far the bus leans, in degrees.
    float Tilt() const {
        Engine::Vec3 up = bus->Object().transform.Up();
        return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * Engine::kRadToDeg;
    }
};

}  // namespace VehicleTest
