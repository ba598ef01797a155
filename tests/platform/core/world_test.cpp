// Finding, cloning, scenes, transforms and the application services.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/not_cloned.h"
#include "platform/core/world.h"
#include "tests/platform/core/recorder.h"

using Engine::Quat;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec3;
using Engine::World;

namespace {

// Holds references into its own hierarchy and out of it, as a vehicle template does.
class Linked : public Engine::ComponentOf<Linked> {
  public:
    // Points into the object's own subtree, so in a clone it must lead to the matching object of
    // the copy.
    Ref<SceneObject> inner;
    // Points outside the subtree, so a clone must keep the same target.
    Ref<SceneObject> outer;
    Ref<Linked> sibling;
    int value = 0;
};

// References where a vehicle keeps them: in structs, containers and arrays.
struct Wheel {
    Ref<SceneObject> visual;
    float radius = 0;
};

class Nested : public Engine::ComponentOf<Nested, Engine::Component> {
  public:
    std::vector<Wheel> wheels;
    std::vector<Ref<SceneObject>> parts;
    // One slot is left empty in the test, to show that a null reference stays null in its place.
    std::array<Ref<Linked>, 2> links;
    std::map<int, Ref<SceneObject>> byIndex;
    std::optional<Ref<SceneObject>> spare;
};

// A setting beside what the component builds for itself while it runs.
class Counter : public Engine::ComponentOf<Counter, Engine::Component> {
  public:
    int step = 1;
    struct Run {
        int count = 0;
        // Starts at -1 rather than 0 so that the test can tell a newly constructed value from a
        // zeroed one.
        int64_t lastFrame = -1;
    };
    // The wrapper makes a clone start with a newly constructed value, while the plain step above
    // is copied.
    Engine::NotCloned<Run> run;
    // Copied listeners would let the clone's event call whoever subscribed to the original.
    Engine::NotCloned<Engine::Event<>> changed;
};

// Rotations leave small rounding errors in each coordinate, so exact comparison would fail.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Finding, TagsAndTypesSkipInactiveObjects) {
    World world;
    auto& a = world.CreateObject("a");
    a.SetTag("Player");
    auto& hidden = world.CreateObject("hidden");
    hidden.SetTag("Player");
    // Active by its own flag but placed under an object that gets switched off, so the searches
    // must go by the effective state.
    auto& b = world.CreateObject("b", &hidden);
    b.SetTag("Player");
    b.AddComponent<Linked>();
    a.AddComponent<Linked>();
    hidden.SetActive(false);
    a.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_TRUE(world.FindAllOfType<Linked>().empty());
    // Switching the parent back on makes two tagged objects visible; the single search returns the
    // first in the hierarchy, the parent. The object a is still off and is not found.
    hidden.SetActive(true);
    EXPECT_EQ(world.FindWithTag("Player"), &hidden);
    EXPECT_EQ(world.FindAllWithTag("Player").size(), 2u);
    // The parent carries no Linked and a is inactive, which leaves b as the only match.
    ASSERT_EQ(world.FindAllOfType<Linked>().size(), 1u);
    EXPECT_EQ(&world.FindAllOfType<Linked>()[0]->Object(), &b);
}

TEST(Finding, ComponentsInChildrenAreDepthFirstInHierarchyOrder) {
    World world;
    auto& root = world.CreateObject("root");
    auto& first = world.CreateObject("first", &root);
    auto& firstChild = world.CreateObject("firstChild", &first);
    auto& off = world.CreateObject("off", &root);
    auto& second = world.CreateObject("second", &root);
    // The components are added in a mixed order, so the expected order can come only from the
    // hierarchy.
    for (SceneObject* o : {&second, &firstChild, &off, &first, &root}) {
        o->AddComponent<Linked>().value = static_cast<int>(o->Name().size());
    }
    off.SetActive(false);
    std::vector<std::string> names;
    for (Linked* l : root.GetComponentsInChildren<Linked>())
        names.push_back(l->Object().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"root", "first", "firstChild", "second"}));
    // Passing true includes the inactive object, which makes five instead of four.
    EXPECT_EQ(root.GetComponentsInChildren<Linked>(true).size(), 5u);
    // The upward search starts at the object itself, so its own component wins over those of its
    // ancestors.
    EXPECT_EQ(firstChild.GetComponentInParent<Linked>(), firstChild.GetComponent<Linked>());
}

