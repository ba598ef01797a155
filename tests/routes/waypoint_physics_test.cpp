// Waypoints passed by real trigger contacts: a body driven through the trigger volumes.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/routes/route_fixture.h"

namespace Zelqor::Routes {
namespace {

using Engine::Color;
using Engine::Vec3;
using Type = Waypoint::WaypointType;

class WaypointPhysics : public ::testing::Test, public Testing::RouteFixture {
  protected:
    // The fixture base is built before this member, so world already exists when the physics
    // module is added to it.
    Engine::PhysicsWorld& physics = world.AddModule<Engine::PhysicsWorld>(world);
    Waypoint* onRoad = nullptr;
    Waypoint* arrow = nullptr;
    Waypoint* offRoad = nullptr;

    void SetUp() override {
        // There is no ground in this world. Without gravity the body keeps its height and its
        // straight path through the triggers.
        physics.SetGravity({0, 0, 0});
        world.Build([&] {
            Engine::SceneObject& route = AddContainer("Route").Object();
            onRoad = &AddWaypoint(route, "OnRoad", Type::Point, Color::Green());
            onRoad->Object().transform.SetPosition({0, 0, 20});
            arrow = &AddWaypoint(route, "Arrow", Type::Forward);
            arrow->Object().transform.SetPosition({0, 0, 40});
            // Level with the first point but 30 m to the side: its 4 m wide volume starts at x =
            // 28, while the bus reaches only 1.25 m from the middle.
            offRoad = &AddWaypoint(route, "OffRoad");
            offRoad->Object().transform.SetPosition({30, 0, 20});
        });
    }

    // A body driving along +z at 10 m/s from z = -10, with colliders tagged "Front" and "Back"
    // at its ends and the body's own collider tagged bodyTag (none when empty).
    Engine::Rigidbody& AddVehicle(const std::string& bodyTag) {
        Engine::Rigidbody* body = nullptr;
        world.Build([&] {
            Engine::SceneObject& bus = world.CreateObject("Bus");
            bus.transform.SetPosition({0, 0, -10});
            body = &bus.AddComponent<Engine::Rigidbody>();
            body->mass = 12000;
            // With an empty tag the body gets no collider of its own, which leaves the two end
            // colliders as the only ones that can touch a trigger.
            if (!bodyTag.empty()) {
                bus.SetTag(bodyTag);
                bus.AddComponent<Engine::BoxCollider>().size = {2.5f, 3, 10};
            }
            for (auto [tag, z] : {std::pair{"Front", 5.0f}, std::pair{"Back", -5.0f}}) {
                Engine::SceneObject& end = world.CreateObject(tag, &bus);
                end.SetTag(tag);
                end.transform.SetLocalPosition({0, 0, z});
                end.AddComponent<Engine::BoxCollider>().size = {2.5f, 1, 0.5f};
            }
        });
        // One step passes with the body at rest, so the drive is timed from z = -10.
        world.Step(0.02f);
        body->SetVelocity({0, 0, 10});
        return *body;
    }
};

TEST_F(WaypointPhysics, APlayerBodyDrivenThroughPassesOnlyThePointsItCrosses) {
    Engine::Rigidbody& bus = AddVehicle("Player");
    // 1.5 s at 10 m/s brings the centre to about z = 5 and the nose to about 10, short of the
    // trigger that begins at z = 18.
    world.StepSeconds(1.5f, 0.02f);
    ASSERT_LT(bus.Object().transform.Position().z, 20 - 5 - 2) << "not at the first point yet";
    EXPECT_FALSE(onRoad->IsPassed());

    // Five more seconds take the centre to about z = 55, beyond the arrow at 40.
    world.StepSeconds(5.0f, 0.02f);
    ASSERT_GT(bus.Object().transform.Position().z, 45.0f) << "drove past every waypoint";
    EXPECT_TRUE(onRoad->IsPassed());
    EXPECT_EQ(DotColor(*onRoad), Color::Green());
    // The bus did cross the arrow's volume, but a Forward waypoint cannot be passed. The off-road
    // one is a Point that was never touched.
    EXPECT_FALSE(arrow->IsPassed());
    EXPECT_FALSE(offRoad->IsPassed());
    EXPECT_EQ(DotColor(*offRoad), Color::White());
}

TEST_F(WaypointPhysics, TheFrontAndBackCollidersAloneDoNotPass) {
    Engine::Rigidbody& bus = AddVehicle("");
    world.StepSeconds(6.0f, 0.02f);
    // The bus must have travelled the whole way, otherwise the unpassed point below would prove
    // nothing.
    ASSERT_GT(bus.Object().transform.Position().z, 45.0f);
    EXPECT_FALSE(onRoad->IsPassed());
    EXPECT_EQ(DotColor(*onRoad), Color::White());
}

}  // namespace
}  // namespace Zelqor::Routes
