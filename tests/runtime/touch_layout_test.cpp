// The player's own touch layout: fitted to a smaller screen, clear of the HUD's buttons and of
// each other, stored and restored, reset; and the move mode that makes it.
#include "runtime/touch/touch_layout.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui.h"
#include "runtime/touch/touch_controls.h"

namespace Engine::Runtime {
namespace {

// A rectangle's x and y are its lowest corner, and y grows upwards from the bottom of the canvas.
// Touching the edge counts as inside; the 0.01 absorbs float rounding.
bool Inside(const UI::Rect& r, Vec2 canvas) {
    return r.x >= -0.01f && r.y >= -0.01f && r.x + r.width <= canvas.x + 0.01f &&
           r.y + r.height <= canvas.y + 0.01f;
}

// The rules every fitted layout must keep: each control lies wholly on the canvas, its shorter
// side is at least kMinControlSize, and it overlaps neither an obstacle nor a control that can be
// on screen with it. The inner loop starts at i + 1, so each pair is tested once.
void ExpectSound(const std::vector<ControlPlace>& places, Vec2 canvas,
                 const std::vector<UI::Rect>& obstacles) {
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].name);
        EXPECT_TRUE(Inside(places[i].Rect(), canvas));
        EXPECT_GE(std::min(places[i].size.x, places[i].size.y), kMinControlSize - 0.01f);
        for (const UI::Rect& o : obstacles)
            EXPECT_FALSE(Overlap(places[i].Rect(), o));
        for (size_t j = i + 1; j < places.size(); ++j) {
            // Controls that are never on screen together may share a spot, as the wheel and the
            // steer buttons do.
            if (ShownTogether(places[i], places[j])) {
                EXPECT_FALSE(Overlap(places[i].Rect(), places[j].Rect())) << places[j].name;
            }
        }
    }
}

// The HUD's bottom row of buttons on a 1280x720 screen.
const std::vector<UI::Rect> kHudRow{{740, 20, 180, 54}, {930, 20, 180, 54}, {1120, 20, 140, 54}};

TEST(TouchLayout, ALayoutMadeOnALargerScreenFitsASmallerOneWhole) {
    // Made on a 1920x1080 tablet canvas, with big controls hugging the corners.
    TouchLayoutPlan big;
    big.canvas = {1920, 1080};
    // Each place is a name, a centre and a size. The throttle ends exactly at the right edge, 1850
    // + 140 / 2 = 1920, and the brake's right side at 1770 leaves only 10 pixels to it, so a
    // smaller screen has no slack to use up.
    big.places = {{"Throttle", {1850, 200}, {140, 240}},
                  {"Brake", {1680, 170}, {180, 180}},
                  {"Left", {90, 200}, {170, 170}},
                  {"Right", {280, 200}, {170, 170}},
                  {"Map", {1870, 1040}, {90, 90}}};
    const TouchLayoutPlan defaults = TouchControls::DefaultPlan();
    const struct {
        const char* name;
        Vec2 canvas;
    } screens[] = {{"same shape, smaller", {1280, 720}},
                   {"narrow phone", {1040, 720}},
                   {"very small", {480, 320}}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        const auto fitted = FitTouchLayout(big, defaults, screen.canvas, {});
        // The plan names five controls only. The rest are filled in from the defaults, so a
        // control missing from a stored layout still appears.
        ASSERT_EQ(fitted.size(), defaults.places.size()) << "every control, the wanted first";
        EXPECT_EQ(fitted[0].name, "Throttle");
        ExpectSound(fitted, screen.canvas, {});
        // The throttle stays at the right and low, as the player put it.
        EXPECT_GT(fitted[0].centre.x, screen.canvas.x * 0.7f);
        // In the original plan the throttle sits at 96% of the width and 19% of the height. The
        // bounds are loose, since the fit may shift it, but it has to stay in its corner even at
        // 480x320.
        EXPECT_LT(fitted[0].centre.y, screen.canvas.y * 0.5f);
    }
}

TEST(TouchLayout, ControlsGiveWayToTheHudsButtonsAndToEachOther) {
    const TouchLayoutPlan defaults = TouchControls::DefaultPlan();
    TouchLayoutPlan wanted = defaults;
    // Dropped onto the HUD's camera button and onto each other.
    wanted.places[3].centre = {1190, 47};   // throttle
    // Only 13 above the throttle, whose centre is exactly the middle of the last HUD button: 1120
    // + 70 and 20 + 27. Both must leave the button without ending up on each other.
    wanted.places[4].centre = {1190, 60};   // brake
    wanted.places[5].centre = {1000, 300};  // handbrake
    // The same centre as the handbrake, so the offset between the two is zero and gives no
    // direction for pushing them apart.
    wanted.places[6].centre = {1000, 300};  // camera
    const auto fitted = FitTouchLayout(wanted, defaults, {1280, 720}, kHudRow);
    ExpectSound(fitted, {1280, 720}, kHudRow);
    // Each lands near where it was dropped, not back at its default.
    EXPECT_LT(std::hypot(fitted[3].centre.x - 1190, fitted[3].centre.y - 47), 150);
    // The fitted list keeps the order of the wanted plan, so the same index means the same
    // control. The distance limit rules out solving the conflict by sending a control far away.
    EXPECT_LT(std::hypot(fitted[6].centre.x - 1000, fitted[6].centre.y - 300), 150);
    // The wheel shares the steer buttons' corner: never shown at the same time.
    EXPECT_TRUE(Overlap(fitted[0].Rect(), fitted[2].Rect()));
}

