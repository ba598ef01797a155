// Inside the vehicle package: Bullet's raycast vehicle on a body, as a body attachment. The
// physics world attaches it while the body is dynamic and detaches it when the body freezes,
// so a kinematic vehicle is never pushed by its own suspension.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_handling.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace Engine::Vehicle {

class RaycastChassis : public BodyAttachment {
  public:
    // wheels and centreOfMass in the vehicle object's local frame.
    RaycastChassis(const VehicleHandling& handling, const std::vector<VehicleWheel>& wheels,
                   Vec3 centerOfMass);
    ~RaycastChassis() override;

    void Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void Detach(btDiscreteDynamicsWorld& world) override;
    bool Attached() const { return vehicle_ != nullptr; }

    // Metres per second along the body's forward axis; 0 when not attached.
    float ForwardSpeed() const;
    Vec3 Velocity() const;
    // For the next step: newtons of drive, newton seconds of brake, steering in degrees
    // (positive to the right).
    void SetWheel(int wheel, float engineForce, float brakeImpulse, float steerDegrees);
    void ApplyCentralForce(Vec3 force);
    int WheelsOnGround() const;
    // The wheel's world placement with its steering and spin.
    bool WheelPlacement(int wheel, Vec3& position, Quat& rotation) const;

  private:
    struct Setup {
        Vec3 connection;
        float radius;
        bool front;
    };
    std::vector<Setup> setups_;
    float mass_;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace Engine::Vehicle
