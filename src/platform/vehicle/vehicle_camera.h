// The driving camera: it places its own object every frame (OnLateFrame, after the vehicle has
// moved) where the current mode puts it relative to the vehicle, and the windowed runtime draws
// from that object's Camera. The player cycles the modes with the camera button of the vehicle's
// driving input, or code calls CycleMode or SetMode; every change raises the static ModeChanged
// with the new mode.
//
// Modes, with their default placements for a 12 m bus (vehicle frame: x right, y up, z forward,
// metres from the vehicle's origin on the ground):
//   TPS        behind and above, following with a little lag;
//   FPS        the driver's seat, looking ahead;
//   WHEEL      low beside the front wheel, looking along the side;
//   FIXED      a point standing still in the town, looking at the vehicle; set where the
//              placement says when the mode starts, and again once the vehicle is out of range;
//   CINEMATIC  circling the vehicle slowly;
//   TOP        high above, looking straight down, the vehicle's front at the top.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace Engine::Vehicle {

class VehicleController;

enum class VehicleCameraMode : int32_t {
    TPS = 0,
    FPS = 1,
    WHEEL = 2,
    FIXED = 3,
    CINEMATIC = 4,
    TOP = 5,
};
inline constexpr int kVehicleCameraModeCount = 6;

// Where the camera stands for one mode, in the vehicle's frame.
struct CameraPlacement {
    Vec3 position{};
    // The point it looks at.
    Vec3 lookAt{};
    // Degrees, vertical; given to a Camera on the same object.
    float fieldOfView = 60.0f;
    // Seconds to close most of the way to where it should be; 0 follows rigidly.
    float lag = 0.0f;
};

class VehicleCamera : public ComponentOf<VehicleCamera> {
  public:
    VehicleCameraMode currentMode = VehicleCameraMode::TPS;
    // The vehicle followed; none follows the player vehicle.
    Ref<VehicleController> target;
    // Indexed by mode.
    std::array<CameraPlacement, kVehicleCameraModeCount> placements = DefaultPlacements();
    // CINEMATIC: degrees per second around the vehicle.
    float cinematicTurnSpeed = 12.0f;
    // FIXED: how far the vehicle may get before the camera moves to a new point.
    float fixedRange = 60.0f;

    // Raised with the new mode whenever a camera's mode changes.
    static Event<VehicleCameraMode> ModeChanged;

    // Nothing happens when mode is already current.
    void SetMode(VehicleCameraMode mode);
    // TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, then TPS again.
    void CycleMode();

    // The vehicle followed now: target, or else the player vehicle.
    VehicleController* Following() const;
    // Where the camera belongs now for the current mode, before any lag.
    void DesiredPlacement(Vec3& position, Quat& rotation) const;

    static std::array<CameraPlacement, kVehicleCameraModeCount> DefaultPlacements();

    void OnLateFrame() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    struct Aim {
        Vec3 position;
        Vec3 lookAt;
        Vec3 up;
    };
    Aim AimAt(const VehicleController& vehicle) const;
    void PlaceFixedPoint(const VehicleController& vehicle);

    Vec3 fixedPoint_{};
    bool fixedPointSet_ = false;
    float orbitAngle_ = 0.0f;
    // The next placement jumps straight there (mode change, new vehicle, first frame).
    bool snap_ = true;
    const VehicleController* lastFollowed_ = nullptr;
};

// The active player camera: the VehicleCamera most recently switched on that is still on, or
// none.
class PlayerCamera {
  public:
    static VehicleCamera* Current();

  private:
    friend class VehicleCamera;
    static void SwitchedOn(VehicleCamera& camera);
    static void SwitchedOff(VehicleCamera& camera);
};

}  // namespace Engine::Vehicle
