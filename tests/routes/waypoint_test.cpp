/*
 * Checks a waypoint's set-up, passing and resetting without physics. Waypoints are built inside
 * world.Build, a step or a re-enable runs their hooks, and OnTriggerEnter is then called directly
 * with a tagged collider. The outcome is read from IsPassed, the dot's colour and the captured
 * log. Dots start out on one shared material, so several tests watch that colouring one waypoint
 * leaves the others alone. The last test covers the list of waypoints a container gathers.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/routes/route_fixture.h"

namespace Zelqor::Routes {
namespace {

using Engine::Color;
using Type = Waypoint::WaypointType;

class WaypointTest : public ::testing::Test, public Testing::RouteFixture {};

// Reads each marker's own active flag and returns the names in the fixed order backward, forward,
// end, start, point. Comparing the whole list with a single name also catches a second marker left
// on.
std::vector<std::string> VisibleMarkers(const Waypoint& w) {
    std::vector<std::string> shown;
    for (const auto* marker : {&w.backward, &w.forward, &w.end, &w.start, &w.point}) {
        if ((*marker)->ActiveSelf())
            shown.push_back((*marker)->Name());
    }
    return shown;
}

TEST(WaypointTypes, OnlyAPointWaypointShowsItsDotAndCanBePassed) {
    struct Case {
        Type type;
        const char* marker;
        bool passes;
    };
    const Case cases[] = {{Type::Point, "Point", true},
                          {Type::Forward, "Forward", false},
                          {Type::Backward, "Backward", false},
                          {Type::Start, "Start", false},
                          {Type::End, "End", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        // A fresh fixture for each case keeps passed states and the shared dot material from
        // carrying over to the next type.
        Testing::RouteFixture route;
        Waypoint* w = nullptr;
        route.world.Build([&] {
            auto& container = route.AddContainer("Route");
            w = &route.AddWaypoint(container.Object(), "W", c.type);
        });
        // The step lets set-up run, which picks the visible marker and whitens the dot. The checks
        // below need both.
        route.world.Step(0.02f);
        EXPECT_EQ(VisibleMarkers(*w), std::vector<std::string>{c.marker});

        w->OnTriggerEnter(route.AddCollider("Player"));
        EXPECT_EQ(w->IsPassed(), c.passes);
        // Red is the fixture's default point colour. A waypoint that cannot be passed keeps the
        // white from set-up.
        EXPECT_EQ(Testing::RouteFixture::DotColor(*w), c.passes ? Color::Red() : Color::White());
    }
}

TEST_F(WaypointTest, OnlyThePlayerTagPassesAndOnlyThatDotChangesColour) {
    Waypoint *a = nullptr, *b = nullptr;
    world.Build([&] {
        auto& container = AddContainer("Route");
        a = &AddWaypoint(container.Object(), "A", Type::Point, Color::Green());
        b = &AddWaypoint(container.Object(), "B");
    });
    // The material is made blue first, so that white after the step can only come from set-up.
    dotMaterial->color = Color::Blue();
    world.Step(0.02f);
    EXPECT_EQ(dotMaterial->color, Color::White()) << "set-up whitens the shared dot material";

    // These tags include the ones the bus's end colliders carry. None of them may pass the
    // waypoint or colour its dot.
    for (const char* tag : {"Front", "Back", "Untagged"}) {
        a->OnTriggerEnter(AddCollider(tag));
        EXPECT_FALSE(a->IsPassed()) << tag;
    }
    EXPECT_EQ(RouteFixture::DotColor(*a), Color::White());

    a->OnTriggerEnter(AddCollider("Player"));
    EXPECT_TRUE(a->IsPassed());
    EXPECT_EQ(RouteFixture::DotColor(*a), Color::Green());
    EXPECT_FALSE(b->IsPassed());
    EXPECT_EQ(RouteFixture::DotColor(*b), Color::White());
    // The green went to a copy belonging to A. Had the shared material been coloured, B's dot
    // would have changed too.
    EXPECT_EQ(dotMaterial->color, Color::White());

    a->OnTriggerEnter(AddCollider("Player"));
    EXPECT_TRUE(a->IsPassed()) << "passing again changes nothing";
    EXPECT_EQ(RouteFixture::DotColor(*a), Color::Green());
}

TEST_F(WaypointTest, TypeErrorsAreLoggedAndTheWaypointStillWorks) {
    // Capture starts before the waypoints are built, so messages from their set-up are caught.
    Engine::LogCapture log;
    Waypoint *atStop = nullptr, *crossing = nullptr;
    world.Build([&] {
        auto& container = AddContainer("Route");
        atStop = &AddWaypoint(container.Object(), "AtStop", Type::Point);
        // The bus stop flag calls for Start or End, so a Point breaks the rule. Below, the
        // intersection flag calls for Point and meets a Forward.
        atStop->isInBusStop = true;
        crossing = &AddWaypoint(container.Object(), "Crossing", Type::Forward);
        crossing->isIntersected = true;
    });
    world.Step(0.02f);

    EXPECT_TRUE(log.Contains("This waypoint's type is must be Start or End"));
    EXPECT_TRUE(log.Contains("This waypoint's type is must be Point"));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, Engine::LogLevel::Error);
    // The mismatch is reported but not corrected: each waypoint still shows the marker of the type
    // it was given.
    EXPECT_EQ(VisibleMarkers(*atStop), std::vector<std::string>{"Point"});
    EXPECT_EQ(VisibleMarkers(*crossing), std::vector<std::string>{"Forward"});

    atStop->OnTriggerEnter(AddCollider("Player"));
    EXPECT_TRUE(atStop->IsPassed());
    EXPECT_EQ(atStop->type, Type::Point);
}

// The counterpart of the test above: the same two flags on types that suit them, so the log must
// stay empty.
TEST_F(WaypointTest, FittingFlagsLogNothing) {
    Engine::LogCapture log;
    world.Build([&] {
        auto& container = AddContainer("Route");
        AddWaypoint(container.Object(), "StopStart", Type::Start).isInBusStop = true;
        AddWaypoint(container.Object(), "StopEnd", Type::End).isInBusStop = true;
        AddWaypoint(container.Object(), "Crossing", Type::Point).isIntersected = true;
    });
    world.Step(0.02f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WaypointTest, ReenablingResetsOnlyThatWaypoint) {
    Waypoint *a = nullptr, *b = nullptr;
    world.Build([&] {
        auto& container = AddContainer("Route");
        a = &AddWaypoint(container.Object(), "A", Type::Point, Color::Green());
        b = &AddWaypoint(container.Object(), "B", Type::Point, Color::Blue());
    });
    world.Step(0.02f);
    a->OnTriggerEnter(AddCollider("Player"));
    // Both are passed before A is reset, so B staying passed and blue shows that the reset did not
    // spread.
    b->OnTriggerEnter(AddCollider("Player"));

    a->Object().SetActive(false);
    a->Object().SetActive(true);
    EXPECT_FALSE(a->IsPassed());
    EXPECT_EQ(RouteFixture::DotColor(*a), Color::White()) << "its own copy turns white";
    EXPECT_TRUE(b->IsPassed());
    EXPECT_EQ(RouteFixture::DotColor(*b), Color::Blue());

    // Enabling only the behaviour resets it as well.
    b->SetEnabled(false);
    // Here the object stays active and just the component is switched, so the reset must hang on
    // the component being enabled.
    b->SetEnabled(true);
    EXPECT_FALSE(b->IsPassed());
    EXPECT_EQ(RouteFixture::DotColor(*b), Color::White());
}

TEST_F(WaypointTest, LeavingTheVolumeKeepsTheWaypointPassed) {
    Waypoint* w = nullptr;
    world.Build([&] { w = &AddWaypoint(AddContainer("Route").Object(), "W"); });
    world.Step(0.02f);
    Engine::Collider& bus = AddCollider("Player");
    w->OnTriggerEnter(bus);
    w->OnTriggerLeave(bus);
    // The extra frames give a reset that came later than the leave call time to show up.
    world.StepFrames(3, 0.02f);
    EXPECT_TRUE(w->IsPassed());
}

TEST_F(WaypointTest, MissingDotRendererCannotPassAndSaysWhy) {
    Waypoint* w = nullptr;
    world.Build([&] {
        w = &AddWaypoint(AddContainer("Route").Object(), "Bare");
        // The renderer goes before set-up runs while the dot object stays, so the waypoint has a
        // point marker with nothing to colour.
        world.DestroyImmediate(*w->point->GetComponent<Engine::MeshRenderer>());
    });
    world.Step(0.02f);
    // Capture begins after set-up, so the single line expected below comes from the attempt to
    // pass. It must quote the waypoint's name, to tell which object lacks the renderer.
    Engine::LogCapture log;
    w->OnTriggerEnter(AddCollider("Player"));
    EXPECT_FALSE(w->IsPassed());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("'Bare'"), std::string::npos);
}

TEST_F(WaypointTest, ContainerListsActiveWaypointsDepthFirstOnceOnCreation) {
    WaypointsContainer* container = nullptr;
    Waypoint* late = nullptr;
    world.Build([&] {
        container = &AddContainer("Route");
        Engine::SceneObject& route = container->Object();
        AddWaypoint(route, "W1");
        Engine::SceneObject& group = world.CreateObject("Group", &route);
        AddWaypoint(group, "W2");
        AddWaypoint(group, "W3");
        late = &AddWaypoint(route, "Late");
        // Switched off within the build, so it is inactive when the container gathers its list.
        late->Object().SetActive(false);
        AddWaypoint(route, "W4");
    });

    auto names = [&] {
        std::vector<std::string> n;
        for (const auto& w : container->waypoints)
            n.push_back(w->Object().Name());
        return n;
    };
    // W2 and W3 sit in a group between W1 and W4. Their place in the list shows that a child's own
    // children come before its next sibling, an order a level-by-level search would not give.
    const std::vector<std::string> expected{"W1", "W2", "W3", "W4"};
    EXPECT_EQ(names(), expected);

    // Neither waking the late waypoint nor switching the container off and on may add it: the list
    // is fixed once gathered.
    late->Object().SetActive(true);
    world.StepFrames(2, 0.02f);
    container->Object().SetActive(false);
    container->Object().SetActive(true);
    EXPECT_EQ(names(), expected) << "never rebuilt";
}

}  // namespace
}  // namespace Zelqor::Routes
