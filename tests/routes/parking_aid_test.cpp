// The parking aid in a level being driven: its figures for a bus placed at known offsets from the
// end stop's bay, the volumes it shows as touched (read from the stops' shared flags, never
// written), its tone, its range, and its setting.
#include "routes/parking_aid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "tests/game/level_fixture.h"

namespace {

using Engine::Quat;
using Engine::SceneObject;
using Engine::Vec3;
using LevelTest::BusStop;
using LevelTest::GameState;
using Zelqor::Routes::ParkingAid;
namespace UI = Engine::UI;

// The order is back, back left, back right, front, front left, front right. The aid's touched
// array and its lights use the same order, so the tests can compare them index by index.
std::array<bool, 6> SharedFlags() {
    return {BusStop::back,  BusStop::backLeft,  BusStop::backRight,
            BusStop::front, BusStop::frontLeft, BusStop::frontRight};
}

class ParkingAidTest : public ::testing::Test {
  protected:
    LevelTest::LevelScene scene;
    ParkingAid* aid = nullptr;

    // Builds the aid's interface by hand and fills in its references before the scene starts, then
    // boards the bus, since the aid shows only while a level is being driven.
    void SetUp() override {
        Engine::World& world = scene.world;
        world.Build([&] {
            SceneObject& holder = UI::CreateUIObject(world, "Parking aid", scene.hud.object);
            aid = &holder.AddComponent<ParkingAid>();
            SceneObject& panel = UI::CreateUIObject(world, "Panel", &holder);
            // The panel is a child of the object that carries the aid, so it can be hidden while
            // the component stays active and able to show it again.
            aid->panel = panel;
            auto text = [&](const char* name) {
                return Engine::Ref<UI::Text>(
                    UI::CreateUIObject(world, name, &panel).AddComponent<UI::Text>());
            };
            aid->distanceText = text("Distance");
            aid->sidewaysText = text("Sideways");
            aid->angleText = text("Angle");
            aid->closenessGauge =
                UI::CreateUIObject(world, "Gauge", &panel).AddComponent<UI::Image>();
            // One light for each of the six volumes, matched to the flags by index.
            for (auto& light : aid->volumeLights)
                light = UI::CreateUIObject(world, "Volume", &panel).AddComponent<UI::Image>();
            SceneObject& bay = UI::CreateUIObject(world, "Bay picture", &panel);
            aid->bayPicture = bay.GetComponent<UI::RectTransform>();
            aid->busPicture =
                UI::CreateUIObject(world, "Bus picture", &bay).GetComponent<UI::RectTransform>();
        });
        scene.Start();
        ASSERT_TRUE(scene.Board());
    }

