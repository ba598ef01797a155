/*
 * Tests an icon that the player drags over the HUD and that docks near the left or right edge on
 * the next start. Its position survives a scene reload only through two float preferences,
 * DragIconPosX and DragIconPosY. Loading Day_Scene runs BuildHud again, which points drag and
 * button at the new objects, and the icon is placed in the first frame after that. A press records
 * the offset from pointer to icon, moves apply it, and the release stores the docked position
 * while the icon stays where it was dropped.
 */
#include "menus/drag_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/ui/ui_fixture.h"

using Zelqor::Menus::DragIcon;

namespace {

using Engine::Prefs;
using Engine::Vec2;
using Engine::UI::PointerEventData;

// A HUD scene on a 1280x720 overlay canvas at scale 1: canvas point (0, 0) is the screen centre.
// The dock markers sit at x -600 and 600, the icon starts in the middle.
class DragIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Prefs uses one store at a time for the whole process, so the old one is kept for
        // TearDown to put back.
        previousStore_ = Prefs::Use(Engine::PreferenceStore::InMemory());
        // The builder runs at each load and reads leftMarker then, so a test sets that flag before
        // loading.
        world.Scenes().Register("Day_Scene", [this](Engine::World&) { BuildHud(); });
    }
    void TearDown() override { Prefs::Use(previousStore_); }

    void BuildHud() {
        world.Build([&] {
            Engine::SceneObject& root = UITest::MakeCanvas(world, "HUD");
            Engine::SceneObject& left = Engine::UI::CreateUIObject(world, "Left", &root);
            left.transform.SetLocalPosition({-600, 0, 0});
            Engine::SceneObject& right = Engine::UI::CreateUIObject(world, "Right", &root);
            right.transform.SetLocalPosition({600, 0, 0});
            Engine::SceneObject& icon =
                UITest::MakeImage(world, root, "Icon", {80, 80}, {640, 360});
            button = &icon.AddComponent<Engine::UI::Button>();
            drag = &icon.AddComponent<DragIcon>();
            drag->canvas = &Engine::UI::RectTransform::Of(root);
            if (leftMarker)
                drag->left = &Engine::UI::RectTransform::Of(left);
            drag->right = &Engine::UI::RectTransform::Of(right);
            drag->button = button;
        });
    }
    // The next start of the HUD: a fresh scene whose icon has its first frame.
    void Restart() {
        world.Scenes().LoadSceneNow("Day_Scene");
        Frame();
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    Vec2 Icon() const { return Engine::UI::RectTransform::Of(drag->Object()).AnchoredPosition(); }
    // Canvas points count from the centre and pointer positions from a corner of the screen:
    // (-490, 5) becomes (150, 365).
    static Vec2 Screen(Vec2 canvasPoint) { return canvasPoint + Vec2{640, 360}; }
    Vec2 Stored() const {
        return {Prefs::GetFloat("DragIconPosX"), Prefs::GetFloat("DragIconPosY")};
    }

    // Stays above events, whose initialiser uses it.
    Engine::World world;
    bool leftMarker = true;
    Engine::UI::EventSystem& events = Engine::UI::EventSystem::Of(world);
    DragIcon* drag = nullptr;
    Engine::UI::Button* button = nullptr;

  private:
    std::shared_ptr<Engine::PreferenceStore> previousStore_;
};

