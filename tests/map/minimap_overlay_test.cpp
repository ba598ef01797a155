// The minimap's overlay on a 400 px picture of a 200 m square (2 px a metre), centred on the
// town's origin: the bus's arrow, the end stop and the route's line where they lie on it.
#include "map/minimap_overlay.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/level.h"
#include "map/minimap_ui.h"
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
using Zelqor::Map::MinimapOverlay;

class MinimapOverlayTest : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    MinimapOverlay* overlay = nullptr;
    Engine::Vehicle::VehicleController* bus = nullptr;
    Zelqor::Routes::BusStop* end = nullptr;
    SceneObject* route = nullptr;
    Engine::Ref<Zelqor::Game::Level> levelRef;

    void SetUp() override {
        world.Build([&] {
            MapTest::MapScene map = MapTest::BuildMapScene(world, {0, 100, 0}, 100);
            map.panel->SetActive(true);
            SceneObject& picture = map.target->Object();
            overlay = &picture.AddComponent<MinimapOverlay>();
            overlay->minimapCamera = map.camera;
            overlay->picture = picture.GetComponent<RectTransform>();
            auto element = [&](const char* name) {
                return Engine::Ref<RectTransform>(
                    Engine::UI::CreateUIObject(world, name, &picture, {20, 20}, {0, 0})
                        .GetComponent<RectTransform>());
            };
            overlay->busArrow = element("Bus");
            overlay->endMarker = element("End");
            for (int i = 0; i < 8; ++i)
                overlay->routeSegments.push_back(element("Segment"));

            bus = &HudTest::BuildVehicle(world);
            world.CreateObject("Game").AddComponent<Zelqor::Game::GameController>();
            auto& level = world.CreateObject("Level").AddComponent<Zelqor::Game::Level>();
            end = &world.CreateObject("End stop").AddComponent<Zelqor::Routes::BusStop>();
            route = &world.CreateObject("Route");
            level.path = route->AddComponent<Zelqor::Routes::WaypointsContainer>();
            level.end = *end;
            levelRef = level;
            // Three points north of the origin, the last beyond the picture's top.
            for (float z : {20.0f, 60.0f, 140.0f}) {
                SceneObject& point = world.CreateObject("Point", route);
                point.transform.SetPosition({0, 0, z});
                point.AddComponent<Zelqor::Routes::Waypoint>();
            }
        });
        world.Step(0.02f);
    }
    void Place(Vec3 busAt, float yaw, Vec3 endAt) {
        bus->Object().transform.SetPositionAndRotation(busAt, Engine::Quat::Euler(0, yaw, 0));
        end->Object().transform.SetPosition(endAt);
        end->Object().SetActive(true);
        // As the controller holds the level being driven.
        Zelqor::Game::GameController::Instance()->selectedLevel = levelRef;
        world.Step(0.02f);
    }
    int SegmentsShown() const {
        int n = 0;
        for (const auto& segment : overlay->routeSegments)
            n += segment->Object().ActiveSelf();
        return n;
    }
};

TEST_F(MinimapOverlayTest, TheBusIsAnArrowWhereItStandsPointingItsHeading) {
    Place({0, 0, 0}, 90, {30, 0, 40});
    EXPECT_EQ(overlay->busArrow->AnchoredPosition(), (Vec2{0, 0}));
    const Vec3 up = overlay->busArrow->Object().transform.LocalRotation() * Vec3{0, 1, 0};
    EXPECT_NEAR(up.x, 1.0f, 1e-3f) << "heading east, the arrow points right";
    EXPECT_NEAR(overlay->endMarker->AnchoredPosition().x, 60, 1e-3f);
    EXPECT_NEAR(overlay->endMarker->AnchoredPosition().y, 80, 1e-3f);
    // Off the picture the end stop is held at its edge, on its side.
    Place({0, 0, 0}, 0, {500, 0, 0});
    EXPECT_NEAR(overlay->endMarker->AnchoredPosition().x, 200 - 10, 1e-3f);
    EXPECT_TRUE(overlay->endMarker->Object().ActiveSelf());
    // A bus beyond the picture has no arrow.
    Place({0, 0, -150}, 0, {30, 0, 40});
    EXPECT_FALSE(overlay->busArrow->Object().ActiveSelf());
}

TEST_F(MinimapOverlayTest, TheRouteRunsFromTheBusThroughItsPointsAndStopsAtThePicturesEdge) {
    Place({0, 0, 0}, 0, {30, 0, 40});
    // Bus to 20 m and 20 m to 60 m; the point at 140 m lies beyond the picture.
    EXPECT_EQ(SegmentsShown(), 2);
    const RectTransform& first = *overlay->routeSegments[0];
    EXPECT_NEAR(first.AnchoredPosition().y, 20, 1e-3f);
    EXPECT_NEAR(first.SizeDelta().x, 40 + overlay->lineWidth / 2, 1e-3f);
    EXPECT_NEAR(first.SizeDelta().y, overlay->lineWidth, 1e-3f);
    route->SetActive(false);
    world.Step(0.02f);
    EXPECT_EQ(SegmentsShown(), 0);
}

}  // namespace
