// The vehicle controller as the game uses it: frozen and disabled vehicles, the engine and its
// fuel, damage and repair, reverse and the handbrake, the player vehicle registry and templates.
#include <gtest/gtest.h>

#include "tests/platform/vehicle/vehicle_fixture.h"

using Engine::Quat;
using Engine::Vec3;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;
using VehicleTest::DrivingRange;
using VehicleTest::kStep;

namespace {

// Height is left out, so a body settling on its springs does not count as travel.
float Travelled(Vec3 from, Vec3 to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

}  // namespace

TEST(VehicleController, AFrozenVehicleStaysPutUnderThrottleAndDrivesOnceReleased) {
    DrivingRange range;
    // The bus gets time to settle on its wheels first, so the frozen position is one it can drive
    // off from.
    range.Step(50);
    range.bus->TurnEngineOnImmediate();
    range.Body().SetKinematic(true);
    range.bus->input.throttle = 1.0f;
    range.bus->input.steer = 1.0f;
    Vec3 frozen = range.Position();
    range.Step(250);
    EXPECT_EQ(range.Position(), frozen);
    EXPECT_EQ(range.bus->SpeedKmh(), 0.0f);

    // Throttle and steering are still held from before, so the release alone has to set the bus
    // moving.
    range.Body().SetKinematic(false);
    range.Step(250);
    // This is the straight line between start and end. With full steering the road covered is
    // longer, which is why the bound is low.
    EXPECT_GT(Travelled(frozen, range.Position()), 5.0f);
    EXPECT_EQ(range.bus->WheelsOnGround(), 4);
}

TEST(VehicleController, WithControlDisabledTheDriversInputDoesNothing) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.bus->controlEnabled = false;
    range.bus->input.throttle = 1.0f;
    range.bus->input.steer = -1.0f;
    range.bus->input.handbrake = 1.0f;
    range.bus->input.PressEngine();
    Vec3 start = range.Position();
    range.Step(150);
    EXPECT_LT(Travelled(start, range.Position()), 0.05f);
    EXPECT_TRUE(range.bus->engineOn);
    // The vehicle's own handbrake stays at 0 although the driver's input asks for 1: with control
    // off, the input is not passed on.
    EXPECT_EQ(range.bus->handbrake, 0.0f);
    EXPECT_EQ(range.bus->SteerAngle(), 0.0f);
    // The press was taken while control was off; it does not fire later.
    EXPECT_EQ(range.bus->input.enginePresses, 0);

    range.bus->controlEnabled = true;
    // Only the handbrake is let go, as it would hold the bus. The throttle and left steering set
    // earlier now take effect.
    range.bus->input.handbrake = 0.0f;
    range.Step(150);
    EXPECT_GT(Travelled(start, range.Position()), 3.0f);
    EXPECT_LT(range.bus->SteerAngle(), -20.0f);
}

TEST(VehicleController, TheEngineStartsAfterAShortStartAndTheButtonToggles) {
    DrivingRange range;
    range.bus->TurnEngineOn();
    EXPECT_TRUE(range.bus->EngineStarting());
    // Still off after 0.5 s and on after 0.7 s, so the start has to take a time between the two.
    range.world.StepSeconds(0.5f, kStep);
    EXPECT_FALSE(range.bus->engineOn);
    range.world.StepSeconds(0.2f, kStep);
    EXPECT_TRUE(range.bus->engineOn);

    // Stopping during the start cancels it.
    range.bus->TurnEngineOff();
    range.bus->TurnEngineOn();
    range.bus->TurnEngineOff();
    // One second is longer than a whole start, so a start that was not really cancelled would show
    // up here.
    range.world.StepSeconds(1.0f, kStep);
    EXPECT_FALSE(range.bus->engineOn);

    range.bus->input.PressEngine();
    range.world.StepSeconds(1.0f, kStep);
    EXPECT_TRUE(range.bus->engineOn);
    range.bus->input.PressEngine();
    // Stopping has no delay, unlike starting: one step is enough.
    range.Step();
    EXPECT_FALSE(range.bus->engineOn);
}

