/*
 * Reads the stored choices of one vehicle and writes them to its materials and part objects. It
 * can be repeated freely, since each call sets the whole look again.
 */
#include "economy/vehicle_look.h"

namespace Zelqor::Economy {

void VehicleLook::Apply() {
    const int colours = static_cast<int>(palette.size());
    // The colour lookups return place 0 even for an empty palette, so indexing needs this guard.
    if (colours > 0) {
        if (body)
            body->color = palette[static_cast<size_t>(BodyColour(vehicle, vehicles, colours))];
        if (second)
            second->color = palette[static_cast<size_t>(SecondColour(vehicle, vehicles, colours))];
    }
    for (PartKind kind : kPartKinds) {
        const int fitted = FittedPart(vehicle, kind);
        const auto& choices = parts[static_cast<size_t>(kind)];
        for (size_t part = 0; part < choices.size(); ++part) {
            if (choices[part])
                choices[part]->SetActive(static_cast<int>(part) == fitted);
        }
    }
    // Rings change the hubs' material instead of switching objects.
    const size_t ring = static_cast<size_t>(FittedPart(vehicle, PartKind::Ring));
    if (ring < rings.size() && rings[ring]) {
        for (const auto& hub : hubs) {
            if (hub)
                hub->SetSharedMaterial(rings[ring]);
        }
    }
}

}  // namespace Zelqor::Economy
