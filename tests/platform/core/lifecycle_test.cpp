// The order of lifecycle hooks on scene load, activation, disabling and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "tests/platform/core/recorder.h"

using CoreTest::AddRecorder;
using CoreTest::Journal;
using Engine::SceneObject;
using Engine::World;
using ::testing::ElementsAre;

namespace {

// A parent with one child, each with a recorder, and an inactive sibling.
struct Family {
    // Declared before the world so that it is destroyed after it: recorders hold a pointer to this
    // journal and may still write while the world is taken down.
    Journal journal;
    World world;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    SceneObject* sleeper = nullptr;
    CoreTest::Recorder* parentRecorder = nullptr;
    CoreTest::Recorder* childRecorder = nullptr;

    Family() {
        // The registered function keeps the address of this object and fills its pointers, so a
        // Family must stay where it was constructed.
        world.Scenes().Register("Family", [this](World& w) {
            parent = &w.CreateObject("parent");
            parentRecorder = &AddRecorder(*parent, journal, "p");
            child = &w.CreateObject("child", parent);
            childRecorder = &AddRecorder(*child, journal, "c");
            sleeper = &w.CreateObject("sleeper");
            AddRecorder(*sleeper, journal, "s");
            // Hooks wait until the scene function has returned. The sleeper is already off by
            // then, so its recorder gets no hook at all until the object is first switched on.
            sleeper->SetActive(false);
        });
        // Loads at once instead of in the next frame, so the pointers are set when the constructor
        // ends.
        world.Scenes().LoadSceneNow("Family");
    }
};

}  // namespace

TEST(Lifecycle, SceneLoadRunsEveryCreateAndEnableBeforeAnyFirstFrame) {
    Family f;
    EXPECT_THAT(f.journal, ElementsAre("p:created", "p:enabled", "c:created", "c:enabled"));
    f.world.Step(0.02f);
    EXPECT_THAT(f.journal, ElementsAre("p:created", "p:enabled", "c:created", "c:enabled",
                                       "p:first", "c:first"));
    // The second step must add nothing: the first-frame hook runs once, and the recorders leave
    // ordinary frame hooks out unless recordFrames is set.
    f.journal.clear();
    f.world.Step(0.02f);
    EXPECT_TRUE(f.journal.empty());
}

struct ActivationCase {
    const char* name;
    std::function<void(Family&)> act;
    std::vector<std::string> expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }
};

class ActivationOrder : public ::testing::TestWithParam<ActivationCase> {};