TEST(VehicleController, FuelBurnsFasterUnderThrottleAndTheEngineStopsWhenItRunsOut) {
    Engine::Vehicle::VehicleHandling handling;
    // With a tank of 1, idling burns 0.1 a second and leaves 0.9 after one second. Full throttle
    // adds 0.4 to that, 0.5 a second in all, and leaves 0.5.
    handling.fuelCapacity = 1.0f;
    handling.idleFuelBurn = 0.1f;
    handling.throttleFuelBurn = 0.4f;
    DrivingRange idle(handling);
    DrivingRange flatOut(handling);
    for (DrivingRange* range : {&idle, &flatOut})
        range->bus->TurnEngineOnImmediate();
    flatOut.bus->input.throttle = 1.0f;
    idle.world.StepSeconds(1.0f, kStep);
    flatOut.world.StepSeconds(1.0f, kStep);
    EXPECT_NEAR(idle.bus->fuelLevel, 0.9f, 0.01f);
    EXPECT_NEAR(flatOut.bus->fuelLevel, 0.5f, 0.01f);

    flatOut.world.StepSeconds(1.5f, kStep);
    // Another 1.5 s would need 0.75 with only 0.5 left. The level has to stop at exactly 0 and not
    // go negative.
    EXPECT_EQ(flatOut.bus->fuelLevel, 0.0f);
    EXPECT_FALSE(flatOut.bus->engineOn);
    // An empty tank does not start; the bus rolls out and stops.
    flatOut.bus->TurnEngineOn();
    // Both ways of starting are tried, since the immediate one must not get round the empty tank
    // either.
    flatOut.bus->TurnEngineOnImmediate();
    EXPECT_FALSE(flatOut.bus->engineOn);
    EXPECT_FALSE(flatOut.bus->EngineStarting());
    flatOut.world.StepSeconds(60.0f, kStep);
    EXPECT_LT(std::fabs(flatOut.bus->SpeedKmh()), 0.5f);

    // Refuelled, as the fuel panel does.
    flatOut.bus->fuelLevel = flatOut.bus->fuelCapacity;
    flatOut.bus->TurnEngineOn();
    flatOut.world.StepSeconds(1.0f, kStep);
    EXPECT_TRUE(flatOut.bus->engineOn);
}

// A wall across the range 60 m ahead, and knocks against it at a speed: the bus comes up at
// 10 km/h, slows to the knock's speed on the last metres, touches, and backs off.
class WallRange : public DrivingRange {
  public:
    WallRange() {
        world.Build([&] {
            auto& wall = world.CreateObject("Wall");
            wall.transform.SetPosition({0, 2, 60});
            // The box is 1 m thick around z = 60, so the face the bus meets is at 59.5. It stands
            // on the ground and reaches 4 m up.
            wall.AddComponent<Engine::BoxCollider>().size = {20, 4, 1};
        });
        bus->TurnEngineOnImmediate();
    }

    // The speed (km/h) the bus had in the step before it touched.
    float Touch(float kmh) {
        float atTouch = 0;
        // The condition also does the driving: StepUntil asks it again as the world steps, and
        // each time it sets the pedals for what follows.
        StepUntil(
            [&] {
                // Contact is tested before the speed is recorded. The other way round, the result
                // would be the speed after the wall had already slowed the bus.
                if (Body().LastContactImpulse() > 0)
                    return true;
                atTouch = Speed();
                // Crawling the first 45 m at 1 km/h would take about 162 s, over the 120 s limit;
                // at 10 km/h it takes about 16 s.
                HoldSpeed(Position().z < 45 ? std::max(kmh, 10.0f) : kmh);
                // A knock at 3 km/h arrives here at 10, so the light brake has to shed the other 7
                // before the wall.
                if (Position().z > 45 && Speed() > kmh)
                    bus->input.brake = 0.3f;
                return false;
            },
            120.0f);
        return atTouch;
    }