TEST(Cloning, CopiesAreIndependentAndInnerReferencesPointIntoTheCopy) {
    World world;
    auto& outside = world.CreateObject("outside");
    auto& tmpl = world.CreateTemplate("bus");
    tmpl.SetTag("Player");
    auto& wheel = world.CreateObject("wheel", &tmpl);
    wheel.transform.SetLocalPosition({1, 0, 2});
    auto& linked = tmpl.AddComponent<Linked>();
    linked.inner = &wheel;
    linked.outer = &outside;
    auto& wheelLink = wheel.AddComponent<Linked>();
    linked.sibling = &wheelLink;
    linked.value = 7;

    // A template counts as inactive, so its tag stays invisible until a copy of it is made.
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
    EXPECT_FALSE(tmpl.ActiveInHierarchy());

    SceneObject& copy = world.Instantiate(tmpl, {10, 0, 0}, Quat::Identity());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(world.FindWithTag("Player"), &copy);
    auto* copied = copy.GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // Comparing with the child found in the copy shows that the reference was redirected; a plain
    // member copy would still point to the template's wheel.
    EXPECT_EQ(copied->inner.Get(), copy.FindChild("wheel"));
    EXPECT_EQ(copied->outer.Get(), &outside);
    EXPECT_EQ(copied->sibling.Get(), copy.FindChild("wheel")->GetComponent<Linked>());
    // Without rotation the positions add up: the copy at (10, 0, 0) plus the wheel's local (1, 0,
    // 2) gives (11, 0, 2).
    ExpectNear(copy.FindChild("wheel")->transform.Position(), {11, 0, 2});

    // Changes made to the copy must not reach the template, or every later copy would start from
    // them.
    copied->value = 9;
    copy.FindChild("wheel")->transform.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(linked.value, 7);
    ExpectNear(wheel.transform.LocalPosition(), {1, 0, 2});
}

TEST(Cloning, ReferencesInStructsAndContainersFollowTheCopy) {
    World world;
    auto& outside = world.CreateObject("outside");
    auto& tmpl = world.CreateTemplate("bus");
    auto& body = world.CreateObject("body", &tmpl);
    auto& wheel = world.CreateObject("wheel", &body);
    auto& gone = world.CreateObject("gone", &tmpl);
    auto& link = wheel.AddComponent<Linked>();
    auto& nested = tmpl.AddComponent<Nested>();
    // Each container mixes inner and outer targets, so neither redirecting all references nor
    // leaving all of them alone would pass.
    nested.wheels = {{&wheel, 0.5f}, {&outside, 0.4f}};
    nested.parts = {&body, &gone, &outside};
    nested.links = {&link, nullptr};
    nested.byIndex = {{1, &wheel}, {2, &outside}};
    nested.spare = &body;
    // Destroyed before the cloning, so its reference in parts already reads empty. The copy must
    // keep an empty entry in the middle and not close the gap.
    world.DestroyImmediate(gone);

    SceneObject& copy = world.Instantiate(tmpl);
    SceneObject* copiedBody = copy.FindChild("body");
    ASSERT_NE(copiedBody, nullptr);
    SceneObject* copiedWheel = copiedBody->FindChild("wheel");
    const auto& copied = *copy.GetComponent<Nested>();
    EXPECT_EQ(copied.wheels[0].visual.Get(), copiedWheel);
    EXPECT_EQ(copied.wheels[0].radius, 0.5f);
    EXPECT_EQ(copied.wheels[1].visual.Get(), &outside);
    EXPECT_EQ(copied.parts, (std::vector<Ref<SceneObject>>{copiedBody, nullptr, &outside}));
    EXPECT_EQ(copied.links[0].Get(), copiedWheel->GetComponent<Linked>());
    EXPECT_EQ(copied.links[1].Get(), nullptr);
    EXPECT_EQ(copied.byIndex.at(1).Get(), copiedWheel);
    EXPECT_EQ(copied.byIndex.at(2).Get(), &outside);
    EXPECT_EQ(copied.spare->Get(), copiedBody);
    // Redirecting works on the copy's references only; the template's must still lead to its own
    // parts.
    EXPECT_EQ(nested.wheels[0].visual.Get(), &wheel);
    EXPECT_EQ(nested.spare->Get(), &body);
}

