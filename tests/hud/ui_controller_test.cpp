/*
 * Drives UIController with vehicle values, game state events and messages, and checks the panels,
 * gauges and info box that result. The HUD hears the state through the static OnGameStateChanged
 * event and follows the player vehicle frame by frame, so a test sets these, steps the world and
 * then looks. Messages take effect at once and need no step. The later tests cover how one HUD
 * replaces another and how a controller with nothing assigned gets through the same calls.
 */
#include "hud/ui_controller.h"

#include <gtest/gtest.h>

#include "tests/hud/hud_fixture.h"

namespace {

using Engine::SceneObject;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Hud::UIController;

class UIControllerTest : public ::testing::Test {
  protected:
    // Declared before the world and so destroyed after it: the preferences are still there while
    // the world's objects are torn down.
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    Engine::Vehicle::VehicleController* vehicle = nullptr;

    void SetUp() override {
        world.Build([&] {
            hud = HudTest::BuildHud(world);
            vehicle = &HudTest::BuildVehicle(world);
        });
        world.Step(0.02f);
    }
    // Runs before the fixture's members are destroyed, so the static player vehicle is cleared
    // while the vehicle still exists and does not carry over into the next test.
    void TearDown() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    UIController& Controller() { return *hud.controller; }
    bool Shown(const char* panel) { return hud.Panel(panel).ActiveSelf(); }
    float FuelFill() { return Controller().fuelFilledImage->FillAmount(); }
    float DamageFill() { return Controller().damageFilledImage->FillAmount(); }
    const std::string& InfoText() { return Controller().infoBox->infoText->text; }
    // Invokes the static event directly, so a test can change the state the HUD hears without a
    // GameController's SetState.
    void Raise(GameState state) { GameController::OnGameStateChanged.Invoke(state); }
};

TEST_F(UIControllerTest, FirstFrameHidesTheResultPanelsAndBothClocks) {
    EXPECT_FALSE(Shown("finishFailed"));
    EXPECT_FALSE(Shown("finishSuccess"));
    EXPECT_FALSE(Shown("timerCount"));
    EXPECT_FALSE(Shown("timeDown"));
    EXPECT_TRUE(Shown("playLevel")) << "the other panels keep their scene state";
}

TEST_F(UIControllerTest, GaugesAndTheirThresholds) {
    Raise(GameState::Started);
    // The low-fuel icon depends on the amount, strictly below 10, and not on the share of the
    // tank: 10 of 200 is 5 % and leaves it off, while 5 of 100, also 5 %, lights it in the next
    // test.
    const struct {
        float fuel;
        bool lowFuelIcon, emptyTankPanel;
    } cases[] = {
        {10.0f, false, false}, {9.99f, true, false}, {0.01f, true, false}, {0, true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fuel);
        // Closed before each case, so that a panel found open afterwards was opened by this case's
        // frame.
        hud.Panel("buyGas").SetActive(false);
        hud.Panel("pauseOverlay").SetActive(false);
        vehicle->fuelCapacity = 200;
        vehicle->fuelLevel = c.fuel;
        world.Step(0.02f);
        EXPECT_FLOAT_EQ(FuelFill(), c.fuel / 200);
        EXPECT_EQ(Shown("fuelIndicatior"), c.lowFuelIcon);
        EXPECT_EQ(Shown("buyGas"), c.emptyTankPanel);
        EXPECT_EQ(Shown("pauseOverlay"), c.emptyTankPanel);
    }

    hud.Panel("buyGas").SetActive(false);
    world.Step(0.02f);
    EXPECT_TRUE(Shown("buyGas")) << "the panel cannot stay closed while the tank is empty";

    // The damage gauge takes just two values here: half for a bus that needs repair, full for a
    // repaired one.
    vehicle->isRepaired = false;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(DamageFill(), 0.5f);
    vehicle->isRepaired = true;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(DamageFill(), 1.0f);
}

// Between endless trips (Starting) the bus is driven as well: its gauges must not stand still.
TEST_F(UIControllerTest, OutsideStartedTheGaugesFollowTheBusButTheEmptyTankOpensNoPanel) {
    // No state has been raised yet in this test. 50 fills half the gauge, so the vehicle's
    // capacity is 100 unless a test changes it.
    vehicle->fuelLevel = 50;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(FuelFill(), 0.5f) << "before the level starts too";

    for (GameState away : {GameState::Finished, GameState::Failed, GameState::Starting}) {
        // Each pass starts from Started with gauges at 0.5 and 1.0, so the values checked after
        // leaving it can only come from a frame outside Started.
        Raise(GameState::Started);
        vehicle->fuelLevel = 50;
        vehicle->isRepaired = true;
        world.Step(0.02f);
        Raise(away);
        vehicle->fuelLevel = 5;
        vehicle->isRepaired = false;
        world.Step(0.02f);
        EXPECT_FLOAT_EQ(FuelFill(), 5.0f / vehicle->fuelCapacity);
        EXPECT_FLOAT_EQ(DamageFill(), 0.5f);
        EXPECT_TRUE(Shown("fuelIndicatior"));
        // The tank runs empty only after Started has been left; inside Started the same frame
        // would open the panel.
        vehicle->fuelLevel = 0;
        world.Step(0.02f);
        EXPECT_FALSE(Shown("buyGas")) << "no empty-tank check outside Started";
    }
}

TEST_F(UIControllerTest, MessagesDuringTheCoolDownAreDropped) {
    // Raised above the longest step below, so that a single step of several seconds counts in
    // full.
    world.Time().maximumDeltaTime = 10;
    Controller().ShowInfoBox("first", true);
    EXPECT_TRUE(Controller().infoBox->Object().ActiveSelf());
    EXPECT_EQ(InfoText(), "first");
    EXPECT_TRUE(Shown("minimapIndicatior"));

    // The cool-down lasts 5 s: at 4.9 s a message is still dropped, and 0.1 s later the next one
    // is taken.
    world.Step(4.9f);
    Controller().ShowInfoBox("second", true);
    EXPECT_EQ(InfoText(), "first");

    world.Step(0.1f);
    EXPECT_FALSE(Shown("minimapIndicatior")) << "the cool-down takes the minimap hint away";
    EXPECT_TRUE(Controller().infoBox->Object().ActiveSelf()) << "but leaves the box shown";
    // The second argument decides the minimap hint: "first" passed true and switched it on, this
    // one passes false and leaves it off.
    Controller().ShowInfoBox("third", false);
    EXPECT_EQ(InfoText(), "third");
    EXPECT_FALSE(Shown("minimapIndicatior"));
}

TEST_F(UIControllerTest, TheCoolDownRunsOnGameTime) {
    world.Time().maximumDeltaTime = 10;
    Controller().ShowInfoBox("first", true);
    world.Time().timeScale = 0;
    // Fifty seconds of frames at time scale 0 add nothing to the cool-down; the 5 s stepped after
    // the scale is back at 1 end it.
    world.StepFrames(5, 10.0f);
    Controller().ShowInfoBox("paused", true);
    EXPECT_EQ(InfoText(), "first");
    world.Time().timeScale = 1;
    world.Step(5.0f);
    Controller().ShowInfoBox("resumed", true);
    EXPECT_EQ(InfoText(), "resumed");
}

TEST_F(UIControllerTest, SwitchingTheHudOffDuringACoolDownDoesNotBlockLaterMessages) {
    Controller().ShowInfoBox("first", true);
    // No time is stepped between off and on, so the message below gets through only because
    // switching off ends the cool-down instead of pausing it.
    hud.object->SetActive(false);
    hud.object->SetActive(true);
    Controller().ShowInfoBox("after", true);
    EXPECT_EQ(InfoText(), "after");
}

TEST_F(UIControllerTest, ASecondHudReplacesTheFirst) {
    const size_t listeners = GameController::OnGameStateChanged.ListenerCount();
    Engine::Ref<SceneObject> first(hud.object);
    HudTest::Hud second;
    // The fixture's hud holds pointers into the first HUD, which this call destroys; from here on
    // only second may be used.
    world.Build([&] { second = HudTest::BuildHud(world, "HUD 2"); });
    EXPECT_FALSE(first) << "the first HUD's object is gone at once";
    EXPECT_EQ(UIController::Instance(), second.controller);
    // One listener left with the first HUD and one came with the second, so the count is the same;
    // destroying the second then takes it one lower.
    EXPECT_EQ(GameController::OnGameStateChanged.ListenerCount(), listeners);

    world.Step(0.02f);
    Raise(GameState::Started);
    vehicle->fuelLevel = 25;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(second.controller->fuelFilledImage->FillAmount(), 0.25f);

    world.DestroyImmediate(*second.object);
    EXPECT_EQ(UIController::Instance(), nullptr);
    EXPECT_EQ(GameController::OnGameStateChanged.ListenerCount(), listeners - 1);
}

TEST(UIControllerUnassigned, SkipsWhatTheSceneLeftOut) {
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    UIController* hud = nullptr;
    SceneObject* buyGas = nullptr;
    Engine::Vehicle::VehicleController* vehicle = nullptr;
    world.Build([&] {
        hud = &world.CreateObject("HUD").AddComponent<UIController>();
        buyGas = &world.CreateObject("buyGas");
        buyGas->SetActive(false);
        vehicle = &HudTest::BuildVehicle(world);
    });
    world.Step(0.02f);
    // These calls have no expectations of their own: the test passes them by not crashing on
    // unassigned panels, texts and info box.
    hud->ShowPauseOverlay(true);
    hud->SetTimerText("01:00");
    hud->ShowInfoBox("lost", true);
    GameController::OnGameStateChanged.Invoke(GameState::Started);
    vehicle->fuelLevel = 0;
    world.Step(0.02f);

    // Only the empty-tank panel is assigned now. The tank has been empty since the frame before,
    // and the check still opens the panel, since it runs every frame in Started.
    hud->buyGas = *buyGas;
    world.Step(0.02f);
    EXPECT_TRUE(buyGas->ActiveSelf()) << "a missing fuel gauge does not skip the empty-tank check";
    // There is no fixture here to do this in its TearDown.
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
}

}  // namespace
