/*
 * Checks the panel that previews a selected trip: what switching it on does to the bus, the texts
 * and the route, and what Close undoes. The fixture builds a map scene, a trip with its route and
 * a bus, and leaves the panel hidden. Setup hangs on the panel's change from hidden to shown, so a
 * test sets the trip's fields before it calls Open, and has to call Hide before another Open can
 * take effect. Panning is a separate path: a gesture reaches the preview only through a listener
 * that the test connects.
 */
#include "map/pick_level_ui.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"
#include "tests/hud/hud_fixture.h"
#include "tests/map/map_fixture.h"

namespace Zelqor::Map {
namespace {

using Engine::SceneObject;
using MapTest::kFrame;
using MapTest::kSurfaceCentre;
using MapTest::Vec3;
using Zelqor::Routes::Waypoint;

class TripPreview : public ::testing::Test {
  protected:
    // Declared before the world, so it is constructed first and destroyed last, and the world
    // lives wholly within its scope.
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    MapTest::MapScene scene;
    Zelqor::Game::GameController* controller = nullptr;
    Game::Level* trip = nullptr;
    SceneObject* route = nullptr;
    Engine::Vehicle::VehicleController* vehicle = nullptr;
    PickLevelUI* preview = nullptr;

    void SetUp() override {
        world.Build([&] {
            scene = MapTest::BuildMapScene(world, {500, 400, 500}, 300);
            preview = &scene.panel->AddComponent<PickLevelUI>();
            preview->wholeCamera = scene.camera;
            preview->target = scene.target;
            auto text = [&](const char* name) {
                return Engine::Ref<Engine::UI::Text>(
                    Engine::UI::CreateUIObject(world, name, scene.panel)
                        .AddComponent<Engine::UI::Text>());
            };
            preview->costText = text("Cost");
            preview->distanceText = text("Distance");
            preview->timerText = text("Timer");

            controller = &world.CreateObject("Game").AddComponent<Zelqor::Game::GameController>();
            trip = &world.CreateObject("Trip").AddComponent<Game::Level>();
            trip->type = Game::Level::LevelType::Inifinte;
            trip->path = BuildRoute();
            // The preview finds its trip through the controller, so resetting this field is enough
            // to leave it with nothing to show.
            controller->selectedLevel = trip;

            vehicle = &HudTest::BuildVehicle(world);
            // Opening makes this body kinematic and Close releases it, so the bus needs one here.
            vehicle->Object().AddComponent<Engine::Rigidbody>();
        });
        // As infinite mode leaves an offer: the route hidden, the bus driving.
        route->SetActive(false);
        // With the engine running first, a later check that engineOn is false proves that opening
        // stopped it.
        vehicle->TurnEngineOnImmediate();
    }
    // Clears the static player vehicle while the world still exists, so that the next test does
    // not inherit a pointer into a destroyed world.
    void TearDown() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    // Twelve waypoints of every type: on the route object, on children, one level deeper, and
    // under a child that is switched off.
    Zelqor::Routes::WaypointsContainer* BuildRoute() {
        route = &world.CreateObject("Route");
        auto& container = route->AddComponent<Zelqor::Routes::WaypointsContainer>();
        auto waypoint = [&](SceneObject& parent, Waypoint::WaypointType type) {
            world.CreateObject("Waypoint", &parent).AddComponent<Waypoint>().type = type;
        };
        // The count is 1 here, then 6 points and a Forward on the route, 2 under Bend, 1 under Off
        // and the End: 12 in all.
        route->AddComponent<Waypoint>().type = Waypoint::WaypointType::Start;
        for (int i = 0; i < 6; ++i)
            waypoint(*route, Waypoint::WaypointType::Point);
        waypoint(*route, Waypoint::WaypointType::Forward);
        SceneObject& bend = world.CreateObject("Bend", route);
        waypoint(bend, Waypoint::WaypointType::Backward);
        waypoint(bend, Waypoint::WaypointType::Point);
        SceneObject& off = world.CreateObject("Off", route);
        // Switched off before its waypoint is added, so that waypoint stays inactive in the
        // hierarchy even when the route itself is shown.
        off.SetActive(false);
        waypoint(off, Waypoint::WaypointType::Point);
        waypoint(*route, Waypoint::WaypointType::End);
        return &container;
    }