TEST_F(DragIconTest, FirstPlacementFromTheStoredPositionOrTheLeftDock) {
    struct Case {
        const char* name;
        // No value means that the key is not written at all, which differs from a stored 0.
        std::optional<float> storedX, storedY;
        bool textX;
        bool leftMarker;
        Vec2 placed;
        std::optional<float> storedAfter;
    };
    // Docking puts the icon 100 inside its marker: -600 gives -500. When x is held as text, or
    // nothing is stored and there is no left marker, x falls back to -450; a missing y reads as 0.
    // Only the docked first start adds a stored x.
    const Case cases[] = {
        {"first start docks left, inset 100", {}, {}, false, true, {-500, 0}, -500},
        {"a stored dock position", 500, -120, false, true, {500, -120}, 500},
        {"x stored without y", 500, {}, false, true, {500, 0}, 500},
        {"x stored as text reads as the fallback", {}, 40, true, true, {-450, 40}, {}},
        {"no left marker: the fallbacks", {}, {}, false, false, {-450, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.storedX)
            Prefs::SetFloat("DragIconPosX", *c.storedX);
        // The key exists but holds text, so this does not count as a first start and the icon is
        // not docked; reading the key as a float yields the fallback.
        if (c.textX)
            Prefs::SetString("DragIconPosX", "-500");
        if (c.storedY)
            Prefs::SetFloat("DragIconPosY", *c.storedY);
        leftMarker = c.leftMarker;
        world.Scenes().LoadSceneNow("Day_Scene");
        EXPECT_EQ(Icon(), (Vec2{0, 0})) << "placed on the first frame, not before";
        Frame();
        EXPECT_EQ(Icon(), c.placed);
        if (c.storedAfter) {
            EXPECT_EQ(Prefs::GetFloat("DragIconPosX"), *c.storedAfter);
        } else {
            // 7 is not a position used in these cases, so getting it back means that no float is
            // under the key.
            EXPECT_EQ(Prefs::GetFloat("DragIconPosX", 7.0f), 7.0f) << "no float stored";
        }
    }
}

TEST_F(DragIconTest, DraggingFollowsTheGripAndDocksBySideOnTheNextStart) {
    struct Case {
        float dropX;
        Vec2 dock;
    };
    // Below 0 docks left; 0 itself docks right.
    for (Case c : {Case{-0.5f, {-500, 40}}, Case{0.0f, {500, 40}}}) {
        SCOPED_TRACE(c.dropX);
        Prefs::DeleteAll();
        Restart();
        ASSERT_EQ(Icon(), (Vec2{-500, 0}));

        // Grip the icon 10 right of and 5 above its centre.
        events.PointerDown(Screen({-490, 5}));
        // The offset is the icon's centre minus the pointer: (-500, 0) - (-490, 5). The move below
        // adds it to (-300, 45) and gives (-310, 40).
        EXPECT_EQ(drag->offset, (Vec2{-10, -5}));
        events.PointerMove(Screen({-300, 45}));
        EXPECT_EQ(Icon(), (Vec2{-310, 40})) << "the icon keeps the grip";
        EXPECT_FALSE(button->Enabled()) << "a drag is not a press";

        // The extra 10 cancels the offset, so the icon's centre lands exactly on dropX.
        events.PointerMove(Screen({c.dropX + 10, 45}));
        events.PointerUp(Screen({c.dropX + 10, 45}));
        EXPECT_EQ(Icon(), (Vec2{c.dropX, 40})) << "not moved at release";
        // The side is chosen from the drop, but only the preferences get the dock for now; y is
        // kept as dropped, at 40.
        EXPECT_EQ(Stored(), c.dock);
        EXPECT_TRUE(button->Enabled());
        EXPECT_EQ(drag->offset, (Vec2{0, 0}));

        Restart();
        EXPECT_EQ(Icon(), c.dock);
    }
}

// Sees nothing at the press: its rays run away from the screen plane.
class BlindCamera : public Engine::UI::EventCamera {
  public:
    // The ray starts at z 10 and points to larger z, so it cannot meet a plane at z 0.
    Engine::UI::Ray ScreenPointToRay(Vec2 p) const override { return {{p.x, p.y, 10}, {0, 0, 1}}; }
};

TEST_F(DragIconTest, AFailedConversionAtThePressLeavesTheLastOffsetAndTheIconFollowsThePointer) {
    Restart();
    PointerEventData press;
    press.position = Screen({-490, 5});
    // The handlers are called directly, without the event system, so that each event can carry a
    // press camera of the test's choice.
    drag->OnPointerDown(press);
    ASSERT_EQ(drag->offset, (Vec2{-10, -5}));
    // The release clears the offset to (0, 0), and that is the value which the failed press below
    // leaves in place.
    drag->OnPointerUp(press);
    drag->OnEndDrag(press);

    BlindCamera blind;
    PointerEventData unseen;
    unseen.position = Screen({-450, 20});
    unseen.pressEventCamera = &blind;
    drag->OnPointerDown(unseen);
    EXPECT_EQ(drag->offset, (Vec2{0, 0}));
    drag->OnDrag(unseen);
    EXPECT_EQ(Icon(), (Vec2{-500, 0})) << "a drag that cannot be placed leaves the icon";

    // This event does not use the blind camera, so it converts. A successful press at (-450, 20)
    // would have left the offset (-50, -20) and put the icon at (-250, 10).
    PointerEventData move;
    move.position = Screen({-200, 30});
    drag->OnDrag(move);
    EXPECT_EQ(Icon(), (Vec2{-200, 30})) << "the anchor is the pointer itself";
}

}  // namespace
