// The bus's doors follow the stops' countdowns: open while the boarding or the arrival countdown
// holds the bus, shut again when it has run or was cancelled by driving off.
#include "game/bus_doors.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/level_fixture.h"

namespace {

using LevelTest::LevelScene;
using Zelqor::Game::BusDoors;

class DoorsTest : public ::testing::Test {
  protected:
    LevelScene scene;

    DoorsTest() {
        scene.world.Build([&] {
            for (Engine::SceneObject* bus : scene.vehicleTemplates) {
                Engine::SceneObject& leaf = scene.world.CreateObject("Door leaf", bus);
                auto& doors = bus->AddComponent<BusDoors>();
                doors.leaves.push_back({&leaf, {1.3f, 1, 4}, {1.45f, 1, 5}});
                doors.audioSource = bus->AddComponent<Engine::AudioSource>();
            }
        });
        scene.Start();
    }

    BusDoors& Doors() { return *scene.Vehicle()->Object().GetComponent<BusDoors>(); }
    Engine::Vec3 Leaf() { return Doors().leaves[0].leaf->transform.LocalPosition(); }
    int ClosingSounds() {
        int count = 0;
        for (const auto& request : Doors().audioSource->RecentRequests())
            count += request.clip && request.clip->name == "boarding" ? 1 : 0;
        return count;
    }
    // Long enough for the doors to go all the way.
    void LetTheDoorsMove() { scene.StepSeconds(Doors().openSeconds + 0.1f); }
};

TEST_F(DoorsTest, OpenForBoardingAndShutWhenTheLevelStarts) {
    ASSERT_NE(scene.Vehicle(), nullptr);
    LetTheDoorsMove();
    EXPECT_TRUE(Doors().Open()) << "the boarding countdown holds the bus";
    EXPECT_FLOAT_EQ(Doors().Opening(), 1.0f);
    EXPECT_TRUE(LevelTest::Near(Leaf(), {1.45f, 1, 5}, 0.01f)) << "the leaf slid open";

    ASSERT_TRUE(scene.Board());
    scene.Step();
    EXPECT_FALSE(Doors().Open());
    LetTheDoorsMove();
    EXPECT_FLOAT_EQ(Doors().Opening(), 0.0f);
    EXPECT_TRUE(LevelTest::Near(Leaf(), {1.3f, 1, 4}, 0.01f)) << "the leaf is back shut";
    EXPECT_EQ(ClosingSounds(), 0) << "the boarding's end sounds its own air and thud";
}

TEST_F(DoorsTest, OpenForTheArrivalAndShutWhenTheBusLeavesTheBay) {
    ASSERT_TRUE(scene.Board());
    LetTheDoorsMove();
    ASSERT_FALSE(Doors().Open());

    const auto& level = *scene.levels[0];
    scene.PassRoute(level);
    scene.ParkAt(*level.end);
    scene.Step();
    ASSERT_TRUE(level.end->CountdownRunning());
    EXPECT_TRUE(Doors().Open());

    // Half out of the bay before the countdown has run: cancelled, the doors shut with their
    // sound.
    scene.MoveVehicleTo(level.end->Object().transform.Position() + Engine::Vec3{-0.8f, 0, 0});
    scene.Step();
    EXPECT_FALSE(level.end->CountdownRunning());
    EXPECT_FALSE(Doors().Open());
    EXPECT_EQ(ClosingSounds(), 1);
    LetTheDoorsMove();
    EXPECT_FLOAT_EQ(Doors().Opening(), 0.0f);

    // Back in the bay: open again, and shut once the countdown has run and the level is over.
    scene.ParkAt(*level.end);
    scene.Step();
    EXPECT_TRUE(Doors().Open());
    ASSERT_TRUE(scene.StepUntil(
        [&] { return scene.controller->State() == Zelqor::GameState::Finished; }, 5.0f));
    scene.Step();
    EXPECT_FALSE(Doors().Open());
    EXPECT_EQ(ClosingSounds(), 2);
}

TEST_F(DoorsTest, OnlyThePlayersBusOpensItsDoors) {
    Engine::Vehicle::VehicleController* players = scene.Vehicle();
    ASSERT_NE(players, nullptr);
    Engine::SceneObject* other = nullptr;
    scene.world.Build([&] { other = &scene.world.Instantiate(*scene.vehicleTemplates[1]); });
    Engine::Vehicle::PlayerVehicle::Set(players);
    scene.Step();
    EXPECT_TRUE(Doors().Open());
    EXPECT_FALSE(other->GetComponent<BusDoors>()->Open()) << "another bus in the bay";
}

}  // namespace
