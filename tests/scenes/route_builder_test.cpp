// A route built for the town: the arrow of a turn shows ahead of the bus and goes with the line
// once the bus has taken the turn, instead of staying on the road behind it.
#include "scenes/day/route_builder.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "routes/waypoint.h"
#include "tests/hud/hud_fixture.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace {

using Zelqor::Scenes::RouteWaypoint;
using Zelqor::Scenes::WaypointKind;

class RouteBuilderTest : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    VehicleTest::DrivingRange range;
    Zelqor::Routes::WaypointsContainer* route = nullptr;

    // North from the start bay, a right turn at 60 m (its arrow halfway round), then east.
    void SetUp() override {
        const std::vector<RouteWaypoint> steps = {
            {{0, 0, 0}, 0, WaypointKind::Start},    {{0, 0, 25}, 0, WaypointKind::Point},
            {{0, 0, 50}, 0, WaypointKind::Point},   {{5, 0, 60}, 45, WaypointKind::Forward},
            {{15, 0, 65}, 90, WaypointKind::Point}, {{40, 0, 65}, 90, WaypointKind::Point},
            {{60, 0, 65}, 90, WaypointKind::End},
        };
        range.world.Build([&] {
            route = &Zelqor::Scenes::BuildRoute(range.world, "Route", steps,
                                                Zelqor::Scenes::RouteLooks(), nullptr);
        });
        range.Step();
    }

    bool ArrowShown() { return route->waypoints[3]->forward->ActiveInHierarchy(); }

    // The bus stands at position, heading yaw degrees from north.
    void PlaceBus(Engine::Vec3 position, float yaw) {
        range.bus->Object().transform.SetPositionAndRotation(position + Engine::Vec3{0, 1, 0},
                                                             Engine::Quat::Euler(0, yaw, 0));
        range.Step();
    }

    // The bus body drives over the dots up to index last.
    void PassUpTo(size_t last) {
        Engine::Collider* body = nullptr;
        for (auto* collider : range.bus->Object().GetComponentsInChildren<Engine::Collider>())
            if (collider->CompareTag("Player"))
                body = collider;
        ASSERT_NE(body, nullptr);
        for (size_t i = 0; i <= last; ++i)
            route->waypoints[i]->OnTriggerEnter(*body);
    }
};

TEST_F(RouteBuilderTest, ATurnsArrowShowsAheadAndGoesOnceTheTurnIsTaken) {
    EXPECT_TRUE(ArrowShown()) << "the turn lies ahead of the start";
    PassUpTo(2);
    PlaceBus({0, 0, 52}, 0);
    EXPECT_TRUE(ArrowShown()) << "just before the turn";
    PlaceBus({12, 0, 64}, 90);
    EXPECT_FALSE(ArrowShown()) << "round the corner, the arrow lies just behind the bus";
    PassUpTo(4);
    PlaceBus({38, 0, 65}, 90);
    EXPECT_FALSE(ArrowShown()) << "the turn is behind";
}

}  // namespace
