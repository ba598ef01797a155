/*
 * Turns the driver's pedals, steering and handbrake into wheel forces and brake impulses, and
 * keeps the engine, fuel and body condition that go with them. OnEnabled builds the chassis and
 * attaches it to the physics world, and Unhook takes it down again. Between the two, OnPhysicsStep
 * reads the input, burns fuel, takes wear and then drives, in that order, while OnFrame handles
 * repairs, engine presses and wheel visuals. The methods share run_; while it has no chassis, the
 * speed and wheel queries return 0 and the driving steps are skipped.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/raycast_chassis.h"

namespace Engine::Vehicle {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmhPerMs = 3.6f;
// Below this speed (m/s) the vehicle counts as standing: the brake pedal then selects reverse
// and the throttle forwards, and with no pedal the service brake holds it.
constexpr float kStandstill = 0.5f;
// Share of handling.brakeForce that holds a standing vehicle: 0.1 of the default 60000 N is 6000
// N.
constexpr float kHoldingBrakeShare = 0.1f;
// The governor fades the drive over the last part of the speed range.
constexpr float kGovernorBand = 0.08f;
// Tyres on asphalt, and a bus-like shape for the air drag on the frontal area.
constexpr float kRollingResistance = 0.012f;
constexpr float kDragCoefficient = 0.7f;
constexpr float kAirDensity = 1.2f;

float Clamp01(float v) {
    // std::clamp would let NaN through, so anything not finite becomes 0. That includes infinity,
    // which counts as a released pedal and not as a full one.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float ClampSigned(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

// Out of line, where the chassis is a complete type.
VehicleController::VehicleController() = default;
// Can be defaulted although Running owns a unique_ptr, because NotCloned wraps it and gives the
// copy a fresh one.
VehicleController::VehicleController(const VehicleController& other) = default;

VehicleController::~VehicleController() {
    Unhook();
}

// --- Engine -------------------------------------------------------------------------------

void VehicleController::TurnEngineOn() {
    if (engineOn || EngineStarting() || fuelLevel <= 0.0f)
        return;
    run_.engineStart = StartRoutine(StartEngine());
}

// A pending start is stopped first, so StartEngine cannot finish later on top of this one.
void VehicleController::TurnEngineOnImmediate() {
    if (EngineStarting())
        StopRoutine(run_.engineStart);
    run_.engineStart = {};
    if (fuelLevel > 0.0f)
        engineOn = true;
}

// Also cancels a start still under way, so a second press within the 0.6 s leaves the engine off.
void VehicleController::TurnEngineOff() {
    if (EngineStarting())
        StopRoutine(run_.engineStart);
    run_.engineStart = {};
    engineOn = false;
}

bool VehicleController::EngineStarting() const {
    return run_.engineStart && IsRoutineRunning(run_.engineStart);
}

Routine VehicleController::StartEngine() {
    co_await Wait::Seconds(kEngineStartSeconds);
    run_.engineStart = {};
    // Tested again after the wait, since fuelLevel is public and may have changed in the meantime.
    if (fuelLevel > 0.0f)
        engineOn = true;
}

// --- Life ---------------------------------------------------------------------------------

void VehicleController::OnEnabled() {
    // Comes before the physics check, so a vehicle without a body or physics world still becomes
    // the player vehicle.
    if (playerVehicle)
        PlayerVehicle::SwitchedOn(*this);
    Rigidbody* body = Object().GetComponent<Rigidbody>();
    run_.physics = PhysicsWorld::Of(*this);
    if (!body || !run_.physics)
        return;
    run_.body = body;
    run_.chassis = std::make_unique<RaycastChassis>(handling, wheels, body->centerOfMass);
    run_.physics->AddAttachment(*body, *run_.chassis);
}

void VehicleController::OnDisabled() {
    // Called whatever playerVehicle says now: the flag may have changed since enabling, and
    // PlayerVehicle::Set does not look at it here.
    PlayerVehicle::SwitchedOff(*this);
    Unhook();
}

// The attachment has to leave the physics world before the chassis is destroyed. A second call
// finds null members and does nothing, so the destructor may follow OnDisabled.
void VehicleController::Unhook() {
    if (run_.physics && run_.chassis)
        run_.physics->RemoveAttachment(*run_.chassis);
    run_.chassis.reset();
    run_.physics = nullptr;
    run_.body.Reset();
}

Rigidbody* VehicleController::Body() const {
    return Object().GetComponent<Rigidbody>();
}

float VehicleController::SpeedKmh() const {
    return run_.chassis ? run_.chassis->ForwardSpeed() * kKmhPerMs : 0.0f;
}

int VehicleController::WheelsOnGround() const {
    return run_.chassis ? run_.chassis->WheelsOnGround() : 0;
}

// --- Physics step -------------------------------------------------------------------------

void VehicleController::OnPhysicsStep() {
    const float dt = Time().deltaTime;
    // 1.
    DrivingInput asked;
    if (controlEnabled)
        ReadDriver(asked);
    // 2.
    BurnFuel(run_.reversing ? asked.brake : asked.throttle, dt);
    // 3.
    WearBody();
    // 4.
    if (run_.chassis && run_.chassis->Attached()) {
        Drive(asked, dt);
        // Has to follow Drive, which sets run_.coasting for this step.
        ApplyResistance(engineOn && run_.coasting);
    }
}

void VehicleController::ReadDriver(DrivingInput& asked) {
    asked.throttle = Clamp01(input.throttle);
    asked.brake = Clamp01(input.brake);
    asked.steer = ClampSigned(input.steer);
    const float pulled = Clamp01(input.handbrake);
    // Compares with the last input, not with the handbrake field. If game code sets handbrake to 1
    // while the input rests at 0, it stays 1; moving the input to 0.3 then makes it 0.3.
    if (pulled != run_.lastHandbrakeInput) {
        run_.lastHandbrakeInput = pulled;
        handbrake = pulled;
    }
}

void VehicleController::BurnFuel(float throttle, float dt) {
    if (!engineOn)
        return;
    // At the default rates full throttle burns 0.05 + 0.35 = 0.4 units a second, so 100 units last
    // 250 s.
    fuelLevel -= (handling.idleFuelBurn + handling.throttleFuelBurn * throttle) * dt;
    if (fuelLevel <= 0.0f) {
        fuelLevel = 0.0f;
        TurnEngineOff();
    }
}

float VehicleController::WearOf(float contactImpulse) const {
    const float beyondScrape = contactImpulse - handling.scrapeImpulse;
    // Written as a negated comparison so that NaN also gives no wear.
    if (!(beyondScrape > 0.0f))
        return 0.0f;
    // At least 1, so the division holds even when damageImpulse is not above scrapeImpulse. With
    // the defaults, an impulse of 12500 is 7500 beyond the scrape, and 0.5 * 7500 / 15000 takes
    // off 0.25.
    const float damagingKnock = std::max(handling.damageImpulse - handling.scrapeImpulse, 1.0f);
    return (1.0f - kDamagedAt) * beyondScrape / damagingKnock;
}

void VehicleController::WearBody() {
    const Rigidbody* body = run_.body.Get();
    const float wear = body ? WearOf(body->LastContactImpulse()) : 0.0f;
    if (wear <= 0.0f)
        return;
    bodyCondition_ = std::max(0.0f, bodyCondition_ - wear);
    if (bodyCondition_ <= kDamagedAt)
        isRepaired = false;
}

void VehicleController::Drive(const DrivingInput& asked, float dt) {
    const float speed = run_.chassis->ForwardSpeed();
    // Brake held at a standstill selects reverse, throttle forwards; each pedal then brakes
    // while the vehicle still rolls the other way.
    if (!run_.reversing && asked.brake > 0.0f && asked.throttle == 0.0f && speed < kStandstill)
        run_.reversing = true;
    else if (run_.reversing && asked.throttle > 0.0f && asked.brake == 0.0f && speed > -kStandstill)
        run_.reversing = false;
    // In reverse the pedals swap roles: the brake pedal drives backwards and the throttle brakes.
    const float drivePedal = run_.reversing ? asked.brake : asked.throttle;
    float brakePedal = run_.reversing ? asked.throttle : asked.brake;
    run_.coasting = drivePedal == 0.0f;
    if (drivePedal == 0.0f && brakePedal == 0.0f && std::fabs(speed) < kStandstill)
        brakePedal = kHoldingBrakeShare;

    const float limit = (run_.reversing ? handling.reverseSpeed : handling.topSpeed) / kKmhPerMs;
    const float along = run_.reversing ? -speed : speed;
    // Full drive up to 92 % of the limit, then a linear fade to 0 at the limit. For 80 km/h the
    // fade starts at 73.6 km/h. The limit is a divisor, so both speeds in handling must be above
    // 0.
    const float governor = std::clamp((limit - along) / (kGovernorBand * limit), 0.0f, 1.0f);
    const float drive = engineOn ? handling.engineForce * drivePedal * governor : 0.0f;

    const float target = asked.steer * SteerLock();
    const float turn = handling.steerSpeed * dt;
    // Moves towards the target by at most one step's turn: 90 degrees a second over a 0.02 s step
    // is 1.8 degrees.
    run_.steerAngle = std::clamp(target, run_.steerAngle - turn, run_.steerAngle + turn);

    int driven = 0, handbraked = 0;
    for (const VehicleWheel& wheel : wheels) {
        driven += wheel.driven ? 1 : 0;
        handbraked += wheel.handbrake ? 1 : 0;
    }
    const float wheelCount = static_cast<float>(std::max<size_t>(wheels.size(), 1));
    // Force times step time gives an impulse, split evenly over the wheels: 60000 N over 0.02 s
    // and four wheels is 300 each.
    const float brakeImpulse = handling.brakeForce * brakePedal * dt / wheelCount;
    const float handbrakeImpulse = handbraked > 0 ? handling.handbrakeForce * Clamp01(handbrake) *
                                                        dt / static_cast<float>(handbraked)
                                                  : 0.0f;
    for (size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel& wheel = wheels[i];
        float brake = brakeImpulse;
        // The stronger of the two brakes counts; they are not added.
        if (wheel.handbrake)
            brake = std::max(brake, handbrakeImpulse);
        // The raycast vehicle ignores a wheel's brake while it has drive on it.
        float force = 0.0f;
        // Any brake on a driven wheel therefore cuts its drive. The divisor stays the count of
        // driven wheels, so the others do not take over its share.
        if (wheel.driven && brake == 0.0f && driven > 0)
            force = (run_.reversing ? -drive : drive) / static_cast<float>(driven);
        run_.chassis->SetWheel(static_cast<int>(i), force, brake,
                               wheel.steered ? run_.steerAngle : 0.0f);
    }
}

float VehicleController::Wheelbase() const {
    // Both start at 0, so the object's origin is taken to lie between the axles: wheels at z 3.5
    // and -2.5 give 6.
    float front = 0.0f, rear = 0.0f;
    for (const VehicleWheel& wheel : wheels) {
        front = std::max(front, wheel.position.z);
        rear = std::min(rear, wheel.position.z);
    }
    return front - rear;
}

float VehicleController::SteerLock() const {
    // The circle of the full lock may not ask more sideways acceleration than allowed:
    // radius v² / a, and a wheel angle of atan(wheelbase / radius).
    const float speed = run_.chassis ? std::fabs(run_.chassis->ForwardSpeed()) : 0.0f;
    const float wheelbase = Wheelbase();
    if (speed < 1.0f || wheelbase <= 0.0f || handling.steerLateralAccel <= 0.0f)
        return handling.maxSteerAngle;
    // With a 6 m wheelbase and the default 2.5, 10 m/s allows atan(15 / 100), about 8.5 degrees.
    // At 5 m/s it would be about 31, which the 28 degree lock caps.
    const float allowed =
        std::atan(wheelbase * handling.steerLateralAccel / (speed * speed)) * kRadToDeg;
    return std::min(handling.maxSteerAngle, allowed);
}

void VehicleController::ApplyResistance(bool inGear) {
    Vec3 velocity = run_.chassis->Velocity();
    // Vertical motion is left out, so the resistance does not damp the suspension or a fall.
    velocity.y = 0.0f;
    const float speed = velocity.Length();
    if (speed < 1e-4f)
        return;
    // Each fades in over the first metre per second, so a standing bus is not rocked.
    const float fade = std::min(speed, 1.0f);
    const float frontalArea = handling.size.x * handling.size.y;
    const float rolling = kRollingResistance * handling.mass * kGravity * fade;
    const float drag = 0.5f * kAirDensity * kDragCoefficient * frontalArea * speed * speed;
    const float engine = inGear ? handling.engineBraking * handling.mass * fade : 0.0f;
    // Dividing by speed turns velocity into a direction, which is why near-zero speeds return
    // early. At 20 m/s the default bus meets about 1413 N rolling and 1371 N drag, plus 7200 N in
    // gear.
    run_.chassis->ApplyCentralForce(velocity * (-(rolling + drag + engine) / speed));
}

// --- Frame --------------------------------------------------------------------------------

void VehicleController::OnFrame() {
    // 1. The body is restored.
    if (repairRequested) {
        // The condition has to rise along with isRepaired; left at or below kDamagedAt, the next
        // small knock would mark the body damaged again.
        repairRequested = false;
        isRepaired = true;
        bodyCondition_ = 1.0f;
    }
    // 2. The engine button starts a stopped engine and stops a running one.
    const int presses = std::exchange(input.enginePresses, 0);
    // The presses have already been taken out of the input, so those made without control are
    // dropped and do not act later.
    if (controlEnabled) {
        for (int i = 0; i < presses; ++i) {
            if (engineOn || EngineStarting()) {
                TurnEngineOff();
            } else {
                TurnEngineOn();
            }
        }
    }
    // 3.
    MoveWheelVisuals();
}

void VehicleController::MoveWheelVisuals() {
    if (!run_.chassis || !run_.chassis->Attached())
        return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        SceneObject* visual = wheels[i].visual.Get();
        Vec3 position;
        Quat rotation;
        // A wheel for which the chassis gives no placement keeps its visual where it was.
        if (visual && run_.chassis->WheelPlacement(static_cast<int>(i), position, rotation))
            visual->transform.SetPositionAndRotation(position, rotation);
    }
}

}  // namespace Engine::Vehicle
