#include "hud/guidance_colours.h"

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/dashboard.h"
#include "routes/bus_stop.h"
#include "routes/parking_aid.h"
#include "routes/waypoint.h"

namespace Zelqor::Hud {
namespace {

// The scheme's colour with the target's own opacity: translucent beacons stay translucent.
Engine::Color Recoloured(Engine::Color target, ColourScheme scheme, Meaning meaning) {
    Engine::Color c = ColourOf(scheme, meaning);
    c.a = target.a;
    return c;
}

// Every component of type T in the world, on hidden objects too: a stop or a waypoint that is
// switched off now shows the scheme when it comes back.
template <class T>
std::vector<T*> AllIncludingHidden(const Engine::World& world) {
    std::vector<T*> found;
    for (Engine::SceneObject* root : world.LiveRoots()) {
        auto part = root->GetComponentsInChildren<T>(true);
        found.insert(found.end(), part.begin(), part.end());
    }
    return found;
}

}  // namespace

void GuidanceColours::OnLateFrame() {
    const ColourScheme scheme = StoredColourScheme();
    if (applied_ != scheme)
        Apply(scheme);
}

void GuidanceColours::Apply(ColourScheme scheme) {
    applied_ = scheme;
    if (Engine::Vehicle::Dashboard* d = dashboard.Get()) {
        d->handbrakeLit = ColourOf(scheme, Meaning::Danger);
        d->engineLit = ColourOf(scheme, Meaning::Caution);
        d->lowFuelLit = ColourOf(scheme, Meaning::Caution);
        d->lightOff = ColourOf(scheme, Meaning::Off);
    }
    if (Zelqor::Routes::ParkingAid* aid = parkingAid.Get()) {
        aid->touchedColor = ColourOf(scheme, Meaning::Done);
        aid->untouchedColor = ColourOf(scheme, Meaning::Off);
    }
    for (auto& [material, meaning] : materials) {
        if (material)
            material->color = Recoloured(material->color, scheme, meaning);
    }
    ApplyToRoutes(scheme);
}

void GuidanceColours::ApplyToRoutes(ColourScheme scheme) {
    for (Zelqor::Routes::BusStop* stop : AllIncludingHidden<Zelqor::Routes::BusStop>(GetWorld()))
        stop->parkedColor = ColourOf(scheme, Meaning::Done);
    for (Zelqor::Routes::Waypoint* waypoint :
         AllIncludingHidden<Zelqor::Routes::Waypoint>(GetWorld())) {
        waypoint->pointColor = Recoloured(waypoint->pointColor, scheme, Meaning::Done);
        // A passed dot has a material of its own, which the shared ones above do not reach.
        Engine::SceneObject* point = waypoint->point.Get();
        Engine::MeshRenderer* renderer =
            point ? point->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (waypoint->IsPassed() && renderer && renderer->HasOwnMaterial())
            renderer->GetMaterial().color = waypoint->pointColor;
    }
}

}  // namespace Zelqor::Hud