    // Only a change from inactive to active counts as opening; calling this on a shown panel sets
    // nothing up.
    void Open() { scene.panel->SetActive(true); }
    void Hide() { scene.panel->SetActive(false); }
    std::string Cost() const { return preview->costText->text; }
    std::string Distance() const { return preview->distanceText->text; }
    std::string Timer() const { return preview->timerText->text; }
    bool Kinematic() const { return vehicle->Body()->IsKinematic(); }
};

TEST_F(TripPreview, OpeningStopsTheBusFillsTheFactsAndShowsTheRoute) {
    trip->coins = 100;
    trip->minutes = 9;
    trip->seconds = 59;
    Open();
    EXPECT_TRUE(Kinematic());
    EXPECT_FALSE(vehicle->engineOn);
    EXPECT_FALSE(vehicle->controlEnabled);
    EXPECT_EQ(Cost(), "$ 100");
    // 300 m is 12 waypoints at 25 m each; missing the one under the switched-off child would give
    // 275 m.
    EXPECT_EQ(Distance(), "300 m") << "12 waypoints of any type, counted while hidden";
    EXPECT_EQ(Timer(), "9:59");
    EXPECT_TRUE(route->ActiveSelf()) << "the controller shows the trip's route";
}

TEST_F(TripPreview, TheTimeLimitIsWholeNumbersWithoutLeadingZeros) {
    struct Case {
        float minutes, seconds;
        const char* text;
    };
    // Values are rounded to the nearest whole number, not cut: 2.6 minutes gives 3 and 7.4 seconds
    // gives 7. Seconds are not padded, so zero shows as 3:0.
    for (const Case& c :
         {Case{2.6f, 0, "3:0"}, Case{5, 0, "5:0"}, Case{0, 7.4f, "0:7"}, Case{12, 30, "12:30"}}) {
        trip->minutes = c.minutes;
        trip->seconds = c.seconds;
        Open();
        EXPECT_EQ(Timer(), c.text);
        // Without this the next Open would find the panel already shown, and the timer would keep
        // the previous case's text.
        Hide();
    }
}

TEST_F(TripPreview, ShowingAgainWithoutHidingSetsUpOnce) {
    trip->coins = 100;
    Open();
    // This and the control flag below are probes: a second setup would put $ 40 in the cost and
    // switch control off again.
    trip->coins = 40;
    vehicle->controlEnabled = true;
    for (int frame = 0; frame < 3; ++frame)
        Open();
    EXPECT_EQ(Cost(), "$ 100");
    EXPECT_TRUE(vehicle->controlEnabled);

    Hide();
    Open();
    EXPECT_EQ(Cost(), "$ 40");
    EXPECT_FALSE(vehicle->controlEnabled);
}

TEST_F(TripPreview, CloseHandsTheBusBackAndHidesTheRouteButNotThePanel) {
    Open();
    preview->Close();
    EXPECT_FALSE(route->ActiveSelf());
    EXPECT_FALSE(Kinematic());
    EXPECT_TRUE(vehicle->controlEnabled);
    // Hiding the panel is a separate step that Close leaves to its caller.
    EXPECT_TRUE(scene.panel->ActiveSelf());
}

TEST_F(TripPreview, NothingToPreviewLeavesTheBusAndTextsAlone) {
    controller->selectedLevel.Reset();
    // A marker text, so that a write to the cost would be noticed.
    preview->costText->text = "before";
    Open();
    EXPECT_FALSE(Kinematic());
    EXPECT_TRUE(vehicle->controlEnabled);
    EXPECT_EQ(Cost(), "before");
}

TEST_F(TripPreview, PansOnlyThroughWhatTheSceneConnects) {
    Open();
    // Frames run below; this scene has no levels for the controller's first frame to load.
    controller->SetEnabled(false);
    EXPECT_FALSE(scene.gestures->Enabled()) << "the panel switches no recognizer on";
    // The object must be active and both components enabled before they can follow the finger.
    scene.gestures->Object().SetActive(true);
    scene.gestures->SetEnabled(true);
    scene.pan->SetEnabled(true);
    const Vec3 start = scene.camera->Object().transform.Position();
    MapTest::Finger finger(world, 0);
    finger.Down(kSurfaceCentre);
    finger.Move({kSurfaceCentre.x, kSurfaceCentre.y + 100});
    world.StepFrames(3, kFrame);
    EXPECT_EQ(scene.camera->Object().transform.Position(), start) << "nothing subscribed";

    Engine::LogCapture log;
    scene.pan->gesture.AddListener(
        [this](const Engine::Gestures::GestureEvent& e) { preview->OnGesture(e); });
    world.StepFrames(3, kFrame);
    // The finger rests 100 above its press point, which is the up direction, so the camera moves
    // along z. Three frames at 2 a frame make 6: the step repeats while the finger is held still.
    EXPECT_EQ(scene.camera->Object().transform.Position(), (start + Vec3{0, 0, 6}));
    finger.Up({kSurfaceCentre.x, kSurfaceCentre.y + 100});
    world.Step(kFrame);
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace Zelqor::Map
