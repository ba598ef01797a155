#include "runtime/demo/demo_behaviours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Engine::Runtime {
namespace {

// The rotation that looks along direction with y up.
Quat LookRotation(Vec3 direction) {
    const Vec3 d = direction.Normalized();
    const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    const float pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * kRadToDeg;
    return Quat::Euler(pitch, yaw, 0);
}

float Approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void DemoBus::OnFirstFrame() {
    startPosition = Object().transform.Position();
    startHeading = Object().transform.Rotation().Yaw();
    heading_ = startHeading;
}

void DemoBus::OnFrame() {
    const Input& in = GetWorld().Input();
    const float dt = Time().deltaTime;
    if (in.GetKeyDown(Key::R)) {
        Object().transform.SetPositionAndRotation(startPosition, Quat::Euler(0, startHeading, 0));
        heading_ = startHeading;
        speed = 0;
        return;
    }
    // About 50 km/h in 12 s, 80 km/h at most; the brake held at a standstill reverses.
    const float throttle = command.throttle, brake = command.brake;
    if (throttle > 0)
        speed = std::min(22.0f, speed + 1.2f * throttle * dt);
    if (brake > 0) {
        speed = speed > 0.1f ? std::max(0.0f, speed - 6.0f * brake * dt)
                             : std::max(-3.3f, speed - 1.0f * brake * dt);
    }
    if (command.handbrake > 0)
        speed = Approach(speed, 0, 9.0f * dt);
    if (throttle <= 0 && brake <= 0)
        speed = Approach(speed, 0, 0.6f * dt);
    // A bicycle model: 6 m between the axles, 35 degrees of lock.
    const float lock = command.steer * 35 * kDegToRad;
    heading_ += speed * std::tan(lock) / 6.0f * dt * kRadToDeg;
    Transform& t = Object().transform;
    t.SetRotation(Quat::Euler(0, heading_, 0));
    t.SetPosition(t.Position() + t.Forward() * (speed * dt));
}

void DemoCamera::OnLateFrame() {
    DemoBus* bus = target.Get();
    if (!bus)
        return;
    if (bus->command.cameraPresses > 0) {
        view = static_cast<DemoView>((static_cast<int>(view) + bus->command.cameraPresses) % 3);
        placed_ = false;
    }
    const Transform& b = bus->Object().transform;
    Transform& t = Object().transform;
    switch (view) {
        case DemoView::Chase: {
            const Vec3 wanted = b.Position() - b.Forward() * 15.0f + Vec3{0, 5.5f, 0};
            // Smooth follow that does not depend on the frame rate.
            const float k = placed_ ? 1 - std::exp(-4.0f * Time().deltaTime) : 1.0f;
            const Vec3 position = Vec3::Lerp(t.Position(), wanted, k);
            const Vec3 look = b.Position() + b.Forward() * 4.0f + Vec3{0, 1.5f, 0};
            t.SetPositionAndRotation(position, LookRotation(look - position));
            break;
        }
        case DemoView::Cockpit:
            t.SetPositionAndRotation(b.TransformPoint({0.6f, 2.3f, 5.2f}),
                                     b.Rotation() * Quat::Euler(8, 0, 0));
            break;
        case DemoView::Top:
            t.SetPositionAndRotation(b.Position() + Vec3{0, 45, -0.01f}, Quat::Euler(90, 0, 0));
            break;
    }
    placed_ = true;
}

void DemoMinimap::OnLateFrame() {
    if (GetWorld().Input().GetKeyDown(Key::M)) {
        if (SceneObject* p = panel.Get())
            p->SetActive(!p->ActiveSelf());
    }
    if (SceneObject* bus = target.Get()) {
        const Vec3 p = bus->transform.Position();
        Object().transform.SetPosition({p.x, 150, p.z});
    }
}

void DemoHud::OnFrame() {
    // The demo has no menus: back leaves.
    if (GetWorld().Input().GetKeyDown(Key::Escape))
        GetWorld().App().Quit();
    const DemoBus* b = bus.Get();
    if (!b)
        return;
    const float kmh = std::fabs(b->speed) * 3.6f;
    if (UI::Text* text = speedText.Get()) {
        char line[32];
        std::snprintf(line, sizeof line, "%.0f\nkm/h", kmh);
        text->text = line;
    }
    if (UI::Image* gauge = speedGauge.Get())
        gauge->SetFillAmount(kmh / 100.0f);
}

}  // namespace Engine::Runtime
