/*
 * Exercises the scene-wide helpers that list waypoint containers, switch containers or waypoints
 * on and off, and look up the container of a waypoint. Each test builds routes in the fixture's
 * world, calls the static helpers and then reads the flags of the objects themselves. The rule
 * behind most results is that the helpers see active containers only, so a container that is off
 * is neither listed, searched nor switched.
 */
#include <gtest/gtest.h>

#include "routes/waypoint_util.h"
#include "tests/routes/route_fixture.h"

namespace Zelqor::Routes {
namespace {

class WaypointUtilTest : public ::testing::Test, public Testing::RouteFixture {
  protected:
    WaypointsContainer* first = nullptr;
    WaypointsContainer* second = nullptr;
    Waypoint* a = nullptr;
    Waypoint* b = nullptr;

    // Fills the four pointers, which stay null until this has run, and steps the world once so
    // that tests start from a scene that has had a frame.
    void BuildTwoRoutes() {
        world.Build([&] {
            first = &AddContainer("First");
            a = &AddWaypoint(first->Object(), "A");
            second = &AddContainer("Second");
            b = &AddWaypoint(second->Object(), "B");
        });
        world.Step(0.02f);
    }
};

TEST_F(WaypointUtilTest, NoActiveContainerMeansNothingFoundAndNothingSwitched) {
    EXPECT_TRUE(WaypointUtil::GetAllContainers().empty());
    WaypointUtil::ActivateAllWaypointContainersInScene(true);
    WaypointUtil::ActivateAllWaypointsInScene(false);

    BuildTwoRoutes();
    // Switched off directly on the objects, so each waypoint keeps its own active flag and would
    // show it if a helper had reached it.
    first->Object().SetActive(false);
    second->Object().SetActive(false);
    EXPECT_TRUE(WaypointUtil::GetAllContainers().empty());
    WaypointUtil::ActivateAllWaypointsInScene(false);
    WaypointUtil::ActivateAllWaypointContainersInScene(true);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_TRUE(a->Object().ActiveSelf()) << "waypoints of a hidden route are not touched";
}

TEST_F(WaypointUtilTest, SwitchingRoutesOffAndOnAgainLeavesThemOff) {
    BuildTwoRoutes();
    EXPECT_EQ(WaypointUtil::GetAllContainers(), (std::vector<WaypointsContainer*>{first, second}));

    WaypointUtil::ActivateAllWaypointContainersInScene(false);
    // Finds no container to switch, because the call before has just made both inactive.
    WaypointUtil::ActivateAllWaypointContainersInScene(true);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_FALSE(second->Object().ActiveSelf());
}

TEST_F(WaypointUtilTest, ShowingARouteAgainMakesItsWaypointsFresh) {
    BuildTwoRoutes();
    a->OnTriggerEnter(AddCollider("Player"));
    ASSERT_TRUE(a->IsPassed());

    WaypointUtil::ActivateAllWaypointContainersInScene(false);
    // The route has to be shown through its own object, as the helper no longer sees it.
    first->Object().SetActive(true);
    EXPECT_FALSE(a->IsPassed());
    EXPECT_EQ(DotColor(*a), Engine::Color::White());
}

TEST_F(WaypointUtilTest, SwitchingWaypointsLeavesContainersAsTheyAre) {
    BuildTwoRoutes();
    a->OnTriggerEnter(AddCollider("Player"));

    WaypointUtil::ActivateAllWaypointsInScene(false);
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_TRUE(first->Object().ActiveSelf());

    // This works in both directions, unlike switching containers: the containers stayed active, so
    // their waypoints can still be reached.
    WaypointUtil::ActivateAllWaypointsInScene(true);
    EXPECT_TRUE(a->Object().ActiveInHierarchy());
    EXPECT_FALSE(a->IsPassed());
}

TEST_F(WaypointUtilTest, GetContainerFindsTheFirstActiveContainerThatListsTheWaypoint) {
    Waypoint* inner = nullptr;
    WaypointsContainer *outer = nullptr, *nested = nullptr;
    world.Build([&] {
        outer = &AddContainer("Outer");
        // Nested is a child of Outer, so the waypoint below it ends up in the lists of both.
        nested = &AddContainer("Nested", &outer->Object());
        inner = &AddWaypoint(nested->Object(), "Inner");
    });
    BuildTwoRoutes();

    EXPECT_EQ(WaypointUtil::GetContainer(b), second);
    EXPECT_EQ(WaypointUtil::GetContainer(inner), outer) << "listed by both; the first wins";
    EXPECT_EQ(nested->waypoints.size(), 1u);

    // The inactive container still holds the waypoint, but the lookup passes it over and no other
    // container lists it.
    second->Object().SetActive(false);
    EXPECT_EQ(WaypointUtil::GetContainer(b), nullptr);
}

TEST_F(WaypointUtilTest, GetContainerIgnoresDestroyedEntries) {
    BuildTwoRoutes();
    // The entry stays in the list after its waypoint is gone, so the search must step over it to
    // reach the second container.
    world.DestroyImmediate(a->Object());
    ASSERT_EQ(first->waypoints.size(), 1u);
    EXPECT_EQ(WaypointUtil::GetContainer(nullptr), nullptr)
        << "a dead entry reads as none but is no match for none";
    EXPECT_EQ(WaypointUtil::GetContainer(b), second);
}

TEST_F(WaypointUtilTest, FindAPathIsAlwaysEmpty) {
    BuildTwoRoutes();
    EXPECT_TRUE(WaypointUtil::FindAPath(a, b).empty());
    EXPECT_TRUE(WaypointUtil::FindAPath(a, a).empty());
    EXPECT_TRUE(WaypointUtil::FindAPath(nullptr, nullptr).empty());
}

}  // namespace
}  // namespace Zelqor::Routes
