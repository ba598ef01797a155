#include "routes/clear_of_vehicle.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;

// A beam in a bay, and a 12 m bus driven into the bay and out again.
TEST(ClearOfVehicle, AMarkerInTheBayIsNotDrawnWhileTheBusIsThere) {
    Engine::World world;
    Engine::MeshRenderer* beam = nullptr;
    Engine::MeshRenderer* top = nullptr;
    SceneObject* bus = nullptr;
    world.Build([&] {
        SceneObject& marker = world.CreateObject("Beam");
        marker.AddComponent<Zelqor::Routes::ClearOfVehicle>();
        beam = &marker.AddComponent<Engine::MeshRenderer>();
        top = &world.CreateObject("Top", &marker).AddComponent<Engine::MeshRenderer>();
        bus = &world.CreateObject("Bus");
        bus->AddComponent<Engine::Vehicle::VehicleController>();
    });
    for (float z : {30.0f, 7.5f, -3.0f, 0.0f, 9.0f, 40.0f}) {
        SCOPED_TRACE(z);
        bus->transform.SetPosition({0.5f, 0, z});
        world.Step(0.02f);
        // Half the bus's length and two metres.
        const bool clear = z > 8.0f || z < -8.0f;
        EXPECT_EQ(beam->Enabled(), clear);
        EXPECT_EQ(top->Enabled(), clear);
    }
    // Its objects stay as the game set them.
    EXPECT_TRUE(beam->Object().ActiveSelf());
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
}

}  // namespace
