/*
 * Places the driving camera each frame from the followed vehicle's position and rotation.
 * OnLateFrame takes the camera presses, updates the state of the current mode (orbit angle or
 * fixed point), asks AimAt for the ideal position, look-at point and up direction, then smooths
 * the position and writes it to its own object. Mode changes, a new vehicle and switching on all
 * set snap_, which skips the smoothing once. Switched-on cameras sit in a shared list that
 * PlayerCamera searches from the newest back.
 */
#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Vehicle {
namespace {

// A lagging camera farther than this from its place jumps there: the vehicle was teleported.
constexpr float kSnapDistance = 40.0f;

// The rotation that turns +z to forward with +y as close to up as it can be.
Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = forward.Normalized();
    if (z.Length() == 0.0f)
        return {};
    // When forward is parallel to up the cross product vanishes, so world z stands in for up:
    // looking straight down then gives x as right and z as the top of the picture.
    Vec3 x = Vec3::Cross(up, z);
    if (x.Length() < 1e-6f)
        x = Vec3::Cross({0, 0, 1}, z);
    x = x.Normalized();
    Vec3 y = Vec3::Cross(z, x);
    // The matrix with columns x, y, z, as a quaternion.
    const float m00 = x.x, m01 = y.x, m02 = z.x;
    const float m10 = x.y, m11 = y.y, m12 = z.y;
    const float m20 = x.z, m21 = y.z, m22 = z.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a root taken from a large component, never one near zero. A half turn
    // about y has trace -1, so w is 0 and the first formula would divide by zero; the m11 branch
    // gives s = 4 and y = 1 instead.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

std::vector<Ref<VehicleCamera>>& Cameras() {
    static std::vector<Ref<VehicleCamera>> cameras;
    return cameras;
}

}  // namespace

Event<VehicleCameraMode> VehicleCamera::ModeChanged;

// Each entry reads position, look-at point, field of view, lag.
std::array<CameraPlacement, kVehicleCameraModeCount> VehicleCamera::DefaultPlacements() {
    std::array<CameraPlacement, kVehicleCameraModeCount> p;
    p[static_cast<int>(VehicleCameraMode::TPS)] = {{0, 5.5f, -15}, {0, 2, 4}, 60, 0.2f};
    p[static_cast<int>(VehicleCameraMode::FPS)] = {{-0.75f, 2.4f, 5.3f}, {-0.75f, 2.1f, 30}, 70, 0};
    p[static_cast<int>(VehicleCameraMode::WHEEL)] = {{1.75f, 0.8f, 1}, {1.45f, 0.7f, 25}, 65, 0};
    p[static_cast<int>(VehicleCameraMode::FIXED)] = {{7, 2.5f, 30}, {0, 1.5f, 0}, 50, 0};
    p[static_cast<int>(VehicleCameraMode::CINEMATIC)] = {{0, 4, -16}, {0, 1.5f, 0}, 50, 0.3f};
    p[static_cast<int>(VehicleCameraMode::TOP)] = {{0, 40, 0}, {0, 0, 0}, 45, 0.2f};
    return p;
}

void VehicleCamera::SetMode(VehicleCameraMode mode) {
    if (mode == currentMode)
        return;
    // State is updated before the event is raised, so a handler that reads the camera sees the new
    // mode. Clearing fixedPointSet_ makes FIXED choose a fresh point each time it is entered.
    currentMode = mode;
    snap_ = true;
    fixedPointSet_ = false;
    ModeChanged.Invoke(mode);
}

void VehicleCamera::CycleMode() {
    // TOP wraps round to TPS, as (5 + 1) % 6 is 0; the max turns the negative remainder of a
    // negative mode into TPS.
    const int next = (static_cast<int>(currentMode) + 1) % kVehicleCameraModeCount;
    SetMode(static_cast<VehicleCameraMode>(std::max(next, 0)));
}

VehicleController* VehicleCamera::Following() const {
    // A target is followed even when it is switched off; only the player vehicle is checked for
    // that.
    if (VehicleController* vehicle = target.Get())
        return vehicle;
    return PlayerVehicle::Current();
}

void VehicleCamera::OnEnabled() {
    PlayerCamera::SwitchedOn(*this);
    snap_ = true;
}

void VehicleCamera::OnDisabled() {
    PlayerCamera::SwitchedOff(*this);
}

void VehicleCamera::PlaceFixedPoint(const VehicleController& vehicle) {
    const Transform& t = vehicle.Object().transform;
    const CameraPlacement& placement = placements[static_cast<int>(VehicleCameraMode::FIXED)];
    // Stored in world space, so the point stays put while the vehicle drives on.
    fixedPoint_ = t.Position() + t.Rotation() * placement.position;
    fixedPointSet_ = true;
}

