// The vehicle package's per-vehicle controller, as the game sees it.
//
// A VehicleController sits on a vehicle's root object next to its Rigidbody and drives it as a
// raycast vehicle (one suspension ray per wheel) in a world with a PhysicsWorld; without one, or
// without a body, it still keeps its engine, fuel and damage state. BuildVehicle
// (vehicle_builder.h) makes a complete standard bus.
//
// Each physics step (OnPhysicsStep, before the simulation):
//   1. the driver's input, or nothing while controlEnabled is false;
//   2. fuel burns while the engine runs, more under throttle; at 0 the engine stops;
//   3. the last step's contact wears the body's condition down in proportion to its impulse
//      above handling.scrapeImpulse, a knock at handling.damageImpulse as far as kDamagedAt;
//      once the condition is there, the body is damaged (isRepaired false);
//   4. throttle, brake (reverse once stopped), steering and handbrake go to the wheels, and
//      rolling resistance, air drag and, in gear with the pedals released, engine braking to
//      the body. The steering's lock narrows with speed (handling.steerLateralAccel).
// Each frame (OnFrame): a requested repair is carried out, the engine button taken, the wheel
// visuals moved.
//
// The handbrake field is the handbrake the vehicle applies. The driver's handbrake input sets
// it whenever the input changes, so a handbrake pulled by game code stays on until the driver
// works the handbrake.
//
// A frozen (kinematic) body is not driven at all: the physics world detaches the raycast vehicle
// while the body is kinematic.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_handling.h"

namespace Engine {
class Rigidbody;
class PhysicsWorld;
}  // namespace Engine

namespace Engine::Vehicle {

class RaycastChassis;

class VehicleController : public ComponentOf<VehicleController, Behaviour> {
  public:
    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    // The driver's input moves the vehicle only while true.
    bool controlEnabled = true;
    // In the package's fuel unit.
    float fuelLevel = 100.0f;
    float fuelCapacity = 100.0f;
    // Below this many fuel units, an amount and not a share of the tank, the tank is low: the
    // dashboard lights its lamp and the HUD shows its icon.
    static constexpr float kLowFuelLevel = 10.0f;
    bool FuelLow() const { return fuelLevel < kLowFuelLevel; }
    // No damage on the body: false from the contact that wears the body's condition down to
    // kDamagedAt until a repair.
    bool isRepaired = true;
    // Set true to have the body restored; the package then clears it, sets isRepaired and
    // brings the condition back to 1.
    bool repairRequested = false;
    // 1 for a sound body, down to 0.
    float BodyCondition() const { return bodyCondition_; }
    // What one step's contact of this impulse (newton seconds) takes off the condition: 0 for
    // a scrape or a vehicle resting against something, above 0 for a knock that damages.
    float WearOf(float contactImpulse) const;
    // At or below this condition the body is damaged: where one knock at handling.damageImpulse
    // takes a sound body, and where the HUD's body gauge of a damaged body stands.
    static constexpr float kDamagedAt = 0.5f;
    // 0 released to 1 full.
    float handbrake = 0.0f;
    bool engineOn = false;

    // Switched on, this vehicle becomes the player vehicle (see PlayerVehicle).
    bool playerVehicle = true;
    VehicleHandling handling;
    std::vector<VehicleWheel> wheels;
    DrivingInput input;

    // Starts the engine after a short start (under a second). Nothing happens with an empty
    // tank or while the engine runs or is starting.
    void TurnEngineOn();
    // Starts the engine at once.
    void TurnEngineOnImmediate();
    void TurnEngineOff();
    bool EngineStarting() const;

    // Along the vehicle's forward axis, negative when rolling backwards.
    float SpeedKmh() const;
    // Degrees at the front wheels, positive to the right.
    float SteerAngle() const { return run_.steerAngle; }
    // Degrees the front wheels reach at full input at the current speed.
    float SteerLock() const;
    bool Reversing() const { return run_.reversing; }
    int WheelsOnGround() const;
    Rigidbody* Body() const;

    void OnPhysicsStep() override;
    void OnFrame() override;

    // How long TurnEngineOn takes.
    static constexpr float kEngineStartSeconds = 0.6f;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Routine StartEngine();
    void ReadDriver(DrivingInput& asked);
    void BurnFuel(float throttle, float dt);
    void WearBody();
    void Drive(const DrivingInput& asked, float dt);
    void ApplyResistance(bool inGear);
    float Wheelbase() const;
    void MoveWheelVisuals();
    void Unhook();

    // The vehicle on the road: a copy has the settings and the state of the controls, not the
    // running engine start or the motion.
    struct Running {
        Ref<Rigidbody> body;
        PhysicsWorld* physics = nullptr;
        std::unique_ptr<RaycastChassis> chassis;
        RoutineHandle engineStart;
        float steerAngle = 0.0f;
        bool reversing = false;
        bool coasting = false;
        float lastHandbrakeInput = 0.0f;
    };
    NotCloned<Running> run_;
    float bodyCondition_ = 1.0f;
};

// The package's current player vehicle, or none: the vehicle most recently switched on with
// playerVehicle set, or the one last given to Set, as long as it stays switched on. When it is
// switched off or destroyed, the one before it that is still on takes over.
class PlayerVehicle {
  public:
    static VehicleController* Current();
    // Makes vehicle the player vehicle; none leaves no player vehicle until the next one is
    // switched on or set.
    static void Set(VehicleController* vehicle);

  private:
    friend class VehicleController;
    static void SwitchedOn(VehicleController& vehicle);
    static void SwitchedOff(VehicleController& vehicle);
};

}  // namespace Engine::Vehicle
