// The dashboard: speed in the player's unit, the drive direction, the lamps, and the
// interstitial control, on a bare vehicle and on a bus driven on the driving range.
#include "platform/vehicle/dashboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "runtime/settings.h"
#include "tests/platform/prefs/scoped_memory_prefs.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vehicle::Dashboard;
using Engine::Vehicle::DisplaySpeed;
using Engine::Vehicle::DriveDirection;
using Engine::Vehicle::ReadDashboard;
using Engine::Vehicle::SpeedUnit;
using Engine::Vehicle::VehicleController;
namespace UI = Engine::UI;

// A dashboard with every element, on an overlay canvas of 1280 x 720 with its interstitial
// button in the middle of the screen.
struct DashboardUi {
    Dashboard* dashboard = nullptr;
    SceneObject* root = nullptr;

    // The struct holds plain pointers into the world it is given, so it can be used only while
    // that world and the dashboard in it exist.
    static DashboardUi Build(Engine::World& world) {
        DashboardUi ui;
        // The canvas, the dashboard and all the references between them are set in one Build call,
        // so the first Step already finds every element in place.
        world.Build([&] {
            SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
            canvas.AddComponent<UI::Canvas>();
            SceneObject& root = UI::CreateUIObject(world, "Dashboard", &canvas);
            ui.root = &root;
            Dashboard& d = root.AddComponent<Dashboard>();
            ui.dashboard = &d;
            // The panel is a child of the dashboard's object, not the object itself. Hiding the
            // panel therefore leaves the dashboard running, and it can show the panel again once a
            // vehicle turns up.
            SceneObject& panel = UI::CreateUIObject(world, "Panel", &root, {1280, 720});
            d.panel = panel;
            auto text = [&](const char* name) {
                return Engine::Ref<UI::Text>(
                    UI::CreateUIObject(world, name, &panel).AddComponent<UI::Text>());
            };
            // Lamps and gauge are 10 x 10 and sit 600 left and 300 down from the centre, around
            // (40, 60) on the screen. That keeps them clear of the button, which the control test
            // clicks at (640, 360).
            auto image = [&](const char* name) {
                return Engine::Ref<UI::Image>(
                    UI::CreateUIObject(world, name, &panel, {10, 10}, {-600, -300})
                        .AddComponent<UI::Image>());
            };
            d.speedText = text("Speed");
            d.unitText = text("Unit");
            d.directionText = text("Direction");
            d.speedGauge = image("Gauge");
            d.speedGauge->type = UI::ImageType::Filled;
            d.handbrakeLight = image("Handbrake");
            d.engineLight = image("Engine");
            d.lowFuelLight = image("LowFuel");
            // With no offset given, the button is centred on the panel: it covers 600 to 680
            // across and 320 to 400 up, so a click at (640, 360) lands on it.
            SceneObject& button = UI::CreateUIObject(world, "Ad", &panel, {80, 80});
            button.AddComponent<UI::Image>();
            d.interstitialButton = button.AddComponent<UI::Button>();
        });
        return ui;
    }

    // Both operators reach the Dashboard, so tests write ui->speedText for its fields and ui.root
    // for the object that carries it.
    Dashboard& operator*() const { return *dashboard; }
    Dashboard* operator->() const { return dashboard; }
};

TEST(DashboardUnits, SpeedsAsEachUnitShowsThem) {
    // A NaN speed has to come out as 0. EXPECT_NEAR catches one that slips through, because no
    // comparison with NaN holds.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float kmh;
        SpeedUnit unit;
        float shown;
    } cases[] = {
        {0, SpeedUnit::KilometresPerHour, 0},
        {100, SpeedUnit::KilometresPerHour, 100},
        {-12.5f, SpeedUnit::KilometresPerHour, 12.5f},
        {100, SpeedUnit::MilesPerHour, 62.1371f},
        {1.609344f, SpeedUnit::MilesPerHour, 1},
        {-16.09344f, SpeedUnit::MilesPerHour, 10},
        {nan, SpeedUnit::MilesPerHour, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.kmh);
        // The sign is dropped and miles come from dividing by 1.609344: -16.09344 km/h shows as
        // 10, and 100 km/h as 62.1371 within the tolerance.
        EXPECT_NEAR(DisplaySpeed(c.kmh, c.unit), c.shown, 1e-4f);
    }
    EXPECT_STREQ(Engine::Vehicle::UnitLabel(SpeedUnit::KilometresPerHour), "km/h");
    EXPECT_STREQ(Engine::Vehicle::UnitLabel(SpeedUnit::MilesPerHour), "mph");
}

