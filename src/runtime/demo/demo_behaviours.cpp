/*
 * Polls keys and the player's vehicle each frame to reset the bus, move the map camera and refresh
 * the speed display.
 */
#include "runtime/demo/demo_behaviours.h"

#include <cmath>
#include <cstdio>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Runtime {

void DemoReturn::OnFirstFrame() {
    // Taken on the first frame, so the pose to return to is the one the scene builder has set by
    // then.
    startPosition_ = Object().transform.Position();
    startRotation_ = Object().transform.Rotation();
}

void DemoReturn::OnFrame() {
    // Moving the body's object by code teleports it and stops it.
    if (GetWorld().Input().GetKeyDown(Key::R)) {
        Object().transform.SetPositionAndRotation(startPosition_, startRotation_);
    }
}

void DemoMinimap::OnLateFrame() {
    // Checked before the vehicle lookup, so the key works without a bus.
    if (GetWorld().Input().GetKeyDown(Key::M)) {
        if (SceneObject* p = panel.Get())
            p->SetActive(!p->ActiveSelf());
    }
    if (const Vehicle::VehicleController* bus = Vehicle::PlayerVehicle::Current()) {
        const Vec3 p = bus->Object().transform.Position();
        // Only the position follows, at a fixed height; the rotation is untouched, so the map does
        // not turn with the bus.
        Object().transform.SetPosition({p.x, 150, p.z});
    }
}

void DemoHud::OnFrame() {
    // The demo has no menus: back leaves.
    if (GetWorld().Input().GetKeyDown(Key::Escape))
        GetWorld().App().Quit();
    const Vehicle::VehicleController* bus = Vehicle::PlayerVehicle::Current();
    if (!bus)
        return;
    const Vehicle::SpeedUnit unit = Vehicle::StoredSpeedUnit();
    const float shown = Vehicle::DisplaySpeed(bus->SpeedKmh(), unit);
    if (UI::Text* text = speedText.Get()) {
        char line[32];
        std::snprintf(line, sizeof line, "%.0f\n%s", shown, Vehicle::UnitLabel(unit));
        text->text = line;
    }
    // The ring fills at 100 km/h whatever unit the text uses, and reversing fills it too: -50
    // gives 0.5.
    if (UI::Image* gauge = speedGauge.Get())
        gauge->SetFillAmount(std::fabs(bus->SpeedKmh()) / 100);
}

}  // namespace Engine::Runtime
