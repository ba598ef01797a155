// Trigger contacts: enter, stay and leave per pair, reported to both sides after the step, in a
// stable order, with switching off and destroying from inside the callbacks.
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

using Engine::Quat;
using Engine::Vec3;
using PhysicsTest::ContactRecorder;
using PhysicsTest::Journal;
using PhysicsTest::PhysicsFixture;

namespace {

// Switches an object off from inside a trigger callback.
class SwitchOffOnEnter : public Engine::ComponentOf<SwitchOffOnEnter> {
  public:
    // Null means there is nothing to do; the callback also sets it to null once it has acted.
    Engine::SceneObject* target = nullptr;
    bool destroy = false;
    void OnTriggerEnter(Engine::Collider&) override {
        if (!target)
            return;
        if (destroy) {
            GetWorld().DestroyImmediate(*target);
        } else {
            target->SetActive(false);
        }
        // Makes this a one-time action, so a later enter cannot reach an object that may already
        // be destroyed.
        target = nullptr;
    }
};

}  // namespace

TEST(TriggerContacts, EnterOnceStayEveryStepLeaveOnceToBothSides) {
    PhysicsFixture f;
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.Object().SetTag("park");
    // The bus spans x from -5.5 to -4.5 and the zone from -1 to 1, so they start apart.
    auto& bus = f.AddMover("Bus", {-5, 0, 0});
    bus.Object().SetTag("Player");
    f.Record(zone.Object(), "zone");
    f.Record(bus.Object(), "bus");

    f.Step();
    EXPECT_TRUE(f.Take().empty());

    bus.Object().transform.SetPosition({0.5f, 0, 0});
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"zone enter Bus (Player)", "bus enter Zone (park)"}));
    // Two steps give four lines: the pair is reported to both sides in every step, the zone first
    // because it joined first.
    f.Step(2);
    EXPECT_EQ(f.Take(), (Journal{"zone stay Bus (Player)", "bus stay Zone (park)",
                                 "zone stay Bus (Player)", "bus stay Zone (park)"}));

    bus.Object().transform.SetPosition({5, 0, 0});
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"zone leave Bus (Player)", "bus leave Zone (park)"}));
    // The leave must not repeat while the two stay apart.
    f.Step(3);
    EXPECT_TRUE(f.Take().empty());

    // Coming back is a new contact.
    bus.Object().transform.SetPosition({-0.5f, 0, 0});
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"zone enter Bus (Player)", "bus enter Zone (park)"}));
}

TEST(TriggerContacts, ADynamicBodyDrivingThroughReportsInSequence) {
    PhysicsFixture f;
    // Keeps the ball on the x axis; with gravity it would drop out of the zone.
    f.physics.SetGravity({0, 0, 0});
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    f.Record(zone.Object(), "zone");
    Engine::Rigidbody* body = nullptr;
    f.world.Build([&] {
        auto& ball = f.world.CreateObject("Ball");
        ball.transform.SetPosition({-3, 0, 0});
        body = &ball.AddComponent<Engine::Rigidbody>();
        ball.AddComponent<Engine::SphereCollider>().radius = 0.25f;
    });
    // At 0.1 m per step, 100 steps take the ball from x = -3 to about 7, right through the zone.
    body->SetVelocity({5, 0, 0});

    // A comparison adds 0 or 1 to its counter. The step that reports the enter reports no stay, so
    // about 25 steps of overlap give 24 stays.
    int enters = 0, stays = 0, leaves = 0;
    for (int i = 0; i < 100; ++i) {
        f.Step();
        for (const auto& line : f.Take()) {
            enters += line == "zone enter Ball (Untagged)";
            stays += line == "zone stay Ball (Untagged)";
            leaves += line == "zone leave Ball (Untagged)";
            // By the time a leave shows up, the enter must already have been counted.
            if (line.find("leave") != std::string::npos) {
                EXPECT_EQ(enters, 1);
            }
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    // 2.5 m of overlap (the zone plus the ball) at 5 m/s is about 25 steps.
    EXPECT_NEAR(stays, 24, 2);
    EXPECT_GT(body->Object().transform.Position().x, 3.0f);
}

TEST(TriggerContacts, SwitchingEitherSideOffEndsThePairSilently) {
    for (bool switchTrigger : {false, true}) {
        SCOPED_TRACE(switchTrigger ? "trigger switched off" : "collider switched off");
        PhysicsFixture f;
        auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto& bus = f.AddMover("Bus", {0, 0, 0});
        f.Record(zone.Object(), "zone");
        f.Step();
        EXPECT_EQ(f.Take(), (Journal{"zone enter Bus (Untagged)"}));

        // The recorder sits on the zone. With the bus switched off it is still active, so an empty
        // journal there means that no leave was sent at all.
        Engine::SceneObject& off = switchTrigger ? zone.Object() : bus.Object();
        off.SetActive(false);
        f.Step(2);
        EXPECT_TRUE(f.Take().empty());

        // Neither object has moved, yet the pair starts again with an enter instead of going on
        // with a stay.
        off.SetActive(true);
        f.Step();
        EXPECT_EQ(f.Take(), (Journal{"zone enter Bus (Untagged)"}));
    }
}

TEST(TriggerContacts, ADisabledColliderComponentEndsItsPairsAndRejoinsAsNew) {
    PhysicsFixture f;
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& bus = f.AddMover("Bus", {0, 0, 0});
    f.Record(zone.Object(), "zone");
    // The first step reports the enter, the second a stay; both are discarded so that the checks
    // below start from an established pair.
    f.Step(2);
    f.Take();
    // Switches off the collider alone; its object and body stay active.
    bus.SetEnabled(false);
    f.Step();
    EXPECT_TRUE(f.Take().empty());
    bus.SetEnabled(true);
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"zone enter Bus (Untagged)"}));
}

