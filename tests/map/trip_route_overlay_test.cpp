// The trip preview's route over a 400 px picture of a 200 m square (2 px a metre), centred on
// the town's origin: the bold line from the start stop through the route's points to the end
// stop, and the two stops marked.
#include "map/trip_route_overlay.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/ui/rect_transform.h"
#include "routes/bus_stop.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"
#include "tests/hud/hud_fixture.h"
#include "tests/map/map_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::UI::RectTransform;
using Zelqor::Map::TripRouteOverlay;

// Builds a shown map picture with the overlay on it, plus a trip that is kept in tripRef but not
// yet selected. A test selects it through Select when it is ready, so the case with no trip has
// nothing to undo. World x and z become picture x and y.
class TripRouteOverlayTest : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    TripRouteOverlay* overlay = nullptr;
    Zelqor::Routes::BusStop* start = nullptr;
    Zelqor::Routes::BusStop* end = nullptr;
    Engine::Ref<Zelqor::Game::Level> tripRef;

    void SetUp() override {
        world.Build([&] {
            MapTest::MapScene map = MapTest::BuildMapScene(world, {0, 100, 0}, 100);
            map.panel->SetActive(true);
            SceneObject& picture = map.target->Object();
            overlay = &picture.AddComponent<TripRouteOverlay>();
            overlay->camera = map.camera;
            overlay->picture = picture.GetComponent<RectTransform>();
            auto element = [&](const char* name) {
                return Engine::Ref<RectTransform>(
                    Engine::UI::CreateUIObject(world, name, &picture, {20, 20}, {0, 0})
                        .GetComponent<RectTransform>());
            };
            overlay->startMarker = element("Start");
            overlay->endMarker = element("End");
            // Eight segments a layer leave room for the three legs drawn here; the spare ones must
            // stay hidden, which Shown checks.
            for (int i = 0; i < 8; ++i) {
                overlay->casing.push_back(element("Casing"));
                overlay->line.push_back(element("Line"));
            }

            world.CreateObject("Game").AddComponent<Zelqor::Game::GameController>();
            auto& trip = world.CreateObject("Trip").AddComponent<Zelqor::Game::Level>();
            start = &world.CreateObject("Start stop").AddComponent<Zelqor::Routes::BusStop>();
            end = &world.CreateObject("End stop").AddComponent<Zelqor::Routes::BusStop>();
            // On the picture the route runs (-80, -80), (-80, 0), (80, 0), (80, 80), which makes
            // legs of 80, 160 and 80 px.
            start->Object().transform.SetPosition({-40, 0, -40});
            end->Object().transform.SetPosition({40, 0, 40});
            SceneObject& route = world.CreateObject("Route");
            trip.path = route.AddComponent<Zelqor::Routes::WaypointsContainer>();
            trip.start = *start;
            trip.end = *end;
            tripRef = trip;
            // Two points on the way, hidden as the route is until the preview shows it.
            for (Vec3 at : {Vec3{-40, 0, 0}, Vec3{40, 0, 0}}) {
                SceneObject& point = world.CreateObject("Point", &route);
                point.transform.SetPosition(at);
                point.AddComponent<Zelqor::Routes::Waypoint>();
            }
            route.SetActive(false);
        });
        // One frame passes with no trip selected, so a later selection has to be picked up by an
        // overlay that is already running.
        world.Step(0.02f);
    }
    // The overlay follows the selection during a frame, so the step is needed before anything can
    // be checked.
    void Select() {
        Zelqor::Game::GameController::Instance()->selectedLevel = tripRef;
        world.Step(0.02f);
    }
    // Counts segments by their own active flag: an unused one is switched off and stays in the
    // pool, so the pool's size says nothing about what is drawn.
    static int Shown(const std::vector<Engine::Ref<RectTransform>>& pool) {
        int n = 0;
        for (const auto& segment : pool)
            n += segment->Object().ActiveSelf();
        return n;
    }
};

TEST_F(TripRouteOverlayTest, TheLineRunsFromTheStartStopThroughEveryPointToTheEndStop) {
    Select();
    // Start to the first point, across, and on to the end stop: three legs in both layers.
    EXPECT_EQ(Shown(overlay->casing), 3);
    EXPECT_EQ(Shown(overlay->line), 3);
    const RectTransform& first = *overlay->line[0];
    // A segment is placed by its centre: halfway from (-80, -80) to (-80, 0) is (-80, -40). Taking
    // the two points in the wrong order would make the first leg end at (80, 0), with its centre
    // at (0, -40).
    EXPECT_NEAR(first.AnchoredPosition().x, -80, 1e-3f);
    EXPECT_NEAR(first.AnchoredPosition().y, -40, 1e-3f);
    // The leg is 80 px long and gets half a line width more, which carries it past its ends where
    // it meets the next leg.
    EXPECT_NEAR(first.SizeDelta().x, 80 + overlay->lineWidth / 2, 1e-3f);
    EXPECT_NEAR(first.SizeDelta().y, overlay->lineWidth, 1e-3f);
    EXPECT_NEAR(overlay->casing[0]->SizeDelta().y, overlay->casingWidth, 1e-3f);
    EXPECT_GT(overlay->casingWidth, overlay->lineWidth) << "the casing shows round the line";

    EXPECT_TRUE(overlay->startMarker->Object().ActiveSelf());
    EXPECT_EQ(overlay->startMarker->AnchoredPosition(), (Vec2{-80, -80}));
    EXPECT_EQ(overlay->endMarker->AnchoredPosition(), (Vec2{80, 80}));
}

TEST_F(TripRouteOverlayTest, AStopBeyondThePictureIsMarkedAtItsEdgeAndItsLegLeftOut) {
    // 300 m along x is 600 px, far past the picture's half width of 200.
    end->Object().transform.SetPosition({300, 0, 0});
    Select();
    // Only the leg from (80, 0) to the end stop goes; the two before it lie inside the picture.
    EXPECT_EQ(Shown(overlay->line), 2);
    // The marker is 20 px wide, so its centre stops 10 px short of the edge, at 190, and the whole
    // marker stays in the picture.
    EXPECT_NEAR(overlay->endMarker->AnchoredPosition().x, 200 - 10, 1e-3f);
    EXPECT_TRUE(overlay->endMarker->Object().ActiveSelf());
}

TEST_F(TripRouteOverlayTest, WithNoTripSelectedNothingIsDrawn) {
    world.Step(0.02f);
    EXPECT_EQ(Shown(overlay->casing), 0);
    EXPECT_EQ(Shown(overlay->line), 0);
    EXPECT_FALSE(overlay->startMarker->Object().ActiveSelf());
    EXPECT_FALSE(overlay->endMarker->Object().ActiveSelf());
}

}  // namespace