TEST(DashboardUnits, TheUnitIsTheOneTheSettingsStore) {
    // The check of the default below holds only while no unit is stored, so the scoped preferences
    // have to be in place before the first read.
    ScopedMemoryPrefs prefs;
    namespace Runtime = Engine::Runtime;
    // The key's text is pinned as a literal: a renamed key would no longer find the unit that was
    // saved under the old one.
    EXPECT_STREQ(Engine::PlainKeys::kSpeedUnit.name, "SpeedUnit");
    EXPECT_EQ(Engine::Vehicle::StoredSpeedUnit(), SpeedUnit::KilometresPerHour) << "the default";

    Runtime::Settings settings;
    settings.speedUnit = Runtime::SpeedUnit::MilesPerHour;
    settings.Store();
    EXPECT_EQ(Engine::Vehicle::StoredSpeedUnit(), SpeedUnit::MilesPerHour);
    // The runtime's settings use the dashboard's unit type itself.
    static_assert(std::is_same_v<Runtime::SpeedUnit, SpeedUnit>);
    // 7 is no unit. The reader has to fall back to kilometres, not keep the miles stored just
    // before.
    Engine::Prefs::SetInt(Engine::PlainKeys::kSpeedUnit.name, 7);
    EXPECT_EQ(Engine::Vehicle::StoredSpeedUnit(), SpeedUnit::KilometresPerHour);
}

TEST(DashboardReading, DirectionAndLampsOfAStandingVehicle) {
    Engine::World world;
    VehicleController* vehicle = nullptr;
    // The world is never stepped in this test, so the fields set by hand below reach ReadDashboard
    // exactly as the table gives them.
    world.Build([&] { vehicle = &world.CreateObject("Bus").AddComponent<VehicleController>(); });
    // Direction is Drive only with the engine on and control enabled; a handbrake at 0.4 lights
    // its lamp but does not change that. The engine lamp is lit while the engine is off. The fuel
    // mark itself does not count as low: 10 leaves the lamp dark, 9.99 lights it.
    const struct {
        const char* name;
        bool engineOn, controlEnabled;
        float handbrake, fuel;
        DriveDirection direction;
        bool handbrakeLight, engineLight, lowFuelLight;
    } cases[] = {
        {"engine off", false, true, 0, 50, DriveDirection::Neutral, false, true, false},
        {"running", true, true, 0, 50, DriveDirection::Drive, false, false, false},
        {"boarding", true, false, 0, 50, DriveDirection::Neutral, false, false, false},
        {"handbrake", true, true, 0.4f, 50, DriveDirection::Drive, true, false, false},
        {"at the low mark", true, true, 0, 10, DriveDirection::Drive, false, false, false},
        {"below it", true, true, 0, 9.99f, DriveDirection::Drive, false, false, true},
        {"empty", false, true, 1, 0, DriveDirection::Neutral, true, true, true},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        vehicle->engineOn = c.engineOn;
        vehicle->controlEnabled = c.controlEnabled;
        vehicle->handbrake = c.handbrake;
        vehicle->fuelLevel = c.fuel;
        const auto r = ReadDashboard(*vehicle, SpeedUnit::KilometresPerHour);
        EXPECT_EQ(r.direction, c.direction);
        EXPECT_EQ(r.handbrakeLight, c.handbrakeLight);
        EXPECT_EQ(r.engineLight, c.engineLight);
        EXPECT_EQ(r.lowFuelLight, c.lowFuelLight);
        EXPECT_EQ(r.speed, 0.0f);
    }
}

