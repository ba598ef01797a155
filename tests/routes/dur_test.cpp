#include "routes/dur.h"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

namespace {

using Engine::Vec3;
using Engine::Vehicle::VehicleController;

// A bus that carries the zone reaction drives in and out of zones beside the road (x 10 and
// x 20); the vehicle whose handbrake is pulled is its own object.
class DurTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f.world.Build([&] {
            vehicle = &f.world.CreateObject("Vehicle").AddComponent<VehicleController>();
            finish = &f.world.CreateObject("FinishPanel");
            finish->SetActive(false);
            yonet = &f.world.CreateObject("Directions");
        });
        f.AddBox("Obstacle", {10, 0, 0}, {2, 2, 2}, true).Object().SetTag("engel2");
        f.AddBox("Parking", {20, 0, 0}, {2, 2, 2}, true).Object().SetTag("park");
        f.AddBox("Fence", {30, 0, 0}, {2, 2, 2}, true).Object().SetTag("Untagged");
        bus = &f.AddMover("Bus", {0, 0, 0}).Object();
        f.world.Build([&] {
            auto& reaction = bus->AddComponent<Zelqor::Routes::dur>();
            reaction.muhtardur = vehicle;
            reaction.finish = finish;
            reaction.yonet = yonet;
        });
        f.Step();
    }
    void DriveTo(float x) {
        bus->transform.SetPosition({x, 0, 0});
        f.Step();
    }

    PhysicsTest::PhysicsFixture f;
    VehicleController* vehicle = nullptr;
    Engine::SceneObject* finish = nullptr;
    Engine::SceneObject* yonet = nullptr;
    Engine::SceneObject* bus = nullptr;
};

TEST_F(DurTest, AnObstacleZonePullsTheHandbrakeOnlyWhenTheContactBegins) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        DriveTo(10);
        EXPECT_EQ(vehicle->handbrake, 1.0f);
        EXPECT_TRUE(vehicle->engineOn);

        // The driver lets go inside the zone and drives out: staying and leaving write nothing.
        vehicle->handbrake = 0;
        vehicle->engineOn = false;
        f.Step(3);
        DriveTo(0);
        f.Step();
        EXPECT_EQ(vehicle->handbrake, 0.0f);
        EXPECT_FALSE(vehicle->engineOn);
    }
    EXPECT_FALSE(finish->ActiveSelf()) << "an obstacle is not a parking zone";
    EXPECT_TRUE(yonet->ActiveSelf());
}

TEST_F(DurTest, AParkingZoneShowsFinishAndHidesYonetEveryTimeItIsReached) {
    DriveTo(20);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_FALSE(yonet->ActiveSelf());
    EXPECT_EQ(vehicle->handbrake, 0.0f) << "parking pulls no handbrake";

    // Put back while inside and on leaving: nothing reacts until the zone is entered again.
    finish->SetActive(false);
    yonet->SetActive(true);
    f.Step(3);
    DriveTo(0);
    EXPECT_FALSE(finish->ActiveSelf());
    EXPECT_TRUE(yonet->ActiveSelf());

    DriveTo(20);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_FALSE(yonet->ActiveSelf());
    // Already in that state: entering again keeps it so.
    DriveTo(0);
    DriveTo(20);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_FALSE(yonet->ActiveSelf());
}

TEST_F(DurTest, OtherZonesAndMissingReferencesDoNothing) {
    DriveTo(30);
    EXPECT_EQ(vehicle->handbrake, 0.0f);
    EXPECT_FALSE(finish->ActiveSelf());
    EXPECT_TRUE(yonet->ActiveSelf());

    // A scene that left the references empty: the zones are reached without harm.
    auto* reaction = bus->GetComponent<Zelqor::Routes::dur>();
    reaction->muhtardur.Reset();
    reaction->finish.Reset();
    reaction->yonet.Reset();
    DriveTo(10);
    DriveTo(20);
    EXPECT_EQ(vehicle->handbrake, 0.0f);
    EXPECT_TRUE(yonet->ActiveSelf());
}

}  // namespace