    const BusStop& EndStop() const { return *scene.levels[0]->end; }
    // The bus at an offset in the end bay's frame (it faces +z like every stop): metres right,
    // metres forward, degrees turned right; two steps let the volumes see it.
    void PlaceBus(float right, float forward, float turn = 0) {
        // The offset can be added in world axes because the bay faces +z; a turned bay would need
        // it rotated first.
        const Vec3 bay = EndStop().Object().transform.Position();
        scene.Vehicle()->Object().transform.SetPositionAndRotation(
            bay + Vec3{right, 0, forward}, Quat::AngleAxis(turn, {0, 1, 0}));
        scene.Step(2);
    }
    bool Up() const { return aid->panel->ActiveSelf(); }
    // A running total since the scene began, so a test has to compare two readings, as BeepsOver
    // does.
    int Beeps() const { return aid->Object().GetComponent<Engine::AudioSource>()->PlayCount(); }
    int BeepsOver(float seconds) {
        const int before = Beeps();
        scene.StepSeconds(seconds);
        return Beeps() - before;
    }
};

// The figures tell where the bus is from the bay, while the texts tell where the bay is from the
// bus, so the directions are opposite: a bus 0.6 m to the right reads "Bay 0.6 m to the left".
TEST_F(ParkingAidTest, FiguresAndTouchedVolumesForABusAtKnownOffsets) {
    const struct {
        const char* name;
        float right, forward, turn;
        const char *distance, *sideways, *angle;
    } cases[] = {
        {"centred", 0, 0, 0, "On the mark", "In line", "Straight"},
        {"0.6 m right of the bay", 0.6f, 0, 0, "On the mark", "Bay 0.6 m to the left", "Straight"},
        {"1.5 m past the bay's centre", 0, 1.5f, 0, "Bay 1.5 m behind", "In line", "Straight"},
        {"10 degrees turned", 0, 0, 10, "On the mark", "In line", "Turned 10\u00b0 right"},
        {"0.6 m to the left, 1.5 m short, turned left", -0.6f, -1.5f, -10, "Bay 1.5 m ahead",
         "Bay 0.6 m to the right", "Turned 10\u00b0 left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBus(c.right, c.forward, c.turn);
        ASSERT_TRUE(aid->Reading().has_value());
        // The distance is the straight line to the bay's centre and has no sign: 0.6 m aside and
        // 1.5 m short give about 1.62 m. The other figures keep theirs, positive for forward,
        // right and turned right.
        const auto& f = aid->Reading()->figures;
        // The bus settles a few millimetres on its springs.
        EXPECT_NEAR(f.distance, std::hypot(c.right, c.forward), 0.02f);
        EXPECT_NEAR(f.lengthways, c.forward, 0.02f);
        EXPECT_NEAR(f.sideways, c.right, 0.02f);
        EXPECT_NEAR(f.angle, c.turn, 0.2f);
        // This text covers the lengthways offset only, so a bus 0.6 m aside still reads "On the
        // mark".
        EXPECT_EQ(aid->distanceText->text, c.distance);
        EXPECT_EQ(aid->sidewaysText->text, c.sideways);
        EXPECT_EQ(aid->angleText->text, c.angle);
        // What the aid shows is what the volumes recorded.
        EXPECT_EQ(aid->Reading()->touched, SharedFlags());
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(aid->volumeLights[i]->color,
                      SharedFlags()[i] ? aid->touchedColor : aid->untouchedColor);
        }
    }

    PlaceBus(0, 0);
    EXPECT_TRUE(aid->Reading()->AllTouched()) << "centred, the bus is in all six";
    PlaceBus(0.6f, 0);
    // In the order of SharedFlags, indexes 1 and 4 are the left volumes.
    EXPECT_EQ(SharedFlags(), (std::array<bool, 6>{true, false, true, true, false, true}))
        << "0.6 m to the right, the body leaves the two left volumes";
    // Too far forward by 1.5 m, the bus leaves both the back and the front volume, so the aid has
    // to report more than the side volumes.
    PlaceBus(0, 1.5f);
    EXPECT_FALSE(BusStop::back);
    EXPECT_FALSE(BusStop::front);
}

TEST_F(ParkingAidTest, ItReadsTheSharedFlagsAndNeverChangesThem) {
    // No volume is touched here, so no contact rewrites the flags while the test sets them by
    // hand, and the aid is still near enough to give a reading.
    PlaceBus(3, -20);  // in range, in no volume
    // None, a mixture and all, so that neither clearing nor setting a flag could go unnoticed.
    const std::array<std::array<bool, 6>, 3> patterns = {{
        {false, false, false, false, false, false},
        {true, false, false, false, true, false},
        {true, true, true, true, true, true},
    }};
    for (const auto& pattern : patterns) {
        BusStop::back = pattern[0];
        BusStop::backLeft = pattern[1];
        BusStop::backRight = pattern[2];
        BusStop::front = pattern[3];
        BusStop::frontLeft = pattern[4];
        BusStop::frontRight = pattern[5];
        // Several steps give the aid repeated chances to write; a single one might miss a change
        // made later.
        scene.Step(20);
        EXPECT_EQ(SharedFlags(), pattern);
        ASSERT_TRUE(aid->Reading().has_value());
        EXPECT_EQ(aid->Reading()->touched, pattern);
    }
}

// The picture has the bay's front up: a bus right of the bay and short of it is drawn to the
// right and below the bay's centre, turned clockwise when it is turned right; far off it stays
// at the picture's edge.
TEST_F(ParkingAidTest, ThePictureShowsTheBusWhereItStandsInTheBay) {
    const float scale = aid->pictureScale;
    PlaceBus(0.6f, -1.5f, 10);
    const Vec3 size = scene.Vehicle()->handling.size;
    // Seen from above: the bus's width is the picture's x and its length, the z of its size, is
    // the picture's y.
    EXPECT_NEAR(aid->busPicture->SizeDelta().x, size.x * scale, 1e-3f);
    EXPECT_NEAR(aid->busPicture->SizeDelta().y, size.z * scale, 1e-3f);
    // The bay has to be drawn larger than the bus in both directions, or a parked bus would cover
    // its outline.
    EXPECT_GT(aid->bayPicture->SizeDelta().x, aid->busPicture->SizeDelta().x);
    EXPECT_GT(aid->bayPicture->SizeDelta().y, aid->busPicture->SizeDelta().y);
    EXPECT_NEAR(aid->busPicture->AnchoredPosition().x, 0.6f * scale, 0.2f);
    EXPECT_NEAR(aid->busPicture->AnchoredPosition().y, -1.5f * scale, 0.2f);
    // The picture's upward axis after the rotation points where the bus's front is drawn. For 10
    // degrees clockwise its x is sin 10°, about 0.17, which clears the 0.1 limit below; turning
    // the wrong way would make it negative.
    const Vec3 up = aid->busPicture->Object().transform.LocalRotation() * Vec3{0, 1, 0};
    EXPECT_GT(up.x, 0.1f) << "turned right, its front leans right in the picture";

    PlaceBus(0, -30);
    // Thirty metres short would lie far below the picture, so the position is held at the reach,
    // negative because the bus is behind the bay.
    EXPECT_FLOAT_EQ(aid->busPicture->AnchoredPosition().y, -aid->pictureReach.y);
}

TEST_F(ParkingAidTest, TheToneQuickensAsTheBusClosesInAndHoldsSteadyWhenParked) {
    // Together with the 35 m case below, this places the limit of the range between 35 and 55 m
    // without fixing the exact figure.
    PlaceBus(0, -55);
    EXPECT_FALSE(Up()) << "55 m out of range";
    EXPECT_EQ(BeepsOver(3), 0);

    PlaceBus(0, -35);
    EXPECT_TRUE(Up());
    const int far = BeepsOver(6);
    // Also one metre aside, which barely changes the distance: about 15.03 m.
    PlaceBus(1, -15);
    const int nearer = BeepsOver(6);
    PlaceBus(0, -2);
    const int close = BeepsOver(6);
    PlaceBus(0, 0);
    ASSERT_TRUE(aid->Reading()->AllTouched());
    const int parked = BeepsOver(6);
    // The same six seconds are counted at each place, so more beeps can only mean a shorter
    // interval.
    EXPECT_LT(far, nearer);
    EXPECT_LT(nearer, close);
    EXPECT_LT(close, parked);
    // The expected count is the time divided by the interval. The tolerance allows for a beep
    // falling just inside or outside either end of the window.
    EXPECT_NEAR(far, 6 / Zelqor::Routes::BeepInterval(35, false), 1.5f);
    // Once all six volumes are touched the interval is the fixed steady one, no longer worked out
    // from the distance. It is short, so the count is larger and the tolerance wider.
    EXPECT_NEAR(parked, 6 / Zelqor::Routes::kSteadyBeep, 3);
    // Under the engine, not over it.
    const auto& requests = aid->Object().GetComponent<Engine::AudioSource>()->RecentRequests();
    EXPECT_LT(requests.back().volume, 0.5f);
    // The bus stands on the bay's centre, where the gauge is full.
    EXPECT_NEAR(aid->closenessGauge->FillAmount(), 1.0f, 0.01f);
}

TEST_F(ParkingAidTest, OffBySettingAndOnlyWhileTheLevelIsDriven) {
    PlaceBus(0, -10);
    EXPECT_TRUE(Up());

    // Changed while the aid is on screen: a single step is enough to hide it, and another to bring
    // it back, so the setting takes effect without restarting the level.
    Engine::Prefs::SetInt(Engine::PlainKeys::kParkingAid.name, 0);
    scene.Step();
    EXPECT_FALSE(Up());
    // Hiding the panel must silence the tone too, although the bus is still in range.
    EXPECT_EQ(BeepsOver(2), 0);
    Engine::Prefs::SetInt(Engine::PlainKeys::kParkingAid.name, 1);
    scene.Step();
    EXPECT_TRUE(Up());

    // The bus has not moved and the setting is on again, so only the state can account for the
    // panel going away.
    scene.controller->SetState(GameState::Failed);
    scene.Step();
    EXPECT_FALSE(Up());
    EXPECT_EQ(BeepsOver(2), 0);
}

}  // namespace
