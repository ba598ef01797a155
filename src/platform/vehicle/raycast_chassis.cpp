#include "platform/vehicle/raycast_chassis.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_entries.h"

namespace Engine::Vehicle {
using PhysicsDetail::FromBt;
using PhysicsDetail::ToBt;

namespace {

constexpr float kGravity = 9.81f;
// Bullet's suspension stiffness and damping are per kilogram of the chassis, so these suit any
// mass: a static sag of g / (wheels * stiffness), about 10 cm on four wheels.
constexpr float kSuspensionStiffness = 25.0f;
constexpr float kCompressionDamping = 3.0f;
constexpr float kRelaxationDamping = 4.5f;
constexpr float kSuspensionRestLength = 0.35f;
constexpr float kSuspensionTravelCm = 30.0f;
// Tyre grip against the load on the wheel.
constexpr float kFrictionSlip = 1.2f;
// Side forces act close to the centre of mass: a tall bus corners without rolling over.
constexpr float kRollInfluence = 0.05f;

// The wheel rays see solid colliders only: not triggers (stop volumes, route points) and not
// the vehicle's own body.
class SolidGroundRaycaster : public btVehicleRaycaster {
  public:
    SolidGroundRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Callback callback(from, to, chassis_);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit())
            return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

  private:
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
            : ClosestRayResultCallback(from, to), chassis(chassis) {
            // The default ray cast loses its way against boxes as large as the town's ground.
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == &chassis || !object->hasContactResponse())
                return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject& chassis;
    };

    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace

RaycastChassis::RaycastChassis(const VehicleHandling& handling,
                               const std::vector<VehicleWheel>& wheels, Vec3 centerOfMass)
    : mass_(handling.mass) {
    const float sag = wheels.empty()
                          ? 0.0f
                          : kGravity / (static_cast<float>(wheels.size()) * kSuspensionStiffness);
    for (const VehicleWheel& wheel : wheels) {
        // Bullet's chassis frame sits at the centre of mass; the suspension hangs from a point
        // above the wheel's resting centre by the spring's loaded length.
        Vec3 connection = wheel.position - centerOfMass;
        connection.y += kSuspensionRestLength - sag;
        setups_.push_back({connection, handling.wheelRadius, wheel.steered});
    }
}

RaycastChassis::~RaycastChassis() = default;

void RaycastChassis::Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) {
    body_ = &body;
    body.setActivationState(DISABLE_DEACTIVATION);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kSuspensionStiffness;
    tuning.m_suspensionCompression = kCompressionDamping;
    tuning.m_suspensionDamping = kRelaxationDamping;
    tuning.m_maxSuspensionTravelCm = kSuspensionTravelCm;
    tuning.m_frictionSlip = kFrictionSlip;
    // Bullet's default limit of 6000 N would let a heavy vehicle sink onto its body.
    const float wheelLoad =
        mass_ * kGravity / static_cast<float>(std::max<size_t>(setups_.size(), 1));
    tuning.m_maxSuspensionForce = 4.0f * wheelLoad;

    raycaster_ = std::make_unique<SolidGroundRaycaster>(world, body);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const Setup& setup : setups_) {
        btWheelInfo& info =
            vehicle_->addWheel(ToBt(setup.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               kSuspensionRestLength, setup.radius, tuning, setup.front);
        info.m_rollInfluence = kRollInfluence;
    }
    world.addAction(vehicle_.get());
}

void RaycastChassis::Detach(btDiscreteDynamicsWorld& world) {
    if (vehicle_)
        world.removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    body_ = nullptr;
}

float RaycastChassis::ForwardSpeed() const {
    if (!vehicle_)
        return 0.0f;
    return body_->getLinearVelocity().dot(vehicle_->getForwardVector());
}

Vec3 RaycastChassis::Velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : Vec3{};
}

void RaycastChassis::SetWheel(int wheel, float engineForce, float brakeImpulse,
                              float steerDegrees) {
    if (!vehicle_ || wheel >= vehicle_->getNumWheels())
        return;
    vehicle_->applyEngineForce(engineForce, wheel);
    vehicle_->setBrake(brakeImpulse, wheel);
    vehicle_->setSteeringValue(steerDegrees * kDegToRad, wheel);
}

void RaycastChassis::ApplyCentralForce(Vec3 force) {
    if (body_)
        body_->applyCentralForce(ToBt(force));
}

int RaycastChassis::WheelsOnGround() const {
    if (!vehicle_)
        return 0;
    int count = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        count += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return count;
}

bool RaycastChassis::WheelPlacement(int wheel, Vec3& position, Quat& rotation) const {
    if (!vehicle_ || wheel >= vehicle_->getNumWheels())
        return false;
    // Placing a wheel clears its contact flag until the next step: keep it.
    btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const bool inContact = info.m_raycastInfo.m_isInContact;
    vehicle_->updateWheelTransform(wheel, false);
    info.m_raycastInfo.m_isInContact = inContact;
    const btTransform& t = vehicle_->getWheelTransformWS(wheel);
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
    return true;
}

}  // namespace Engine::Vehicle