TEST(TriggerContacts, OverlapIsTestedOnTheShapesNotTheirBoundingBoxes) {
    PhysicsFixture f;
    // A box turned 45 degrees about y: its corners point along x and z, 1.41 m out, and so does
    // its bounding box; along the diagonals its faces are only 1 m out.
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.Object().transform.SetRotation(Quat::Euler(0, 45, 0));
    // The near corner at (1.2, 1.2) lies inside the bounding box, which reaches 1.41, but is 1.70
    // m out along the diagonal, past the face at 1 m. OnAxis begins at x = 1.2, short of the
    // corner at 1.41, and does overlap.
    f.AddMover("Diagonal", {1.3f, 0, 1.3f}, {0.2f, 0.2f, 0.2f});
    f.AddMover("OnAxis", {1.3f, 0, 0}, {0.2f, 0.2f, 0.2f});
    // A sphere off the corner of a box: inside its bounding box, outside the box.
    auto& box = f.AddBox("Box", {10, 0, 0}, {2, 2, 2}, true);
    f.world.Build([&] {
        auto& ball = f.world.CreateObject("Ball");
        // Off the corner (11, 1, 1) by 0.25 on each axis, a distance of 0.43, more than the radius
        // of 0.3. Along any single axis the sphere still reaches in to 10.95, so the bounding
        // boxes overlap.
        ball.transform.SetPosition({11.25f, 1.25f, 1.25f});
        ball.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        ball.AddComponent<Engine::SphereCollider>().radius = 0.3f;
    });
    f.Record(zone.Object(), "zone");
    f.Record(box.Object(), "box");

    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"zone enter OnAxis (Untagged)"}));
}

TEST(TriggerContacts, StaticCollidersNeverReportEachOther) {
    PhysicsFixture f;
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    // AddBox gives no Rigidbody, unlike AddMover. Both boxes overlap the zone, so the silence is
    // due to all three being static.
    f.AddBox("Kerb", {0.5f, 0, 0});
    f.AddBox("OtherZone", {-0.5f, 0, 0}, {1, 1, 1}, true);
    f.Record(zone.Object(), "zone");
    f.Step(3);
    EXPECT_TRUE(f.Take().empty());
}