    float Knock(float kmh) {
        const float atTouch = Touch(kmh);
        // Touch leaves its last pedals set, so both are cleared before the bus comes to rest.
        bus->input.throttle = 0;
        bus->input.brake = 0;
        world.StepSeconds(2.0f, kStep);
        // Holding the brake at a standstill reverses the bus. It backs to before z = 40 so that
        // the next Touch has its run-up and starts clear of the wall; a contact still reported
        // would end that Touch at once with a speed of 0.
        bus->input.brake = 1;
        StepUntil([&] { return Position().z < 40; }, 60.0f);
        bus->input.brake = 0;
        bus->input.throttle = 1;
        // The throttle brakes the reversing bus, and the wait ends as soon as it no longer rolls
        // backwards.
        StepUntil([&] { return Speed() >= 0; }, 10.0f);
        return atTouch;
    }
};

TEST(VehicleController, KnocksWearTheBodyInProportionAndDamageItAtTheMarkUntilARepair) {
    struct Case {
        const char* what;
        std::vector<float> knocksKmh;
        float conditionAtLeast, conditionAtMost;
        // After all the knocks, and before the last one.
        bool damaged, damagedBefore;
    };
    const Case cases[] = {
        {"touches at walking pace are below the floor", {1, 1, 1}, 1, 1, false, false},
        {"a knock at 4 km/h wears the body but leaves it sound", {4}, 0.55f, 0.9f, false, false},
        {"three knocks at 3 km/h add up to damage", {3, 3, 3}, 0.2f, 0.5f, true, false},
        {"a crash at 15 km/h damages at once", {15}, 0, 0.2f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallRange range;
        bool damagedBefore = false;
        for (const float kmh : c.knocksKmh) {
            // This is read before each knock, so after the loop it holds the state before the last
            // one. For three knocks at 3 km/h it has to be false after two and the body damaged
            // after the third.
            damagedBefore = !range.bus->isRepaired;
            EXPECT_NEAR(range.Knock(kmh), kmh, kmh * 0.2f);
        }
        EXPECT_GE(range.bus->BodyCondition(), c.conditionAtLeast);
        EXPECT_LE(range.bus->BodyCondition(), c.conditionAtMost);
        EXPECT_EQ(range.bus->isRepaired, !c.damaged);
        EXPECT_EQ(damagedBefore, c.damagedBefore);
        EXPECT_LT(range.Tilt(), 2.0f) << "the bus stays on its wheels";

        // Leaning on the wall under full throttle costs nothing more.
        const float leant = range.bus->BodyCondition();
        // This brings the bus back to the wall at 1 km/h, a speed the table's first row shows to
        // cost nothing, so wear found below comes from the leaning.
        range.Touch(1);
        range.bus->input.throttle = 1;
        range.world.StepSeconds(3.0f, kStep);
        EXPECT_GT(range.Body().LastContactImpulse(), 0) << "still leaning";
        EXPECT_LE(range.bus->BodyCondition(), leant);
        EXPECT_GT(range.bus->BodyCondition(), leant - 0.05f);

        range.bus->repairRequested = true;
        // The request is taken in one step: the flag is cleared, the damage is gone and the
        // condition is full again, however worn the body was.
        range.Step();
        EXPECT_TRUE(range.bus->isRepaired);
        EXPECT_FALSE(range.bus->repairRequested);
        EXPECT_EQ(range.bus->BodyCondition(), 1.0f);
    }
}

// Where a physical knock cannot be made to measure: a knock of the damaging impulse takes a
// sound body to the mark at once, anything below the floor takes nothing.
TEST(VehicleController, AKnockAtTheDamagingImpulseTakesASoundBodyToTheMark) {
    DrivingRange range;
    const VehicleController& bus = *range.bus;
    const auto& h = bus.handling;
    EXPECT_EQ(bus.WearOf(0), 0);
    // The floor itself still costs nothing; wear begins only above it, as the check at 1.1 times
    // the impulse shows.
    EXPECT_EQ(bus.WearOf(h.scrapeImpulse), 0);
    EXPECT_GT(bus.WearOf(h.scrapeImpulse * 1.1f), 0);
    EXPECT_EQ(1 - bus.WearOf(h.damageImpulse), VehicleController::kDamagedAt);
}

TEST(VehicleController, BrakeHeldAtAStandstillReversesUpToTheReverseLimit) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.bus->input.brake = 1.0f;
    range.world.StepSeconds(30.0f, kStep);
    EXPECT_TRUE(range.bus->Reversing());
    EXPECT_LT(range.Position().z, -20.0f);
    // Half a minute is long enough to reach the limit, so the speed has to sit within 2 km/h of 20
    // backwards.
    EXPECT_NEAR(range.bus->SpeedKmh(), -20.0f, 2.0f);

    // Throttle now brakes; once stopped it drives forwards again.
    range.bus->input.brake = 0.0f;
    range.bus->input.throttle = 1.0f;
    range.world.StepSeconds(10.0f, kStep);
    EXPECT_FALSE(range.bus->Reversing());
    EXPECT_GT(range.bus->SpeedKmh(), 20.0f);
}