// Starts each case from a settled family: one step uses up the first-frame hooks and the journal
// is cleared, so it then holds only what the action caused.
TEST_P(ActivationOrder, HooksFollowTheEffectiveState) {
    Family f;
    f.world.Step(0.02f);
    f.journal.clear();
    GetParam().act(f);
    // The step after the action brings out hooks that wait for a frame, such as "s:first", and
    // would also show a start that is wrongly repeated.
    f.world.Step(0.02f);
    EXPECT_EQ(f.journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationOrder,
    ::testing::Values(ActivationCase{"ParentOffReachesChild",
                                     [](Family& f) { f.parent->SetActive(false); },
                                     {"p:disabled", "c:disabled"}},
                      ActivationCase{"ParentOffAndOnAgainDoesNotCreateOrStartAgain",
                                     [](Family& f) {
                                         f.parent->SetActive(false);
                                         // Created and first come once in a behaviour's life, so
                                         // coming back brings only the enabled hooks, parent
                                         // before child.
                                         f.parent->SetActive(true);
                                     },
                                     {"p:disabled", "c:disabled", "p:enabled", "c:enabled"}},
                      ActivationCase{"ChildOffUnderInactiveParentSaysNothing",
                                     [](Family& f) {
                                         f.parent->SetActive(false);
                                         // The child is already off in effect through its parent,
                                         // so its own switch causes no hook. It is remembered,
                                         // though: when the parent returns, "c:enabled" is
                                         // missing.
                                         f.child->SetActive(false);
                                         f.parent->SetActive(true);
                                     },
                                     {"p:disabled", "c:disabled", "p:enabled"}},
                      ActivationCase{"FirstActivationCreatesThenStartsInTheNextFrame",
                                     [](Family& f) { f.sleeper->SetActive(true); },
                                     {"s:created", "s:enabled", "s:first"}},
                      ActivationCase{"DisabledBehaviourIgnoresItsObject",
                                     [](Family& f) {
                                         // From here on the child's recorder is off by its own
                                         // flag, so the two changes of the parent reach only "p".
                                         f.childRecorder->SetEnabled(false);
                                         f.parent->SetActive(false);
                                         f.parent->SetActive(true);
                                     },
                                     {"c:disabled", "p:disabled", "p:enabled"}},
                      ActivationCase{"ImmediateDestroyDisablesThenDestroysTheSubtree",
                                     [](Family& f) { f.world.DestroyImmediate(*f.parent); },
                                     {"p:disabled", "c:disabled", "p:destroyed", "c:destroyed"}},
                      ActivationCase{"DestroyingAnInactiveObjectOnlyDestroysWhatWasCreated",
                                     [](Family& f) {
                                         // Both recorders are disabled here already, so the
                                         // destruction adds no second "disabled". The sleeper's
                                         // recorder was never created and therefore gets no
                                         // "destroyed" either.
                                         f.parent->SetActive(false);
                                         f.world.DestroyImmediate(*f.parent);
                                         f.world.DestroyImmediate(*f.sleeper);
                                     },
                                     {"p:disabled", "c:disabled", "p:destroyed", "c:destroyed"}},
                      ActivationCase{"DestroyingOneComponentLeavesTheObject",
                                     [](Family& f) { f.world.DestroyImmediate(*f.childRecorder); },
                                     {"c:disabled", "c:destroyed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, BehaviourCreatedDisabledGetsCreatedButNoFirstFrameUntilEnabled) {
    Journal journal;
    World world;
    CoreTest::Recorder* recorder = nullptr;
    // Inside a build the hooks wait for the function to return, so the recorder can be given its
    // journal and be switched off before the first of them runs.
    world.Build([&] {
        auto& o = world.CreateObject("o");
        recorder = &AddRecorder(o, journal, "r");
        recorder->SetEnabled(false);
    });
    world.StepFrames(2, 0.02f);
    EXPECT_THAT(journal, ElementsAre("r:created"));
    recorder->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("r:created", "r:enabled", "r:first"));
}

TEST(Lifecycle, DeferredDestroyWaitsForTheEndOfTheFrame) {
    Family f;
    f.world.Step(0.02f);
    f.journal.clear();
    // Switched on only now, so the frame hooks in the journal belong to the one step below.
    f.childRecorder->recordFrames = true;
    f.world.Destroy(*f.child);
    Engine::Ref<SceneObject> child(*f.child);
    // Destroy only marks the object; it stays alive and takes part in the whole coming frame, late
    // hooks included, before it is disabled and destroyed.
    EXPECT_TRUE(child);
    f.world.Step(0.02f);
    EXPECT_THAT(f.journal,
                ElementsAre("c:physics", "c:frame", "c:late", "c:disabled", "c:destroyed"));
    EXPECT_FALSE(child);
    EXPECT_EQ(f.parent->ChildCount(), 0u);
}

TEST(Lifecycle, ReferencesReadEmptyAtOnceAfterImmediateDestroy) {
    // Family's raw pointers dangle once the parent is destroyed. After that only the references
    // taken here may be asked.
    Family f;
    Engine::Ref<SceneObject> parent(*f.parent);
    Engine::Ref<CoreTest::Recorder> childRecorder(f.childRecorder);
    f.world.DestroyImmediate(*f.parent);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(f.world.FindByName("parent"), nullptr);
}

// A singleton-style behaviour that removes an older instance's whole object while it is created.
class Newest : public Engine::ComponentOf<Newest> {
  public:
    // Shared by every world in the process, so a test has to leave it null for the next one.
    static inline Newest* instance = nullptr;
    void OnCreated() override {
        if (instance && instance != this)
            GetWorld().DestroyImmediate(instance->Object());
        // Must come after the destruction above: the old instance's OnDestroyed runs inside that
        // call and sets the pointer to null.
        instance = this;
    }
    void OnDestroyed() override {
        // An older instance may go after a newer one has taken over; without this check it would
        // wipe the newer one's entry.
        if (instance == this)
            instance = nullptr;
    }
};

TEST(Lifecycle, ABehaviourMayDestroyAnotherObjectFromItsCreateHook) {
    World world;
    auto& first = world.CreateObject("first");
    first.AddComponent<Newest>();
    Engine::Ref<SceneObject> firstRef(first);
    auto& second = world.CreateObject("second");
    auto& newest = second.AddComponent<Newest>();
    // Already empty here, which shows that the create hook ran inside AddComponent rather than in
    // the next step.
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(Newest::instance, &newest);
    world.Step(0.02f);
    world.DestroyImmediate(second);
    EXPECT_EQ(Newest::instance, nullptr);
}

TEST(Lifecycle, PauseAndQuitReachDisabledBehavioursButNotInactiveObjects) {
    Family f;
    // Disabled, but on an active object, so application messages still reach it. The sleeper's
    // recorder is enabled on an inactive object and hears none of them.
    f.childRecorder->SetEnabled(false);
    f.journal.clear();
    f.world.SendApplicationPause(true);
    f.world.SendApplicationPause(false);
    f.world.SendApplicationQuit();
    EXPECT_THAT(f.journal,
                ElementsAre("p:paused", "c:paused", "p:resumed", "c:resumed", "p:quit", "c:quit"));
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    Family f;
    f.world.Step(0.02f);
    f.journal.clear();
    // The child's own active flag is untouched; it goes off because its new parent is inactive.
    f.child->SetParent(f.sleeper);
    EXPECT_THAT(f.journal, ElementsAre("c:disabled"));
    EXPECT_EQ(f.child->Parent(), f.sleeper);
    EXPECT_EQ(f.parent->ChildCount(), 0u);
}

// A build brings in line only what it made or changed, not the whole world; whatever it changed
// in what already stood must still take effect when it returns, in hierarchy order, as a walk of
// the whole world would have run the hooks.
TEST(Lifecycle, ABuildAppliesWhatItChangedInWhatStoodInHierarchyOrder) {
    Family f;
    f.world.Step(0.02f);
    f.journal.clear();
    SceneObject* later = nullptr;
    f.world.Build([&] {
        later = &f.world.CreateObject("later root");
        AddRecorder(*later, f.journal, "later");
        f.sleeper->SetActive(true);
        f.childRecorder->SetEnabled(false);
        AddRecorder(f.world.CreateObject("new child", f.parent), f.journal, "new");
        // Added last, yet its hooks come first below, since the parent stands before everything
        // else that was changed.
        AddRecorder(*f.parent, f.journal, "added");
        EXPECT_TRUE(f.journal.empty()) << "hooks wait for the build to return";
    });
    // The order is a walk down the hierarchy, not the order of the calls: the parent, then its old
    // child, its new child, and after that the roots in the order they were made, sleeper before
    // the later root.
    EXPECT_THAT(f.journal, ElementsAre("added:created", "added:enabled", "c:disabled",
                                       "new:created", "new:enabled", "s:created", "s:enabled",
                                       "later:created", "later:enabled"));

    f.journal.clear();
    f.world.Build([&] {
        // The new parent is still active at this point, so the move alone changes nothing. Only
        // switching that parent off in the next line disables the sleeper, and it is reported
        // once.
        f.sleeper->SetParent(later);
        later->SetActive(false);
        f.world.Instantiate(*f.child, f.parent);
    });
    // The copy's recorder is made but stays off like the original's; the moved object's hooks
    // follow its new parent's.
    EXPECT_THAT(f.journal, ElementsAre("c:created", "later:disabled", "s:disabled"));
}