TEST(Cloning, WhatAComponentBuiltForItselfStartsAfreshInTheCopy) {
    World world;
    auto& tmpl = world.CreateTemplate("counter");
    auto& counter = tmpl.AddComponent<Counter>();
    counter.step = 3;
    counter.run.count = 5;
    counter.run.lastFrame = 9;
    // Gives the template a listener that the copy must not take over.
    counter.changed.AddListener([] {});

    const auto& copied = *world.Instantiate(tmpl).GetComponent<Counter>();
    EXPECT_EQ(copied.step, 3);
    EXPECT_EQ(copied.run.count, 0);
    EXPECT_EQ(copied.run.lastFrame, -1);
    EXPECT_EQ(copied.changed.ListenerCount(), 0u);
    // The fresh start belongs to the copy alone: what the template has counted and who listens to
    // it remain as they were.
    EXPECT_EQ(counter.run.count, 5);
    EXPECT_EQ(counter.changed.ListenerCount(), 1u);
}

TEST(Cloning, TheCopyRunsItsOwnLifecycle) {
    CoreTest::Journal journal;
    World world;
    auto& tmpl = world.CreateTemplate("t");
    CoreTest::AddRecorder(tmpl, journal, "t");
    // The template is inactive, so adding the recorder ran no hook. The copy inherits journal and
    // label, and the entries below are therefore the copy's.
    EXPECT_TRUE(journal.empty());
    world.Instantiate(tmpl);
    world.Step(0.02f);
    EXPECT_EQ(journal, (CoreTest::Journal{"t:created", "t:enabled", "t:first"}));
}

TEST(Transforms, WorldPlacementFollowsTheParentChain) {
    World world;
    auto& parent = world.CreateObject("parent");
    parent.transform.SetPosition({10, 0, 0});
    parent.transform.SetRotation(Quat::AngleAxis(90, {0, 1, 0}));
    auto& child = world.CreateObject("child", &parent);
    child.transform.SetLocalPosition({0, 0, 5});
    // Turned 90 degrees about y, the local offset (0, 0, 5) becomes (5, 0, 0) in the world; added
    // to the parent's 10 this gives 15.
    ExpectNear(child.transform.Position(), {15, 0, 0});
    ExpectNear(child.transform.Forward(), {1, 0, 0});
    EXPECT_NEAR(child.transform.Rotation().Yaw(), 90.0f, 1e-3f);
    child.transform.SetPosition({10, 0, 3});
    // The way back: (10, 0, 3) less the parent's position is (0, 0, 3), and undoing the turn of 90
    // degrees makes that (-3, 0, 0).
    ExpectNear(child.transform.LocalPosition(), {-3, 0, 0});
    // Leaving the parent keeps the place in the world; the local values are adjusted instead.
    child.SetParent(nullptr);
    ExpectNear(child.transform.Position(), {10, 0, 3});
}

TEST(Scenes, LoadingSwitchesInTheNextFrameAndKeepsPersistentObjects) {
    CoreTest::Journal journal;
    World world;
    world.Scenes().Register(
        "One", [&](World& w) { CoreTest::AddRecorder(w.CreateObject("one"), journal, "one"); });
    world.Scenes().Register(
        "Two", [&](World& w) { CoreTest::AddRecorder(w.CreateObject("two"), journal, "two"); });
    world.Scenes().LoadSceneNow("One");
    auto& keeper = world.CreateObject("keeper");
    // Without this the keeper would be destroyed together with scene "One", in which it was made.
    world.DontDestroyOnLoad(keeper);
    world.Step(0.02f);
    journal.clear();

    // Only notes the wish. The old scene stays active and no hook runs until the next step.
    world.Scenes().LoadScene("Two");
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "One");
    EXPECT_TRUE(journal.empty());
    world.Step(0.02f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Two");
    EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);
    // The old scene is taken down completely before the new one is built, and the new objects get
    // their first frame in the same step.
    EXPECT_EQ(journal, (CoreTest::Journal{"one:disabled", "one:destroyed", "two:created",
                                          "two:enabled", "two:first"}));
    EXPECT_NE(world.FindByName("keeper"), nullptr);
    EXPECT_EQ(world.FindByName("one"), nullptr);
}