TEST(VehicleController, AHandbrakePulledByCodeHoldsUntilTheDriverWorksIt) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    // This sets the vehicle's own handbrake, not the driver's input. The input stays at 0
    // throughout, and that alone must not release it.
    range.bus->handbrake = 1.0f;
    range.bus->input.throttle = 1.0f;
    Vec3 start = range.Position();
    range.world.StepSeconds(3.0f, kStep);
    EXPECT_LT(Travelled(start, range.Position()), 0.5f);
    EXPECT_EQ(range.bus->handbrake, 1.0f);

    range.bus->input.handbrake = 1.0f;
    // The step between pulling and letting go is needed: without it the input would read 0 before
    // and after, and the vehicle would see no change.
    range.Step();
    range.bus->input.handbrake = 0.0f;
    range.world.StepSeconds(3.0f, kStep);
    EXPECT_EQ(range.bus->handbrake, 0.0f);
    EXPECT_GT(Travelled(start, range.Position()), 2.0f);
}

TEST(VehicleController, ClimbsAKerbOnItsWheelsWithoutDamage) {
    DrivingRange range;
    range.world.Build([&] {
        auto& kerb = range.world.CreateObject("Kerb");
        // A box 0.15 high centred at 0.075 stands exactly on the ground. At 10 m wide it lies in
        // front of the wheels on both sides.
        kerb.transform.SetPosition({0, 0.075f, 30});
        kerb.AddComponent<Engine::BoxCollider>().size = {10, 0.15f, 0.3f};
    });
    range.bus->TurnEngineOnImmediate();
    range.StepUntil(
        [&] {
            range.HoldSpeed(10.0f);
            return range.Position().z > 50.0f;
        },
        60.0f);
    EXPECT_GT(range.Position().z, 50.0f);
    EXPECT_TRUE(range.bus->isRepaired);
    EXPECT_LT(range.Tilt(), 2.0f);
}

