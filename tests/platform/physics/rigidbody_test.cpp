// Bodies: falling and resting, the kinematic freeze, teleports by code, placement written back
// to the transform, bodies made of child colliders, and joining late or as a clone.
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

using Engine::Quat;
using Engine::Rigidbody;
using Engine::SceneObject;
using Engine::Vec3;
using PhysicsTest::Journal;
using PhysicsTest::PhysicsFixture;

namespace {

// A 1 m crate of 100 kg at the given height over a ground slab whose top is at y = 0.
Rigidbody& AddCrate(PhysicsFixture& f, Vec3 position, SceneObject* parent = nullptr) {
    // Carries the component out of the lambda. The collider keeps its default size, and the tests
    // rely on that: a resting crate has its centre at 0.5.
    Rigidbody* body = nullptr;
    f.world.Build([&] {
        auto& crate = f.world.CreateObject("Crate", parent);
        crate.transform.SetPosition(position);
        body = &crate.AddComponent<Rigidbody>();
        body->mass = 100;
        crate.AddComponent<Engine::BoxCollider>();
    });
    return *body;
}

// The slab is centred half its height below zero, which puts its top at y = 0. It has no
// Rigidbody, so it stays in place.
void AddGround(PhysicsFixture& f) {
    f.AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
}

}  // namespace

TEST(Rigidbody, FallsAndComesToRestOnTheGround) {
    PhysicsFixture f;
    AddGround(f);
    Rigidbody& crate = AddCrate(f, {0, 3, 0});
    // 150 steps of 0.02 s are 3 s. The 2.5 m drop takes about 0.7 s, and the rest is time to
    // settle.
    f.Step(150);
    Vec3 p = crate.Object().transform.Position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_LT(crate.Velocity().Length(), 0.05f);
}

TEST(Rigidbody, KinematicStaysPutAndReleasedFallsAgain) {
    PhysicsFixture f;
    AddGround(f);
    Rigidbody& crate = AddCrate(f, {0, 3, 0});
    // 0.2 s of falling gives roughly -2 m/s, so the bound of -1 leaves room.
    f.Step(10);
    EXPECT_LT(crate.Velocity().y, -1.0f);

    // The velocity is cleared by the call itself; no step runs before the check.
    crate.SetKinematic(true);
    EXPECT_EQ(crate.Velocity(), (Vec3{}));
    Vec3 frozen = crate.Object().transform.Position();
    // A velocity set while kinematic has no effect: at -10 m/s the 50 steps would otherwise move
    // the crate 10 m. It is not kept for later either, as the zero velocity after the release
    // shows.
    crate.SetVelocity({0, -10, 0});
    f.Step(50);
    EXPECT_EQ(crate.Object().transform.Position(), frozen);

    // Moved by code while frozen, it stays where it was put.
    crate.Object().transform.SetPosition({4, 2, 0});
    f.Step(10);
    EXPECT_EQ(crate.Object().transform.Position(), (Vec3{4, 2, 0}));

    crate.SetKinematic(false);
    EXPECT_EQ(crate.Velocity(), (Vec3{}));
    f.Step(100);
    EXPECT_NEAR(crate.Object().transform.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate.Object().transform.Position().x, 4.0f, 1e-3f);
}