TEST(Scenes, AsynchronousLoadingReportsProgressThenSwitches) {
    World world;
    world.Scenes().Register("Start", [](World& w) { w.CreateObject("start"); });
    world.Scenes().Register("Next", [](World& w) { w.CreateObject("next"); });
    world.Scenes().LoadSceneNow("Start");
    world.Scenes().SetAsyncLoadFrames(4);
    // Scenes are numbered from 0 in the order they were registered, so 1 is "Next".
    auto load = world.Scenes().LoadSceneAsync(1);
    std::vector<float> progress;
    while (!load->isDone) {
        // Checked before every step, so the switch must not come before the step that finishes the
        // load.
        EXPECT_EQ(world.Scenes().ActiveSceneName(), "Start");
        world.Step(0.02f);
        progress.push_back(load->progress);
    }
    // Four frames give a quarter each. These fractions are exact in binary, so the floats can be
    // compared directly.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Next");
    EXPECT_NE(world.FindByName("next"), nullptr);
}

TEST(Scenes, UnknownScenesAreLoggedAndIgnored) {
    World world;
    Engine::LogCapture log;
    world.Scenes().LoadScene("Nowhere");
    world.Scenes().LoadScene(3);
    // Lets a frame pass so that a load wrongly left pending would show. The index -1 means that no
    // scene is active.
    world.Step(0.02f);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(world.Scenes().ActiveSceneIndex(), -1);
}

TEST(AppServices, OnlyWebAddressesReachTheOpener) {
    World world;
    std::vector<std::string> opened;
    world.App().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Engine::LogCapture log;
    struct Case {
        const char* url;
        bool accepted;
    };
    // Accepted are http and https in any case, with something after the slashes and no blank
    // inside. A refused text never reaches the opener, so "--help" cannot end up as an option of a
    // program started with it.
    for (Case c :
         {Case{"https://example.org/app?id=com.zelqor.bus", true}, Case{"HTTP://example.org", true},
          Case{"file:///etc/passwd", false}, Case{"https://example.org/a b", false},
          Case{"--help", false}, Case{"https://", false}, Case{"javascript:alert(1)", false}}) {
        EXPECT_EQ(world.App().OpenURL(c.url), c.accepted) << c.url;
    }
    // Accepted addresses are passed on unchanged, capitals included.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app?id=com.zelqor.bus",
                                                "HTTP://example.org"}));
    // One entry for each of the five refused addresses, none for the two that were opened.
    EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(RandomSource, RangesAreInclusiveAndSeeded) {
    // Two generators with the same seed must agree draw by draw.
    Engine::Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        int v = a.Range(2, 3);
        EXPECT_EQ(v, b.Range(2, 3));
        sawLow |= v == 2;
        sawHigh |= v == 3;
        ASSERT_TRUE(v == 2 || v == 3);
    }
    // Both ends of the range must turn up within 200 draws. The seed is fixed, so the outcome is
    // the same in every run and not a matter of luck.
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Keys, DownLastsOneFrameWhileHeldLasts) {
    World world;
    world.Input().SetKey(Engine::Key::H, true);
    // The press shows at once, without a step; the step then clears it and leaves only the held
    // state.
    EXPECT_TRUE(world.Input().GetKeyDown(Engine::Key::H));
    world.Step(0.02f);
    EXPECT_FALSE(world.Input().GetKeyDown(Engine::Key::H));
    EXPECT_TRUE(world.Input().GetKey(Engine::Key::H));
    world.Input().SetKey(Engine::Key::H, false);
    // Releasing likewise shows in the frame in which it happens.
    EXPECT_TRUE(world.Input().GetKeyUp(Engine::Key::H));
}