TEST(VehicleController, ThePlayerVehicleIsTheLastSwitchedOnThatIsStillOn) {
    DrivingRange range;
    VehicleController* first = range.bus;
    EXPECT_EQ(PlayerVehicle::Current(), first);
    // The second bus joins the same world, and the first is kept in its own pointer because the
    // test goes on using it.
    VehicleController* second = range.Build({});
    EXPECT_EQ(PlayerVehicle::Current(), second);

    Engine::Vehicle::VehicleHandling handling;
    Engine::SceneObject& parked = Engine::Vehicle::CreateVehicle(range.world, handling, "Parked");
    EXPECT_EQ(PlayerVehicle::Current(), parked.GetComponent<VehicleController>());
    parked.SetActive(false);
    EXPECT_EQ(PlayerVehicle::Current(), second);

    // Set puts the first bus in front without switching anything. Once it is destroyed, the choice
    // falls back to the second, as the parked one is off.
    PlayerVehicle::Set(first);
    EXPECT_EQ(PlayerVehicle::Current(), first);
    range.world.DestroyImmediate(first->Object());
    EXPECT_EQ(PlayerVehicle::Current(), second);

    // Clearing the choice does not forget the vehicles that are on: the last check below still
    // finds the second bus once the parked one steps down.
    PlayerVehicle::Set(nullptr);
    EXPECT_EQ(PlayerVehicle::Current(), nullptr);
    parked.SetActive(true);
    EXPECT_EQ(PlayerVehicle::Current(), parked.GetComponent<VehicleController>());

    // A vehicle that is not flagged does not take over when switched on.
    VehicleController* other = parked.GetComponent<VehicleController>();
    other->playerVehicle = false;
    // It has to go off and on again, because the flag matters at the moment a vehicle is switched
    // on.
    parked.SetActive(false);
    parked.SetActive(true);
    EXPECT_EQ(PlayerVehicle::Current(), second);
}

TEST(VehicleController, ATemplateClonesIntoVehiclesThatDriveAndReportTheirEnds) {
    DrivingRange range;
    // The range's own bus is removed first, so that the null check below shows that building a
    // template registers no player vehicle.
    range.world.DestroyImmediate(range.bus->Object());
    Engine::SceneObject& busTemplate = range.world.CreateTemplate("BusTemplate");
    Engine::Vehicle::BuildVehicle(busTemplate);
    EXPECT_EQ(PlayerVehicle::Current(), nullptr);

    // A parking volume at the copy's rear end: it meets the body and the "Back" marker.
    std::vector<std::string> seen;
    struct Bay : Engine::ComponentOf<Bay> {
        std::vector<std::string>* seen = nullptr;
        void OnTriggerEnter(Engine::Collider& other) override { seen->push_back(other.Tag()); }
    };
    range.world.Build([&] {
        auto& bay = range.world.CreateObject("Bay");
        // The box covers z from -6.5 to -5.5 and x from 19 to 21, so of the two copies only the
        // one at x = 20 can enter it.
        bay.transform.SetPosition({20, 1, -6});
        auto& box = bay.AddComponent<Engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 1};
        bay.AddComponent<Bay>().seen = &seen;
    });

    Engine::SceneObject& copy = range.world.Instantiate(busTemplate, {20, 0, 0}, Quat{});
    Engine::SceneObject& other = range.world.Instantiate(busTemplate, {-20, 0, 0}, Quat{});
    auto* driven = copy.GetComponent<VehicleController>();
    ASSERT_NE(driven, nullptr);
    // The second copy was made last, so it is the player vehicle, although the first is the one
    // driven below.
    EXPECT_EQ(PlayerVehicle::Current(), other.GetComponent<VehicleController>());
    ASSERT_EQ(driven->wheels.size(), 4u);
    // Each wheel's visual has to belong to the copy; a reference left on the template would move
    // the wrong object.
    for (const auto& wheel : driven->wheels)
        EXPECT_TRUE(wheel.visual->IsDescendantOf(copy));

    range.Step(20);
    // The list has to match in full, so each part may enter once only, the body before the marker.
    EXPECT_EQ(seen, (std::vector<std::string>{"Player", "Back"}));
    driven->TurnEngineOnImmediate();
    driven->input.throttle = 1.0f;
    range.world.StepSeconds(5.0f, kStep);
    EXPECT_GT(copy.transform.Position().z, 5.0f);
    // Driving one copy must move neither the other nor the template, which shows that they share
    // no state.
    EXPECT_NEAR(other.transform.Position().z, 0.0f, 0.05f);
    EXPECT_EQ(busTemplate.transform.Position(), (Vec3{}));
    // The wheel visuals went along.
    EXPECT_NEAR(driven->wheels[0].visual->transform.Position().z,
                copy.transform.Position().z + 12.0f * (0.5f - 0.23f), 0.1f);
}