TEST(DashboardOnTheRange, ShowsSpeedAndDirectionForwardsAndInReverseInEitherUnit) {
    ScopedMemoryPrefs prefs;
    VehicleTest::DrivingRange range;
    DashboardUi ui = DashboardUi::Build(range.world);
    VehicleController& bus = *range.bus;
    // Build sets no vehicle on the dashboard, so what it shows after these steps comes from the
    // player vehicle registry.
    range.Step(25);
    EXPECT_EQ(ui->Shown(), &bus) << "no vehicle set: the player vehicle";
    EXPECT_EQ(ui->directionText->text, "N");
    // Lamp colours are compared with the dashboard's own fields, so a change of palette does not
    // break the test.
    EXPECT_EQ(ui->engineLight->color, ui->engineLit);

    bus.TurnEngineOnImmediate();
    bus.input.throttle = 1;
    range.Step(150);
    EXPECT_EQ(ui->directionText->text, "D");
    EXPECT_EQ(ui->engineLight->color, ui->lightOff);
    EXPECT_GT(bus.SpeedKmh(), 10.0f);
    // The text is rounded to the nearest whole number, so 12.6 shows as 13. The expected value
    // uses the speed after the last step, which the dashboard must have read in that same step.
    EXPECT_EQ(ui->speedText->text, std::to_string(std::lround(bus.SpeedKmh())));
    EXPECT_EQ(ui->unitText->text, "km/h");
    // The gauge is the share of top speed, both in km/h whatever unit the text uses: 20 km/h with
    // a top speed of 80 would fill a quarter.
    EXPECT_NEAR(ui->speedGauge->FillAmount(), bus.SpeedKmh() / bus.handling.topSpeed, 1e-3f);

    // The preference is written directly and one step is enough, so a running dashboard has to
    // pick up a change of unit without being rebuilt.
    Engine::Prefs::SetInt(Engine::PlainKeys::kSpeedUnit.name, 1);
    range.Step();
    EXPECT_EQ(ui->unitText->text, "mph");
    EXPECT_EQ(ui->speedText->text, std::to_string(std::lround(bus.SpeedKmh() / 1.609344f)));

    // Brake to a standstill and hold the brake: reverse.
    bus.input.throttle = 0;
    bus.input.brake = 1;
    range.StepUntil([&] { return bus.SpeedKmh() < -3.0f; }, 30.0f);
    // Without real backwards speed the checks below would say nothing about reverse, so the test
    // stops here if the bus has not got there in time.
    ASSERT_LT(bus.SpeedKmh(), -3.0f);
    EXPECT_EQ(ui->directionText->text, "R");
    // The speed is negated before rounding: at -8 km/h the text is 5, with no minus sign.
    EXPECT_EQ(ui->speedText->text, std::to_string(std::lround(-bus.SpeedKmh() / 1.609344f)))
        << "a speed backwards shows as a plain number";
    EXPECT_EQ(ui->handbrakeLight->color, ui->lightOff);
    bus.input.handbrake = 1;
    range.Step();
    EXPECT_EQ(ui->handbrakeLight->color, ui->handbrakeLit);
}

TEST(DashboardControl, ThePanelFollowsTheVehicleAndTheButtonRaisesShowInterstitial) {
    Engine::World world;
    DashboardUi ui = DashboardUi::Build(world);
    int shown = 0;
    ui->onShowInterstitial.AddListener([&] { ++shown; });
    auto& events = UI::EventSystem::Of(world);

    world.Step(0.02f);
    EXPECT_FALSE(ui->panel->ActiveSelf()) << "nothing to show without a vehicle";

    VehicleController* vehicle = nullptr;
    world.Build([&] { vehicle = &world.CreateObject("Bus").AddComponent<VehicleController>(); });
    // The step lets the dashboard find the new vehicle and switch its panel on. The button lies
    // under that panel, so the click has to come after it.
    world.Step(0.02f);
    EXPECT_TRUE(ui->panel->ActiveSelf());
    events.Click({640, 360});
    EXPECT_EQ(shown, 1);

    // A copy of the dashboard runs its own button, and the original's once.
    SceneObject& copy = world.Instantiate(*ui.root, ui.root->Parent());
    Dashboard& copied = *copy.GetComponent<Dashboard>();
    // The clone's reference has to point at its own button, not at the one it was copied from.
    EXPECT_NE(copied.interstitialButton.Get(), ui->interstitialButton.Get());
    int copyShown = 0;
    copied.onShowInterstitial.AddListener([&] { ++copyShown; });
    // Both dashboards share a parent, so their buttons lie on the same spot. With the original
    // off, the click can reach only the copy's button; the counters then show that it raised the
    // copy's event once and the original's not at all.
    ui.root->SetActive(false);
    events.Click({640, 360});
    EXPECT_EQ(copyShown, 1);
    EXPECT_EQ(shown, 1);

    // Switched off, the dashboard's control does nothing even if its button is still clickable.
    ui.root->SetActive(true);
    copy.SetActive(false);
    ui->SetEnabled(false);
    // The handler is called directly, without a hit test, so it is the disabled dashboard that has
    // to ignore the press.
    ui->interstitialButton->OnPointerClick({});
    EXPECT_EQ(shown, 1);
    ui->SetEnabled(true);
    ui->interstitialButton->OnPointerClick({});
    // Going from 1 to 2, not 3, shows that switching the dashboard on again did not hook up the
    // button twice.
    EXPECT_EQ(shown, 2);

    world.DestroyImmediate(vehicle->Object());
    world.Step(0.02f);
    EXPECT_FALSE(ui->panel->ActiveSelf());
}

}  // namespace