TEST(TriggerContacts, ReportsComeLeavesFirstThenInTheOrderCollidersJoined) {
    PhysicsFixture f;
    // C is created before A, so the order of joining can be told from an order by name.
    auto& c = f.AddBox("C", {0, 0, 0}, {2, 2, 2}, true);
    auto& a = f.AddBox("A", {0, 0, 0}, {2, 2, 2}, true);
    auto& far = f.AddBox("Far", {10, 0, 0}, {2, 2, 2}, true);
    auto& bus = f.AddMover("Bus", {0, 0, 0});
    for (auto* zone : {&c, &a, &far})
        f.Record(zone->Object(), zone->Object().Name());
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"C enter Bus (Untagged)", "A enter Bus (Untagged)"}));

    // Switching C off and on keeps its place in the order.
    c.Object().SetActive(false);
    // Off and on again happen between two steps. C's pair is new and reports an enter while A's
    // goes on with a stay, and C is still listed first.
    c.Object().SetActive(true);
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"C enter Bus (Untagged)", "A stay Bus (Untagged)"}));

    // One jump leaves two zones and enters a third, so a single step has to report both kinds.
    bus.Object().transform.SetPosition({10, 0, 0});
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"C leave Bus (Untagged)", "A leave Bus (Untagged)",
                                 "Far enter Bus (Untagged)"}));
}

TEST(TriggerContacts, ACallbackThatSwitchesOffOrDestroysStopsLaterReportsOfThatObject) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        PhysicsFixture f;
        auto& first = f.AddBox("First", {0, 0, 0}, {2, 2, 2}, true);
        auto& second = f.AddBox("Second", {0, 0, 0}, {2, 2, 2}, true);
        auto& bus = f.AddMover("Bus", {0, 0, 0});
        // Added before the recorder on the same object, so its callback runs first. First also
        // joined before Second, which puts the switch ahead of all the recorders.
        auto& guard = first.Object().AddComponent<SwitchOffOnEnter>();
        guard.target = &bus.Object();
        guard.destroy = destroy;
        f.Record(first.Object(), "first");
        f.Record(second.Object(), "second");
        f.Record(bus.Object(), "bus");

        f.Step();
        // The recorder on First comes after the switch, so it hears nothing; nor does anyone
        // else about the bus.
        EXPECT_TRUE(f.Take().empty());
        // In the destroy pass the bus reference must not be used from here on. The later steps
        // check that no report was merely put off.
        f.Step(2);
        EXPECT_TRUE(f.Take().empty());
    }
}

TEST(TriggerContacts, ChildCollidersOfABodyPairOneByOneAndNeverWithTheirOwnBody) {
    PhysicsFixture f;
    f.physics.SetGravity({0, 0, 0});
    Engine::SceneObject* bus = nullptr;
    f.world.Build([&] {
        bus = &f.world.CreateObject("Bus");
        bus->SetTag("Player");
        bus->AddComponent<Engine::Rigidbody>().mass = 1000;
        auto& body = bus->AddComponent<Engine::BoxCollider>();
        // The body reaches from z = -5 to 5, and the Back marker from -5 to -4.6, so the two
        // overlap all the time.
        body.size = {2, 2, 10};
        for (auto [name, z] : {std::pair{"Back", -4.8f}, std::pair{"Front", 4.8f}}) {
            auto& marker = f.world.CreateObject(name, bus);
            marker.SetTag(name);
            marker.transform.SetLocalPosition({0, 0, z});
            auto& box = marker.AddComponent<Engine::BoxCollider>();
            box.size = {0.5f, 0.5f, 0.4f};
            box.isTrigger = true;
            f.Record(marker, name);
        }
    });
    // Spans z from -5.2 to -4.8, which overlaps the body and the Back marker by 0.2 m each. The
    // Front marker is far off and stays silent.
    auto& backBay = f.AddBox("BackBay", {0, 0, -5}, {1, 1, 0.4f}, true);
    f.Record(backBay.Object(), "bay");

    f.Step();
    // The bay touches the body's rear face and the Back marker, each a pair of its own; the
    // markers never report the body they ride on.
    EXPECT_EQ(f.Take(), (Journal{"Back enter BackBay (Untagged)", "bay enter Back (Back)",
                                 "bay enter Bus (Player)"}));
}

TEST(TriggerContacts, NoReportsWhileTheTimeScaleIsZero) {
    PhysicsFixture f;
    auto& zone = f.AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    f.AddMover("Bus", {0, 0, 0});
    f.Record(zone.Object(), "zone");
    f.Step();
    f.Take();
    f.world.Time().timeScale = 0;
    // The world is still stepped five times, but with the scale at zero none of these calls
    // reports a contact.
    f.Step(5);
    EXPECT_TRUE(f.Take().empty());
    f.world.Time().timeScale = 1;
    f.Step();
    // A stay, not a new enter: the pair outlives the pause.
    EXPECT_EQ(f.Take(), (Journal{"zone stay Bus (Untagged)"}));
}
