/*
 * Feeds pointer presses, moves and releases to the event system of a world and checks which
 * objects hear of them. Most tests build a canvas with images at known pixels, then compare a
 * journal that all recorders share, so the order across objects is tested along with the events
 * themselves. Other tests watch a button's click count and state, or a drag surface's flag. The
 * calls for one pointer must follow one another as a real finger's would, because a release is
 * judged by where its press began.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using namespace Engine::UI;
using UITest::Journal;
using UITest::MakeCanvas;
using UITest::MakeImage;
using UITest::PointerRecorder;

class EventSystemTest : public ::testing::Test {
  protected:
    // Declared ahead of events, which is taken from it while the fixture is being constructed.
    Engine::World world;
    EventSystem& events = EventSystem::Of(world);
    Journal journal;

    // Every recorder writes to the same journal, so entries from different objects keep the order
    // in which they happened.
    PointerRecorder& Record(SceneObject& object) {
        PointerRecorder& r = object.AddComponent<PointerRecorder>();
        r.journal = &journal;
        return r;
    }
    // Gives "none" when nothing is hit, so an empty spot can be compared like any other name.
    std::string TopName(Vec2 p) {
        Graphic* g = events.Raycast(p);
        return g ? g->Object().Name() : "none";
    }
};

TEST_F(EventSystemTest, FindsTheTopMostGraphicThatCatchesPointers) {
    world.Build([&] {
        auto& back = MakeCanvas(world, "back", 0);
        MakeImage(world, back, "map", {400, 400}, {640, 360});
        MakeImage(world, back, "button on map", {100, 100}, {640, 360});
        MakeImage(world, back, "decoration", {50, 50}, {640, 360})
            .GetComponent<Image>()
            ->raycastTarget = false;
        auto& front = MakeCanvas(world, "front", 2);
        auto& overlay = MakeImage(world, front, "invisible blocker", {100, 100}, {200, 200});
        // A fully transparent image still catches pointers; only raycastTarget takes a graphic out
        // of the search.
        overlay.GetComponent<Image>()->color = Engine::Color::Clear();
        auto& closed = MakeImage(world, front, "closed panel", {1280, 720}, {640, 360});
        closed.SetActive(false);
    });
    // The button spans x 590 to 690 and the map 440 to 840, so 500 hits the map alone. In the
    // middle, the decoration on top is skipped and two graphics remain. The closed panel covers
    // the whole screen but is inactive, which leaves (50, 50) empty.
    EXPECT_EQ(TopName({640, 360}), "button on map");
    EXPECT_EQ(TopName({500, 360}), "map");
    EXPECT_EQ(TopName({200, 200}), "invisible blocker");
    EXPECT_EQ(TopName({50, 50}), "none");
    EXPECT_EQ(events.RaycastAll({640, 360}).size(), 2u);

    // The front canvas drops below the back one at 0, so even its full-screen panel, now active,
    // must not cover the button.
    world.FindByName("front")->GetComponent<Canvas>()->sortingOrder = -1;
    world.FindByName("front")->FindChild("closed panel")->SetActive(true);
    EXPECT_EQ(TopName({640, 360}), "button on map") << "a lower canvas is drawn underneath";
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    Button* button = nullptr;
    int clicks = 0;
    world.Build([&] {
        auto& canvas = MakeCanvas(world, "canvas");
        auto& object = MakeImage(world, canvas, "button", {100, 50}, {640, 360});
        button = &object.AddComponent<Button>();
        button->onClick.AddListener([&] { ++clicks; });
        // A label over the button, catching pointers itself, passes them on to the button.
        auto& label = CreateUIObject(world, "label", &object, {80, 30});
        label.AddComponent<Text>().raycastTarget = true;
    });

    // The label is the top-most graphic here, so this click reaches the button only by passing up
    // from child to parent.
    events.Click({640, 360});
    EXPECT_EQ(clicks, 1);

    events.PointerDown({640, 360});
    EXPECT_EQ(button->State(), SelectionState::Pressed);
    events.PointerUp({900, 360});
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    EXPECT_EQ(button->State(), SelectionState::Normal);

    events.PointerDown({900, 360});
    events.PointerUp({640, 360});
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";

    // The 30 px move would start a drag on an element that handles drags. With no such handler the
    // press stays a press, and the release still clicks.
    events.PointerDown({630, 360});
    events.PointerMove({660, 360});
    events.PointerUp({640, 360});
    EXPECT_EQ(clicks, 2) << "a button that takes no drag still clicks after moving";

    button->interactable = false;
    events.Click({640, 360});
    EXPECT_EQ(button->State(), SelectionState::Disabled);
    button->interactable = true;
    // The button is made interactable again first, so that being disabled is the only thing that
    // can stop this second click. One count check covers both clicks.
    button->SetEnabled(false);
    events.Click({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, OnePressAndDragInOrderWithTheThreshold) {
    world.Build([&] {
        auto& canvas = MakeCanvas(world, "canvas");
        Record(MakeImage(world, canvas, "icon", {100, 100}, {640, 360}));
    });
    events.PointerDown({640, 360});
    events.PointerMove({649, 360});
    EXPECT_EQ(journal, (Journal{"icon:down"})) << "9 px is still a press";
    // At 10 px the drag begins, and the same move also sends the first drag event. The repeated
    // position sends nothing, and the move to (900, 100), off the icon, sends the second.
    events.PointerMove({650, 360});
    events.PointerMove({650, 360});
    events.PointerMove({900, 100});
    events.PointerUp({900, 100});
    EXPECT_EQ(journal,
              (Journal{"icon:down", "icon:begin", "icon:drag", "icon:drag", "icon:up", "icon:end"}))
        << "a drag goes on off the element, repeats nothing while still, and ends without a click";
    EXPECT_FALSE(events.Pointer(0)->pressed);
}

TEST_F(EventSystemTest, ADragBelongsToWhereThePressBegan) {
    UITest::DragSurface* surface = nullptr;
    world.Build([&] {
        auto& canvas = MakeCanvas(world, "canvas");
        auto& map = MakeImage(world, canvas, "map", {400, 400}, {640, 360});
        surface = &map.AddComponent<UITest::DragSurface>();
    });
    // The map starts at x = 440, so this press lands on nothing, and moving 20 px across the map
    // afterwards must not start a drag there.
    events.PointerDown({100, 100});
    events.PointerMove({640, 360});
    events.PointerMove({660, 360});
    EXPECT_FALSE(surface->dragging) << "a drag that starts outside never reaches the surface";
    events.PointerUp({660, 360});

    events.PointerDown({640, 360});
    events.PointerMove({1200, 700});
    EXPECT_TRUE(surface->dragging);
    // There is no PointerUp here: leaving has to end the drag by itself, or the surface would stay
    // stuck in it.
    events.PointerLeave();
    EXPECT_FALSE(surface->dragging) << "a finger that goes away ends its drag";
}

TEST_F(EventSystemTest, FingersAreTrackedApart) {
    world.Build([&] {
        auto& canvas = MakeCanvas(world, "canvas");
        Record(MakeImage(world, canvas, "left", {100, 100}, {200, 360}));
        Record(MakeImage(world, canvas, "right", {100, 100}, {1000, 360}));
    });
    // The presses overlap and end in the opposite order, so each release must find the press of
    // its own id to count as a click.
    events.PointerDown({200, 360}, 1);
    events.PointerDown({1000, 360}, 2);
    events.PointerUp({1000, 360}, 2);
    events.PointerUp({200, 360}, 1);
    EXPECT_EQ(journal, (Journal{"left:down", "right:down", "right:up", "right:click", "left:up",
                                "left:click"}));
}

TEST_F(EventSystemTest, HoverEntersAndLeavesEachObjectOnce) {
    world.Build([&] {
        auto& canvas = MakeCanvas(world, "canvas");
        auto& panel = MakeImage(world, canvas, "panel", {400, 400}, {640, 360});
        // The journal has no enter or exit entries unless this is set, which keeps them out of the
        // press and drag tests.
        Record(panel).hover = true;
        auto& child = CreateUIObject(world, "child", &panel, {50, 50});
        child.AddComponent<Image>();
        Record(child).hover = true;
    });
    events.PointerMove({540, 360});
    // The child lies inside the panel, so moving onto it enters the child without leaving the
    // panel. That is why the panel has one enter and one exit over all four moves.
    events.PointerMove({640, 360});
    events.PointerMove({560, 360});
    events.PointerMove({50, 50});
    EXPECT_EQ(journal, (Journal{"panel:enter", "child:enter", "child:exit", "panel:exit"}));
}

// Closes its own panel when pressed, as a close button does.
class CloseOnPress : public Engine::ComponentOf<CloseOnPress, Engine::Behaviour>,
                     public PointerDownHandler {
  public:
    bool destroy = false;
    void OnPointerDown(const PointerEventData&) override {
        if (destroy) {
            // Destroys the panel with this component in it while the method is still running, so
            // nothing after this call may touch a member.
            GetWorld().DestroyImmediate(*Object().Parent());
        } else {
            Object().Parent()->SetActive(false);
        }
    }
};

TEST_F(EventSystemTest, HandlersMaySwitchOffOrDestroyWhatIsBeingPressed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        Engine::World local;
        EventSystem& localEvents = EventSystem::Of(local);
        Journal log;
        local.Build([&] {
            auto& canvas = MakeCanvas(local, "canvas");
            auto& panel = MakeImage(local, canvas, "panel", {400, 400}, {640, 360});
            auto& close = CreateUIObject(local, "close", &panel, {50, 50});
            close.AddComponent<Image>();
            close.AddComponent<CloseOnPress>().destroy = destroy;
            // The recorder sits on the same object as the closer. An empty log therefore means
            // that even the press being delivered stops before it gets here.
            close.AddComponent<PointerRecorder>().journal = &log;
        });
        localEvents.PointerDown({640, 360});
        // The move is long enough to begin a drag and the release could end a click, so both would
        // expose a leftover link to the closed panel.
        localEvents.PointerMove({700, 400});
        localEvents.PointerUp({700, 400});
        EXPECT_TRUE(log.empty()) << "nothing reaches a recorder that went away with its panel";
        local.Step(0.02f);
    }
}

}  // namespace
