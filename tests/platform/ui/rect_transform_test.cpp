/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position turn into a size and a
 * place, and how they are worked back from these. Parents are plain rectangles with a centred
 * pivot, so positions are measured from the parent's middle unless anchors say otherwise. The
 * later tests change something after the layout is made, such as a parent's size, a world position
 * or the parent itself, and check that the values still agree.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Looser than the 2D version, as it is mostly used on world positions, which add up the offsets of
// several parents.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The first five values go into the rectangle; the size and local position at the end are what
// should come out.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // In a 200x100 parent whose pivot is its centre.
    Vec2 size, localPosition;
};

TEST(RectTransform, LaysOutAgainstItsParent) {
    // The size is the parent's size times the anchor span, plus the size delta: the margin case
    // gives 200 * 1 - 20 = 180 by 100 * 1 - 10 = 90. The local position is the anchor point,
    // measured from the parent's centre, plus the anchored position: the lower left corner is at
    // (-100, -50), so adding (3, 4) gives (-97, -46).
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5}, {40, 20}, {10, 5}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {3, 4}, {40, 20}, {-97, -46}},
        {"upper right, own pivot upper right",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 20},
         {-5, -5},
         {40, 20},
         {95, 45}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {180, 90},
         {0, 0}},
        {"stretched across, pinned to the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, 0},
         {200, 30},
         {0, 50}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        auto& parent = CreateUIObject(world, "parent", nullptr, {200, 100});
        auto& child = CreateUIObject(world, "child", &parent);
        RectTransform& rect = *child.GetComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(rect.Size(), c.size);
        const Vec3 local = child.transform.LocalPosition();
        ExpectNear(Vec2{local.x, local.y}, c.localPosition);
        // Reading the anchored position back must undo the layout exactly, whatever the anchors
        // and pivot are.
        ExpectNear(rect.AnchoredPosition(), c.anchoredPosition);
    }
}

TEST(RectTransform, ResizingAParentKeepsTheAnchoredPositionsBelowIt) {
    Engine::World world;
    auto& panel = CreateUIObject(world, "panel", nullptr, {200, 100});
    auto& corner = CreateUIObject(world, "corner", &panel, {20, 20});
    RectTransform& cornerRect = *corner.GetComponent<RectTransform>();
    cornerRect.SetAnchors({1, 1}, {1, 1});
    cornerRect.SetAnchoredPosition({-10, -10});
    auto& fill = CreateUIObject(world, "fill", &panel);
    fill.GetComponent<RectTransform>()->StretchToParent();
    auto& dot = CreateUIObject(world, "dot", &fill, {4, 4});
    dot.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    dot.GetComponent<RectTransform>()->SetAnchoredPosition({2, 2});

    // The panel now reaches from (-200, -150) to (200, 150). The corner keeps its offset of -10
    // and ends at (190, 140). The dot hangs from fill, which has itself just been resized, so the
    // change has to pass down two levels to put it at (-200 + 2, -150 + 2).
    panel.GetComponent<RectTransform>()->SetSizeDelta({400, 300});

    ExpectNear(cornerRect.AnchoredPosition(), {-10, -10});
    ExpectNear(cornerRect.WorldPosition(), {190, 140, 0});
    ExpectNear(fill.GetComponent<RectTransform>()->Size(), {400, 300});
    ExpectNear(dot.GetComponent<RectTransform>()->WorldPosition(), {-198, -148, 0});
}

TEST(RectTransform, MovingTheObjectInTheWorldMovesItsAnchoredPosition) {
    Engine::World world;
    auto& panel = CreateUIObject(world, "panel", nullptr, {200, 100});
    panel.transform.SetLocalPosition({1000, 500, 0});
    auto& child = CreateUIObject(world, "child", &panel);
    RectTransform& rect = *child.GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    // The panel's lower left corner is at (1000 - 100, 500 - 50) = (900, 450), so this point is
    // (10, 10) away from the anchors.
    rect.SetWorldPosition({910, 460, 0});
    ExpectNear(rect.AnchoredPosition(), {10, 10});
}

TEST(RectTransform, CopyingLayoutAfterReparentingCoversTheSourceExactly) {
    Engine::World world;
    auto& canvas = CreateUIObject(world, "canvas", nullptr, {1280, 720});
    auto& holder = CreateUIObject(world, "holder", &canvas, {300, 200}, {100, -50});
    auto& source = CreateUIObject(world, "source", &holder, {64, 32}, {-20, 30});
    RectTransform& sourceRect = *source.GetComponent<RectTransform>();
    sourceRect.SetLocalScale({1.5f, 1.5f, 1});
    auto& pool = CreateUIObject(world, "pool", &canvas, {10, 10}, {400, 300});
    auto& coin = CreateUIObject(world, "coin", &pool, {10, 10}, {5, 5});
    RectTransform& coinRect = *coin.GetComponent<RectTransform>();

    // The parent has to change first, because an anchored position means something only relative
    // to its parent. Anchors and pivot are not copied: the corners match because both objects
    // still have the ones they were created with.
    coinRect.SetParent(&holder, false);
    coinRect.SetSizeDelta(sourceRect.SizeDelta());
    coinRect.SetLocalScale(sourceRect.LocalScale());
    coinRect.SetAnchoredPosition(sourceRect.AnchoredPosition());

    const auto expected = sourceRect.WorldCorners();
    const auto actual = coinRect.WorldCorners();
    for (int i = 0; i < 4; ++i)
        ExpectNear(actual[i], expected[i]);
}

TEST(RectTransform, SetSizeWorksWithStretchedAnchors) {
    Engine::World world;
    auto& parent = CreateUIObject(world, "parent", nullptr, {200, 100});
    auto& child = CreateUIObject(world, "child", &parent);
    RectTransform& rect = *child.GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    // The anchors already span the parent's 200 width, so a width of 150 needs a size delta of
    // -50. They have no height between them, so the 40 is kept as it is. GetRect measures from the
    // centred pivot, hence -75 and -20.
    rect.SetSize({150, 40});
    ExpectNear(rect.Size(), {150, 40});
    ExpectNear(rect.SizeDelta(), {-50, 40});
    EXPECT_EQ(rect.GetRect(), (Engine::UI::Rect{-75, -20, 150, 40}));
}

}  // namespace
