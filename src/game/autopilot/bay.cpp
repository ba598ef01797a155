/*
 * Reduces a stop to a centre and a facing direction on the ground plane, from its back and front
 * volumes where both are usable and otherwise from the stop's own transform.
 */
#include "game/autopilot/bay.h"

#include <optional>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "routes/bus_stop.h"

namespace Zelqor::Game {

using TriggerType = BusStopTriggerItem::BusStopTriggerType;

namespace {

// The centre of the volume's box, or of its object without one.
std::optional<Engine::Vec2> VolumeCentre(const BusStop& stop, TriggerType type) {
    // Empty entries are skipped, and the first item of the wanted type decides; later ones are
    // ignored.
    for (const auto& item : stop.items) {
        if (!item || item->triggerType != type)
            continue;
        const Engine::SceneObject& object = item->Object();
        const auto* box = object.GetComponent<Engine::BoxCollider>();
        return Ground(object.transform.TransformPoint(box ? box->center : Engine::Vec3{}));
    }
    return std::nullopt;
}

}  // namespace

Bay Bay::Of(const BusStop& stop) {
    const auto back = VolumeCentre(stop, TriggerType::Back);
    const auto front = VolumeCentre(stop, TriggerType::Front);
    Bay bay;
    // Two centres half a metre apart or less give no dependable direction, so they count as
    // missing. Back (0, -3) and front (0, 3) give centre (0, 0) and forward (0, 1).
    if (back && front && (*front - *back).Length() > 0.5f) {
        bay.centre = (*back + *front) * 0.5f;
        bay.forward = Normalized(*front - *back);
        return bay;
    }
    const Engine::Transform& transform = stop.Object().transform;
    bay.centre = Ground(transform.Position());
    bay.forward = Normalized(Ground(transform.Forward()));
    return bay;
}

}  // namespace Zelqor::Game