TEST(Rigidbody, MovingTheObjectByCodeTeleportsWithVelocityCleared) {
    PhysicsFixture f;
    // Without gravity, the crate's speed changes through nothing but the teleport. Five steps at
    // 10 m/s make 5 * 0.02 * 10 = 1 m.
    f.physics.SetGravity({0, 0, 0});
    Rigidbody& crate = AddCrate(f, {0, 0, 0});
    crate.SetVelocity({10, 0, 0});
    crate.SetAngularVelocity({0, 2, 0});
    f.Step(5);
    EXPECT_NEAR(crate.Object().transform.Position().x, 1.0f, 1e-3f);

    crate.Object().transform.SetPositionAndRotation({-20, 0, 5}, Quat::Euler(0, 90, 0));
    // The step takes over the new placement and clears both velocities before moving anything. If
    // the old velocity still counted, x would end at -19.8 instead of -20.
    f.Step();
    EXPECT_EQ(crate.Velocity(), (Vec3{}));
    EXPECT_EQ(crate.AngularVelocity(), (Vec3{}));
    Vec3 p = crate.Object().transform.Position();
    EXPECT_NEAR(p.x, -20.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_NEAR(crate.Object().transform.Rotation().Yaw(), 90.0f, 1e-2f);
}

TEST(Rigidbody, MovingAParentMovesTheBodyAlong) {
    PhysicsFixture f;
    f.physics.SetGravity({0, 0, 0});
    auto& carrier = f.world.CreateObject("Carrier");
    Rigidbody& crate = AddCrate(f, {1, 0, 0}, &carrier);
    crate.SetVelocity({0, 0, 3});
    f.Step();
    // The crate's own local position is not touched. Its world position changes through the
    // parent, and that counts as a teleport too, so the velocity is cleared.
    carrier.transform.SetPosition({0, 10, 0});
    f.Step();
    EXPECT_NEAR(crate.Object().transform.Position().y, 10.0f, 1e-4f);
    EXPECT_EQ(crate.Velocity(), (Vec3{}));
}

TEST(Rigidbody, ABodyIsShapedByItsChildCollidersAndItsCentreOfMass) {
    PhysicsFixture f;
    AddGround(f);
    // A long plank made of two child boxes, resting on both: it neither tips nor sinks.
    Rigidbody* plank = nullptr;
    f.world.Build([&] {
        auto& root = f.world.CreateObject("Plank");
        root.transform.SetPosition({0, 1, 0});
        plank = &root.AddComponent<Rigidbody>();
        plank->mass = 50;
        // This puts the centre of mass level with the underside of the parts, which are 0.5 high.
        plank->centerOfMass = {0, -0.25f, 0};
        // The root has no collider of its own. The parts cover x from -2.5 to -1.5 and from 1.5 to
        // 2.5, with a gap under the middle.
        for (float x : {-2.0f, 2.0f}) {
            auto& part = f.world.CreateObject("Part", &root);
            part.transform.SetLocalPosition({x, 0, 0});
            part.AddComponent<Engine::BoxCollider>().size = {1, 0.5f, 1};
        }
    });
    f.Step(150);
    Vec3 p = plank->Object().transform.Position();
    EXPECT_NEAR(p.y, 0.25f, 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(plank->Object().transform.Up().y, 1.0f, 1e-3f);
}

TEST(Rigidbody, ACollisionReportsItsImpulse) {
    PhysicsFixture f;
    AddGround(f);
    // The underside starts at 5 m, which gives the landing speed of about 10 m/s used below.
    Rigidbody& crate = AddCrate(f, {0, 5.5f, 0});
    float largest = 0;
    for (int i = 0; i < 100; ++i) {
        f.Step();
        // Read after each step, because the value belongs to the latest contact and the landing
        // peak is gone once the crate rests.
        largest = std::max(largest, crate.LastContactImpulse());
    }
    // 100 kg landing at about 10 m/s: on the order of 1000 N s, taken over a step or two.
    EXPECT_GT(largest, 300.0f);
    // At rest the contact just carries the weight: 100 kg * 9.81 * 0.02 s is about 20 N s per
    // step.
    EXPECT_LT(crate.LastContactImpulse(), 30.0f);
}

TEST(Rigidbody, ChangesToShapeAndMassTakeEffectAtTheNextStep) {
    PhysicsFixture f;
    AddGround(f);
    Rigidbody& crate = AddCrate(f, {0, 0.5f, 0});
    f.Step(50);
    auto* box = crate.Object().GetComponent<Engine::BoxCollider>();
    // Plain field writes, with no call to announce them; the next step has to notice. The larger
    // box starts 1 m deep in the ground and is pushed up until its centre is at half of 3 m.
    box->size = {3, 3, 3};
    crate.mass = 10;
    f.Step(100);
    EXPECT_NEAR(crate.Object().transform.Position().y, 1.5f, 0.03f);

    // Turned into a trigger, the box no longer holds the crate up; it falls and reports the
    // ground.
    auto& recorder = crate.Object().AddComponent<PhysicsTest::ContactRecorder>();
    recorder.journal = &f.journal;
    recorder.label = "crate";
    box->isTrigger = true;
    // One step is enough, since the box still touches the ground where it rested. More steps would
    // add further lines to the journal.
    f.Step();
    EXPECT_EQ(f.Take(), (Journal{"crate enter Ground (Untagged)"}));
}

TEST(Rigidbody, BodiesOnBeforeThePhysicsModuleJoinIt) {
    // The fixture adds the physics module on construction, so this test builds a bare world
    // instead.
    Engine::World world;
    world.Time().fixedDeltaTime = 0.02f;
    Rigidbody* body = nullptr;
    world.Build([&] {
        auto& crate = world.CreateObject("Crate");
        crate.transform.SetPosition({0, 10, 0});
        body = &crate.AddComponent<Rigidbody>();
        crate.AddComponent<Engine::BoxCollider>();
    });
    world.StepFrames(10, 0.02f);
    // Exact equality is right here: without the module nothing moves the body.
    EXPECT_EQ(body->Object().transform.Position().y, 10.0f);
    world.AddModule<Engine::PhysicsWorld>(world);
    world.StepFrames(10, 0.02f);
    // Ten steps are 0.2 s, a fall of about 0.2 m, so the body is near 9.8.
    EXPECT_LT(body->Object().transform.Position().y, 9.9f);
}

TEST(Rigidbody, AClonedTemplateSimulatesWithItsChildColliders) {
    PhysicsFixture f;
    AddGround(f);
    // Covers x from 5 to 7 and y from 0 to 1, where the clone comes to rest.
    auto& zone = f.AddBox("Zone", {6, 0.5f, 0}, {2, 1, 2}, true);
    f.Record(zone.Object(), "zone");
    SceneObject& crateTemplate = f.world.CreateTemplate("CrateTemplate");
    f.world.Build([&] {
        crateTemplate.AddComponent<Rigidbody>().mass = 20;
        auto& part = f.world.CreateObject("Part", &crateTemplate);
        part.SetTag("Player");
        part.AddComponent<Engine::BoxCollider>();
    });
    f.Step(5);
    EXPECT_TRUE(f.Take().empty());

    SceneObject& clone = f.world.Instantiate(crateTemplate, {6, 3, 0}, Quat{});
    f.Step(100);
    EXPECT_NEAR(clone.transform.Position().y, 0.5f, 0.03f);
    Journal seen = f.Take();
    ASSERT_FALSE(seen.empty());
    // The collider sits on the child, so the report carries the child's name and tag, both copied
    // from the template. Stay lines follow, which is why just the first line is compared.
    EXPECT_EQ(seen.front(), "zone enter Part (Player)");
    // The template never joined.
    EXPECT_EQ(crateTemplate.transform.Position(), (Vec3{}));
}
