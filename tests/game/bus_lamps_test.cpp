// The bus's lamps from what the driver does: the indicator stalk, the hazard switch, steering
// that signals by itself at low speed, the brake pedal and the engine.
#include "game/bus_lamps.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using Engine::Vehicle::VehicleController;
using Zelqor::Game::BusLamps;
using Zelqor::Game::Indicating;
using Zelqor::Game::LampGroup;

constexpr float kStep = 0.02f;

// A vehicle with one lens in each lamp group and no level around it. Tests write to bus->input,
// step the world and then read the signal or the lenses' materials.
class LampsTest : public ::testing::Test {
  protected:
    Engine::World world;
    VehicleController* bus = nullptr;
    BusLamps* lamps = nullptr;

    LampsTest() {
        world.Build([&] {
            Engine::SceneObject& root = Engine::Vehicle::CreateVehicle(world);
            bus = root.GetComponent<VehicleController>();
            lamps = &root.AddComponent<BusLamps>();
            for (LampGroup* group : {&lamps->head, &lamps->tail, &lamps->brake, &lamps->reverse,
                                     &lamps->left, &lamps->right, &lamps->interior}) {
                auto& lens = world.CreateObject("Lamp", &root).AddComponent<Engine::MeshRenderer>();
                // Each group gets its own pair of materials, so a lens that was given another
                // group's material does not count as lit.
                group->off = Engine::Material::Create("Off");
                group->on = Engine::Material::Create("On");
                lens.SetSharedMaterial(group->off);
                group->lamps.emplace_back(&lens);
            }
            lamps->audioSource = root.AddComponent<Engine::AudioSource>();
        });
        // Runs the components' first frame, so that a test's first input meets lamps that are
        // already set up.
        Step();
    }
    // The player vehicle is held outside the fixture. This body runs before the members are
    // destroyed, so the reference is cleared while the bus still exists.
    ~LampsTest() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kStep);
    }
    static bool Lit(const LampGroup& group) {
        return group.lamps[0]->SharedMaterialHandle() == group.on;
    }
    // Lit at some frame over a whole flash period.
    bool Flashes(const LampGroup& group) {
        bool lit = false;
        for (int i = 0; i < 40; ++i) {
            // The loop does not stop at the first lit frame: each call moves the world on by 40
            // steps, 0.8 s, whatever it finds.
            Step();
            lit = lit || Lit(group);
        }
        return lit;
    }
};

TEST_F(LampsTest, TheStalkSignalsUntilPressedAgainOrTheTurnIsDone) {
    // Presses are a count that is used up by the step that reads it, so a test sets it anew for
    // each press.
    bus->input.leftIndicatorPresses = 1;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Left);
    EXPECT_TRUE(Flashes(lamps->left));
    EXPECT_FALSE(Flashes(lamps->right));
    bus->input.leftIndicatorPresses = 1;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Off) << "a second press on the same side stops it";

    bus->input.rightIndicatorPresses = 1;
    Step();
    // Positive steering is to the right. At 0.3 the wheel is not turned far enough to count as a
    // turn, so bringing it back to 0 leaves the signal on.
    bus->input.steer = 0.3f;
    Step(5);
    EXPECT_EQ(lamps->Signal(), Indicating::Right) << "a lane's nudge does not end it";
    bus->input.steer = 0;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Right);
    bus->input.steer = 0.8f;
    Step(10);
    // The wheel need not be exactly centred: after the 0.8 of the turn, 0.05 already counts as
    // back.
    bus->input.steer = 0.05f;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Off) << "the turn was steered and the wheel came back";
}

TEST_F(LampsTest, SteeringHeldAtLowSpeedSignalsByItselfAndTheHazardSwitchFlashesBoth) {
    // The bus stands still here, which counts as low speed, and a single step at -0.7 is enough to
    // signal left.
    bus->input.steer = -0.7f;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Left);
    // The wheel is now past the centre on the other side, but 0.3 neither ends the left signal nor
    // starts a right one.
    bus->input.steer = 0.3f;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Left) << "until the wheel is back";
    bus->input.steer = 0;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Off);

    bus->input.hazardPresses = 1;
    Step();
    EXPECT_EQ(lamps->Signal(), Indicating::Hazard);
    EXPECT_TRUE(Lit(lamps->left));
    EXPECT_TRUE(Lit(lamps->right));
    // Steps just past the lit half. The cast drops a fraction, so one step is added: a half of
    // 0.35 s would be 17.5 steps, cut to 17, and 18 steps make 0.36 s.
    Step(static_cast<int>(lamps->flashSeconds / kStep) + 1);
    EXPECT_FALSE(Lit(lamps->left)) << "the dark half of the flash";
    EXPECT_FALSE(Lit(lamps->right));
    const int ticks = lamps->audioSource->PlayCount();
    EXPECT_GE(ticks, 2) << "on and off each tick";
    bus->input.hazardPresses = 1;
    // Were the one press read again in each of these 40 steps, an even number of toggles would
    // leave the hazard lights on.
    Step(40);
    EXPECT_EQ(lamps->Signal(), Indicating::Off);
    EXPECT_EQ(lamps->audioSource->PlayCount(), ticks) << "quiet once off";
}

TEST_F(LampsTest, HeadLightsWithTheEngineBrakeLightsWithThePedal) {
    Step();
    EXPECT_FALSE(Lit(lamps->head));
    EXPECT_FALSE(Lit(lamps->brake));
    // Starts the engine without the starting phase, so the next step already shows its lamps.
    bus->TurnEngineOnImmediate();
    bus->input.brake = 1;
    Step();
    EXPECT_TRUE(Lit(lamps->head));
    EXPECT_TRUE(Lit(lamps->tail));
    EXPECT_TRUE(Lit(lamps->interior));
    EXPECT_TRUE(Lit(lamps->brake));
    EXPECT_FALSE(Lit(lamps->reverse));
    bus->input.brake = 0;
    Step();
    EXPECT_FALSE(Lit(lamps->brake));
}

}  // namespace
