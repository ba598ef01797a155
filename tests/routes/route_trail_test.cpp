// The line painted ahead of the bus: it starts at the last waypoint passed, fades along the way
// and is gone past its reach, in the guide colour of the player's scheme.
#include <gtest/gtest.h>

#include "hud/guidance_palette.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "route_fixture.h"
#include "routes/route_trail.h"

namespace Zelqor::Routes {
namespace {

class RouteTrailTest : public ::testing::Test, public Testing::RouteFixture {
  protected:
    void SetUp() override {
        previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        world.Build([&] {
            WaypointsContainer& route = AddContainer("Route");
            for (int i = 0; i < 4; ++i) {
                Waypoint& w = AddWaypoint(route.Object(), "Waypoint " + std::to_string(i));
                w.Object().transform.SetPosition({0, 0, 25.0f * static_cast<float>(i)});
                waypoints.push_back(&w);
            }
            trail = &route.Object().AddComponent<RouteTrail>();
            trail->route = route;
            trail->reach = 60;
            // Two pieces of 12.5 m per stretch of 25 m.
            for (int i = 0; i < 6; ++i) {
                Engine::SceneObject& piece = world.CreateObject("Piece", &route.Object());
                piece.transform.SetPosition({0, 0, 12.5f * static_cast<float>(i) + 6.25f});
                piece.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
                    Engine::Material::Create("Trail"));
                trail->pieces.emplace_back(piece);
                trail->pieceFrom.push_back(i / 2);
                trail->pieceLength.push_back(12.5f);
            }
        });
    }
    void TearDown() override { Engine::Prefs::Use(previous); }

    std::vector<float> Opacities() {
        world.Step(1 / 60.0f);
        std::vector<float> shown;
        for (auto& piece : trail->pieces) {
            shown.push_back(
                piece->ActiveSelf()
                    ? piece->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->color.a
                    : 0.0f);
        }
        return shown;
    }

    std::shared_ptr<Engine::PreferenceStore> previous;
    std::vector<Waypoint*> waypoints;
    RouteTrail* trail = nullptr;
};

TEST_F(RouteTrailTest, FadesAlongTheWayAheadAndStartsFromTheLastWaypointPassed) {
    const auto fresh = Opacities();
    EXPECT_FLOAT_EQ(fresh[0], trail->opacity);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_LT(fresh[i], fresh[i - 1]) << i;
    // 62.5 m down the line lies past the reach of 60 m.
    EXPECT_EQ(fresh[5], 0);

    Engine::Collider& bus = AddCollider("Player");
    waypoints[1]->OnTriggerEnter(bus);
    const auto later = Opacities();
    EXPECT_EQ(later[0], 0);
    EXPECT_EQ(later[1], 0);
    EXPECT_FLOAT_EQ(later[2], trail->opacity);
    EXPECT_GT(later[5], 0);
}

// A bus that has swung past a waypoint without its trigger (cutting the corner) leaves the next
// stretch's first piece behind it: drawn, it would stick out from under the bus.
TEST_F(RouteTrailTest, HidesWhatLiesJustBehindTheBusOnTheNextStretchToo) {
    Engine::SceneObject* bus = nullptr;
    world.Build([&] {
        bus = &world.CreateObject("Bus");
        bus->AddComponent<Engine::Vehicle::VehicleController>();
    });
    bus->transform.SetPosition({0, 0, 35});
    const auto shown = Opacities();
    // Pieces at 6.25 and 18.75 m (the stretch driven) and 31.25 m (the next one) lie behind.
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[2], 0);
    EXPECT_GT(shown[3], 0);
    // Far behind, a piece of a stretch still to drive is where the route comes back: it stays.
    bus->transform.SetPosition({0, 0, -20});
    bus->transform.SetRotation(Engine::Quat::Euler(0, 180, 0));
    const auto turned = Opacities();
    EXPECT_EQ(turned[0], 0);
    EXPECT_GT(turned[2], 0);
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
}

TEST_F(RouteTrailTest, TakesTheGuideColourOfTheScheme) {
    Engine::PlainKeys::kColours.Set(static_cast<int>(Hud::ColourScheme::HighContrast));
    Opacities();
    const Engine::Color shown =
        trail->pieces[0]->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->color;
    const Engine::Color guide = Hud::ColourOf(Hud::ColourScheme::HighContrast, Hud::Meaning::Guide);
    EXPECT_FLOAT_EQ(shown.r, guide.r);
    EXPECT_FLOAT_EQ(shown.g, guide.g);
    EXPECT_FLOAT_EQ(shown.b, guide.b);
}

}  // namespace
}  // namespace Zelqor::Routes