TEST(TouchLayout, TheDefaultsAreSoundOnTheReferenceScreen) {
    const TouchLayoutPlan defaults = TouchControls::DefaultPlan();
    const auto fitted = FitTouchLayout(defaults, defaults, {1280, 720}, kHudRow);
    ExpectSound(fitted, {1280, 720}, kHudRow);
    // Compared exactly, without tolerance: fitting a layout that already keeps the rules must not
    // nudge it, or controls would creep each time a layout is fitted.
    for (size_t i = 0; i < fitted.size(); ++i)
        EXPECT_EQ(fitted[i].centre, defaults.places[i].centre) << "nothing moves";
}

TEST(TouchLayout, TextRoundTripsAndAnythingElseIsRefused) {
    TouchLayoutPlan plan = TouchControls::DefaultPlan();
    // 1040.5 and 101.25 are exact in binary, so they can be compared for equality after the trip
    // through text.
    plan.canvas = {1040.5f, 720};
    plan.places[0].centre = {101.25f, 333};
    const auto read = ReadTouchLayout(WriteTouchLayout(plan));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->canvas, plan.canvas);
    ASSERT_EQ(read->places.size(), plan.places.size());
    EXPECT_EQ(read->places[0].name, "Left");
    EXPECT_EQ(read->places[0].centre, plan.places[0].centre);
    // In order: empty text, a leading number other than 1, a canvas without width, an entry one
    // number short, a letter in place of a number, a zero size, the same control twice, and nan.
    // The last needs a check of its own, as common number parsers accept it. One bad entry refuses
    // the whole text, not just that entry.
    for (const char* bad : {"", "2 1280x720", "1 0x720", "1 1280x720;Left 1 2 3",
                            "1 1280x720;Left a 2 3 4", "1 1280x720;Left 1 2 0 4",
                            "1 1280x720;Left 1 2 3 4;Left 1 2 3 4", "1 1280x720;Left nan 2 3 4"}) {
        EXPECT_FALSE(ReadTouchLayout(bad)) << bad;
    }
}

// Runs the controls against preferences held in memory, so the tests neither read nor change a
// stored layout on the machine.
class TouchMoveMode : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the controls are built, since a stored layout is applied to new
        // controls. The previous store is kept so that TearDown can put it back for other tests.
        previous_ = Prefs::Use(PreferenceStore::InMemory());
        world.App().SetResolution({1280, 720});
        controls = &BuildTouchControls(world);
        world.Step(1 / 60.0f);
    }
    void TearDown() override { Prefs::Use(previous_); }
    // Throws when no placeable control has the name, which fails the test with that name in place
    // of returning a bad reference.
    SceneObject& Named(const char* name) {
        for (const Ref<SceneObject>& c : controls->placeable) {
            if (c->Name() == name)
                return *c;
        }
        throw std::runtime_error(name);
    }
    // Position on the canvas without depth, in the same coordinates as pointer events, so it can
    // be used directly as a place to press.
    Vec2 Centre(SceneObject& o) {
        const Vec3 p = o.transform.Position();
        return {p.x, p.y};
    }

    World world;
    TouchControls* controls = nullptr;
    std::shared_ptr<PreferenceStore> previous_;
};