VehicleCamera::Aim VehicleCamera::AimAt(const VehicleController& vehicle) const {
    const Transform& t = vehicle.Object().transform;
    const Vec3 origin = t.Position();
    const Quat turn = t.Rotation();
    // Clamped because the mode indexes the array: a value of 9 uses the last placement, and the
    // switch below then leaves the aim as it is.
    const int mode = std::clamp(static_cast<int>(currentMode), 0, kVehicleCameraModeCount - 1);
    const CameraPlacement& placement = placements[mode];

    Aim aim{origin + turn * placement.position, origin + turn * placement.lookAt, {0, 1, 0}};
    switch (currentMode) {
        case VehicleCameraMode::FIXED:
            // Until OnLateFrame has set a point, the vehicle-relative position serves, which is
            // the very spot PlaceFixedPoint would choose.
            if (fixedPointSet_)
                aim.position = fixedPoint_;
            break;
        case VehicleCameraMode::CINEMATIC:
            // The offset is turned about the vehicle's own y before the vehicle's rotation
            // applies, so distance and height hold: at 90 degrees the default 16 m behind becomes
            // 16 m to the side.
            aim.position =
                origin + turn * (Quat::AngleAxis(orbitAngle_, {0, 1, 0}) * placement.position);
            break;
        case VehicleCameraMode::TOP:
            // Looking down, the vehicle's front is the top of the picture.
            aim.up = t.Forward();
            break;
        default:
            break;
    }
    return aim;
}

// Leaves both outputs untouched when there is no vehicle, so the caller should initialise them. It
// takes no presses and does not advance the orbit.
void VehicleCamera::DesiredPlacement(Vec3& position, Quat& rotation) const {
    const VehicleController* vehicle = Following();
    if (!vehicle)
        return;
    const Aim aim = AimAt(*vehicle);
    position = aim.position;
    rotation = LookRotation(aim.lookAt - aim.position, aim.up);
}

void VehicleCamera::OnLateFrame() {
    VehicleController* vehicle = Following();
    if (!vehicle)
        return;
    // The camera button of the vehicle being watched.
    for (int presses = std::exchange(vehicle->input.cameraPresses, 0); presses > 0; --presses)
        CycleMode();
    // Comes after the presses, and before the fixed point and aim are worked out, so both kinds of
    // reset take effect in this same frame.
    if (vehicle != lastFollowed_) {
        lastFollowed_ = vehicle;
        snap_ = true;
        fixedPointSet_ = false;
    }

    const float dt = Time().deltaTime;
    // At the default 12 degrees per second a full circle takes 30 seconds; the wrap keeps the
    // angle small.
    if (currentMode == VehicleCameraMode::CINEMATIC)
        orbitAngle_ = std::fmod(orbitAngle_ + cinematicTurnSpeed * dt, 360.0f);
    // The default placement starts about 30.9 m from the vehicle; a fixedRange below that would
    // choose a new point every frame.
    if (currentMode == VehicleCameraMode::FIXED &&
        (!fixedPointSet_ ||
         Vec3::Distance(fixedPoint_, vehicle->Object().transform.Position()) > fixedRange)) {
        PlaceFixedPoint(*vehicle);
    }

    const Aim aim = AimAt(*vehicle);
    const int mode = std::clamp(static_cast<int>(currentMode), 0, kVehicleCameraModeCount - 1);
    const CameraPlacement& placement = placements[mode];
    Transform& own = Object().transform;
    Vec3 position = aim.position;
    // The exponential makes the lag independent of frame rate: with lag 0.2 and dt 0.02 about 9.5%
    // of the gap closes, and two steps of 0.01 leave the same remainder.
    if (!snap_ && placement.lag > 0.0f && dt > 0.0f) {
        const Vec3 smoothed =
            Vec3::Lerp(own.Position(), aim.position, 1.0f - std::exp(-dt / placement.lag));
        // Tests the gap left after smoothing, not the one before it.
        if (Vec3::Distance(smoothed, aim.position) < kSnapDistance)
            position = smoothed;
    }
    // Aims from the smoothed position at the unsmoothed look-at point, so the view stays centred
    // on it while the camera trails.
    own.SetPositionAndRotation(position, LookRotation(aim.lookAt - position, aim.up));
    snap_ = false;
    if (Camera* camera = Object().GetComponent<Camera>())
        camera->fieldOfView = placement.fieldOfView;
}

VehicleCamera* PlayerCamera::Current() {
    auto& cameras = Cameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (VehicleCamera* camera = it->Get(); camera && camera->IsActiveAndEnabled())
            return camera;
    }
    return nullptr;
}

void PlayerCamera::SwitchedOn(VehicleCamera& camera) {
    // Removing it first avoids a second entry and moves a camera switched on again to the end,
    // where Current looks first.
    SwitchedOff(camera);
    Cameras().emplace_back(camera);
}

void PlayerCamera::SwitchedOff(VehicleCamera& camera) {
    // Also clears out references to cameras that no longer exist.
    std::erase_if(Cameras(),
                  [&](const Ref<VehicleCamera>& ref) { return !ref || ref.Get() == &camera; });
}

}  // namespace Engine::Vehicle
