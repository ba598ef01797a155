// The player's colour scheme reaches every meaning-carrying colour of the driving scene, and a
// change of the setting shows on the next frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "hud/guidance_colours.h"
#include "hud/guidance_palette.h"
#include "hud/meaning_colour.h"
#include "platform/physics/collider.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/vehicle/dashboard.h"
#include "routes/bus_stop.h"
#include "routes/parking_aid.h"
#include "routes/waypoint.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using Zelqor::Hud::ColourOf;
using Zelqor::Hud::ColourScheme;
using Zelqor::Hud::Meaning;

// Compares exactly, without a tolerance, and leaves alpha out, so a material or dot may have a
// transparency of its own and still match the palette.
bool SameRgb(Engine::Color a, Engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A failed ASSERT returns from this helper only; the calling test goes on with its next step.
// ASSERT also requires the function to return void.
void ExpectScheme(Engine::World& world, ColourScheme scheme) {
    auto* colours = world.FindOfType<Zelqor::Hud::GuidanceColours>();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->Applied(), scheme);
    const auto* dashboard = colours->dashboard.Get();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->handbrakeLit, ColourOf(scheme, Meaning::Danger));
    EXPECT_EQ(dashboard->lightOff, ColourOf(scheme, Meaning::Off));
    const auto* aid = colours->parkingAid.Get();
    ASSERT_NE(aid, nullptr);
    EXPECT_EQ(aid->touchedColor, ColourOf(scheme, Meaning::Done));
    EXPECT_EQ(aid->untouchedColor, ColourOf(scheme, Meaning::Off));
    ASSERT_EQ(colours->materials.size(), 3u);
    // Each material is stored with the meaning it stands for, so the expected colour is looked up
    // per entry.
    for (const auto& [material, meaning] : colours->materials)
        EXPECT_TRUE(SameRgb(material->color, ColourOf(scheme, meaning)));
    for (auto* stop : world.FindAllOfType<Zelqor::Routes::BusStop>())
        EXPECT_EQ(stop->parkedColor, ColourOf(scheme, Meaning::Done));
    const auto waypoints = world.FindAllOfType<Zelqor::Routes::Waypoint>();
    ASSERT_FALSE(waypoints.empty());
    for (auto* waypoint : waypoints)
        EXPECT_TRUE(SameRgb(waypoint->pointColor, ColourOf(scheme, Meaning::Done)));
    // The images that always mean the same: gauges, the low-fuel sign, stars.
    int coloured = 0;
    for (Engine::SceneObject* root : world.LiveRoots()) {
        // The argument true brings in inactive objects too, and the check below then drops
        // whatever is hidden as a whole.
        for (auto* c : root->GetComponentsInChildren<Zelqor::Hud::MeaningColour>(true)) {
            if (!c->Object().ActiveInHierarchy())
                continue;
            // Counted so that the loop cannot pass merely because it found no visible image.
            ++coloured;
            EXPECT_EQ(c->Object().GetComponent<Engine::UI::Image>()->color,
                      ColourOf(scheme, c->Current()))
                << c->Object().Name();
        }
    }
    // The fuel and body gauges; the stars and the parking aid are hidden now and take the
    // scheme when they show.
    EXPECT_GE(coloured, 2);
}

TEST(ColourScheme, TheDrivingSceneTakesTheStoredSchemeAndFollowsAChange) {
    ScenesTest::GameWorld game;
    // Stored before the scene opens, so the first check covers the scheme taken at start, and the
    // later ones cover a change while the scene runs.
    Engine::PlainKeys::kColours.Set(static_cast<int>(ColourScheme::RedGreenSafe));
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step(2);
    ExpectScheme(game.world, ColourScheme::RedGreenSafe);
    Engine::PlainKeys::kColours.Set(static_cast<int>(ColourScheme::HighContrast));
    // A single step is enough here: the new setting must show on the very next frame.
    game.Step();
    ExpectScheme(game.world, ColourScheme::HighContrast);
    // A panel that comes up later shows the scheme of the moment.
    auto* aid = game.world.FindOfType<Zelqor::Hud::GuidanceColours>()->parkingAid->panel.Get();
    ASSERT_NE(aid, nullptr);
    // Once the panel is active, its images are no longer passed over in ExpectScheme and are
    // checked with the rest.
    aid->SetActive(true);
    game.Step();
    ExpectScheme(game.world, ColourScheme::HighContrast);
    aid->SetActive(false);
    // Something that is not a scheme reads as the standard one.
    Engine::PlainKeys::kColours.Set(17);
    // 17 matches no scheme, and after one step the scene must have left HighContrast for Standard.
    game.Step();
    ExpectScheme(game.world, ColourScheme::Standard);
}

TEST(ColourScheme, APassedDotTakesTheNewSchemeToo) {
    ScenesTest::GameWorld game;
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step(2);
    auto waypoints = game.world.FindAllOfType<Zelqor::Routes::Waypoint>();
    // Takes the first waypoint of type Point; the check that follows guards against a scene
    // without one.
    auto passed = std::find_if(waypoints.begin(), waypoints.end(), [](auto* w) {
        return w->type == Zelqor::Routes::Waypoint::WaypointType::Point;
    });
    ASSERT_NE(passed, waypoints.end());
    // The handler is called directly with the collider of the player's bus, which marks the dot as
    // passed without driving there.
    Engine::SceneObject* body = game.world.FindWithTag("Player");
    ASSERT_NE(body, nullptr);
    auto* collider = body->GetComponent<Engine::Collider>();
    ASSERT_NE(collider, nullptr);
    (*passed)->OnTriggerEnter(*collider);
    ASSERT_TRUE((*passed)->IsPassed());
    // Looks at the material that is drawn, while ExpectScheme reads only the waypoint's pointColor
    // field. A passed dot could have the right field and still show the old colour.
    auto& renderer = *(*passed)->point->GetComponent<Engine::MeshRenderer>();
    Engine::PlainKeys::kColours.Set(static_cast<int>(ColourScheme::BlueYellowSafe));
    game.Step();
    EXPECT_TRUE(SameRgb(renderer.GetMaterial().color,
                        ColourOf(ColourScheme::BlueYellowSafe, Meaning::Done)));
}

}  // namespace