TEST_F(TouchMoveMode, DraggingMovesAControlStoresItAndItIsRestoredOnTheNextStart) {
    controls->BeginMoving(TouchLayout::Buttons);
    world.Step(1 / 60.0f);
    UI::EventSystem& events = UI::EventSystem::Of(world);
    SceneObject& throttle = Named("Throttle");
    const Vec2 from = Centre(throttle);
    // Held pedals do nothing while moving.
    events.PointerDown(from, 1);
    // The pointer is down on the throttle at this moment, yet no throttle input may come out while
    // controls are being moved.
    EXPECT_FALSE(controls->Take().throttle);
    // Ten steps of (-30, 20) end at (-300, 200), the very point where the pointer is released, so
    // the release adds no movement of its own.
    for (int i = 1; i <= 10; ++i)
        events.PointerMove(from + Vec2{-30.0f * i, 20.0f * i}, 1);
    events.PointerUp(from + Vec2{-300, 200}, 1);
    world.Step(1 / 60.0f);
    const Vec2 moved = Centre(throttle);
    EXPECT_NEAR(moved.x, from.x - 300, 2);
    EXPECT_NEAR(moved.y, from.y + 200, 2);
    // The drop alone stores the layout; move mode has not ended yet.
    ASSERT_FALSE(PlainKeys::kTouchControlPlaces.Get().empty());
    // Larger, then done; the pedal works again.
    const float width = throttle.GetComponent<UI::RectTransform>()->Size().x;
    // Acts on the throttle without a call to Select, because dragging it has left it selected.
    controls->ResizeSelected(1.2f);
    EXPECT_NEAR(throttle.GetComponent<UI::RectTransform>()->Size().x, width * 1.2f, 0.5f);
    controls->EndMoving();
    controls->Show(true, TouchLayout::Buttons);
    world.Step(1 / 60.0f);
    // Pressed at the place it was dragged to, which shows that the touch area moved along with the
    // picture and that resizing kept the centre.
    events.PointerDown(moved, 2);
    EXPECT_TRUE(controls->Take().throttle);
    events.PointerUp(moved, 2);

    // A new start reads the stored layout.
    World again;
    // Nothing is handed over from the first world; the two share only the preference store. The
    // resolution is the same, so the place should come back without being refitted.
    again.App().SetResolution({1280, 720});
    TouchControls& restored = BuildTouchControls(again);
    restored.Show(true, TouchLayout::Buttons);
    again.Step(1 / 60.0f);
    const Vec3 p = restored.throttle->Object().transform.Position();
    EXPECT_NEAR(p.x, moved.x, 2);
    EXPECT_NEAR(p.y, moved.y, 2);

    // Reset brings the defaults back.
    restored.ResetLayout();
    // Reset removes the stored entry and does not write the defaults in its place.
    EXPECT_FALSE(PlainKeys::kTouchControlPlaces.IsStored());
    again.Step(1 / 60.0f);
    // 1200 is the throttle's default x. The drag had left it near 900, so this cannot pass unless
    // the reset really moved it.
    EXPECT_NEAR(restored.throttle->Object().transform.Position().x, 1200, 2);
}

TEST_F(TouchMoveMode, AControlDroppedOnAHudButtonOrAnotherControlGivesWay) {
    SceneObject* hudButton = nullptr;
    world.Build([&] {
        SceneObject& hud = UI::CreateUIObject(world, "HUD", nullptr);
        hud.AddComponent<UI::Canvas>().sortingOrder = 1;
        SceneObject& b = UI::CreateUIObject(world, "Camera view", &hud, {140, 54});
        auto& rect = *b.GetComponent<UI::RectTransform>();
        // Anchored to the bottom right corner: on the 1280 wide canvas the centre lands at 1280 -
        // 90 = 1190 and 47 up, the same spot as the last button of kHudRow.
        rect.SetAnchors({1, 0}, {1, 0});
        rect.SetAnchoredPosition({-90, 47});
        b.AddComponent<UI::Image>();
        b.AddComponent<UI::Button>();
        hudButton = &b;
    });
    controls->BeginMoving(TouchLayout::Buttons);
    world.Step(1 / 60.0f);
    SceneObject& brake = Named("Brake");
    controls->Select(brake);
    // Onto the HUD's button, then let go.
    const Vec2 target = Centre(*hudButton);
    // DragSelected takes an offset and not a target, hence the difference of the two centres.
    controls->DragSelected(target - Centre(brake));
    // The conflict is settled on the drop; until then the control may lie on top of the button.
    controls->DropSelected();
    world.Step(1 / 60.0f);
    // Corners 0 and 2 are diagonal opposites, lowest and highest, so their difference gives width
    // and height as they stand on the canvas.
    const auto rectOf = [](SceneObject& o) {
        const auto c = o.GetComponent<UI::RectTransform>()->WorldCorners();
        return UI::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    EXPECT_FALSE(Overlap(rectOf(brake), rectOf(*hudButton)));
    // Onto the throttle: the brake moves aside, the throttle stays.
    SceneObject& throttle = Named("Throttle");
    const Vec2 throttleAt = Centre(throttle);
    controls->Select(brake);
    // The brake's centre is read afresh, because giving way to the button has moved it from where
    // it was dragged.
    controls->DragSelected(throttleAt - Centre(brake));
    controls->DropSelected();
    world.Step(1 / 60.0f);
    // Exact equality: only the dropped control gives way, and the one already there must not shift
    // at all.
    EXPECT_EQ(Centre(throttle), throttleAt);
    EXPECT_FALSE(Overlap(rectOf(brake), rectOf(throttle)));
}

}  // namespace
}  // namespace Engine::Runtime
