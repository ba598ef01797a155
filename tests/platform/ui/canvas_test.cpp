/*
 * Builds small scenes of canvases and checks two things: how a canvas scales its layout to the
 * screen, and in which order the graphics under it are drawn. The scaling tests set a resolution
 * and read corners or positions back in screen pixels. The order tests flatten the collected
 * layers into object names through one helper, so a wrong order, a missing graphic and an extra
 * one all show up as a different list.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/ui/ui_fixture.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using namespace Engine::UI;

// Walks the layers in the order they are collected and the graphics in the order each layer holds
// them, so the list runs from the bottom-most drawn to the top-most.
std::vector<std::string> DrawnNames(Engine::World& world) {
    std::vector<std::string> names;
    for (const CanvasLayer& layer : CollectCanvasLayers(world)) {
        for (Graphic* g : layer.graphics)
            names.push_back(g->Object().Name());
    }
    return names;
}

TEST(Canvas, OverlayCanvasCoversTheScreenInPixels) {
    struct Case {
        Engine::Resolution screen;
        float match;
        float scale;
        // The default lets rows that test only the match value leave this out.
        bool expand = false;
    };
    // The expected scales come from a 1280x720 reference. A screen of 1920x720 is 1.5 times as
    // wide and 1 time as high: match 0 takes the width's 1.5, match 1 the height's 1, and 0.5
    // their geometric mean, sqrt(1.5 * 1). With expand the smaller ratio wins whatever the match:
    // 2520x1080 gives 1.97 and 1.5, so 1.5.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{1920, 720}, 0.0f, 1.5f},
        {{1920, 720}, 1.0f, 1.0f},
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},
        // Expanding keeps the whole reference on screen: portrait, 9:21 and 21:9 alike.
        {{720, 1000}, 0.5f, 720.0f / 1280, true},
        {{1080, 2520}, 0.5f, 1080.0f / 1280, true},
        {{2520, 1080}, 0.5f, 1.5f, true},
    };
    for (const Case& c : cases) {
        // The match is part of the trace because three rows share the same resolution.
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                     " match " + std::to_string(c.match));
        Engine::World world;
        world.App().SetResolution(c.screen);
        Engine::SceneObject* corner = nullptr;
        Canvas* canvas = nullptr;
        world.Build([&] {
            Engine::SceneObject& root = UITest::MakeCanvas(world, "canvas");
            canvas = root.GetComponent<Canvas>();
            canvas->matchWidthOrHeight = c.match;
            canvas->expand = c.expand;
            corner = &CreateUIObject(world, "corner", &root, {40, 40});
            RectTransform& rect = *corner->GetComponent<RectTransform>();
            rect.SetAnchors({1, 1}, {1, 1});
            rect.SetPivot({1, 1});
        });
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        // Corner 2 is the upper right one and corner 0 the lower left. Anchors and pivot all sit
        // at {1, 1}, so this corner must land on the screen's own corner at any scale.
        const Vec3 topRight = corner->GetComponent<RectTransform>()->WorldCorners()[2];
        EXPECT_NEAR(topRight.x, static_cast<float>(c.screen.width), 1e-2f);
        EXPECT_NEAR(topRight.y, static_cast<float>(c.screen.height), 1e-2f);
        const auto corners = corner->GetComponent<RectTransform>()->WorldCorners();
        EXPECT_NEAR(corners[2].x - corners[0].x, 40 * c.scale, 1e-3f) << "drawn size on screen";
    }
}

TEST(Canvas, FollowsAChangeOfResolutionKeepingTheLayout) {
    Engine::World world;
    Engine::SceneObject* badge = nullptr;
    world.Build([&] {
        Engine::SceneObject& root = UITest::MakeCanvas(world, "canvas");
        badge = &CreateUIObject(world, "badge", &root, {50, 50});
        badge->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
        badge->GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});
    });
    // The screen becomes twice the reference in both directions, so the scale is 2. The badge
    // keeps its anchored position of 100 while its world position, measured in pixels from the
    // lower left, becomes 100 * 2.
    world.App().SetResolution({2560, 1440});
    world.Step(0.02f);
    EXPECT_EQ(badge->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{100, 100}));
    const Vec3 position = badge->transform.Position();
    EXPECT_NEAR(position.x, 200, 1e-3f);
    EXPECT_NEAR(position.y, 200, 1e-3f);
}

TEST(Canvas, DrawingOrderFollowsSortingOrderThenHierarchy) {
    Engine::World world;
    world.Build([&] {
        auto& front = UITest::MakeCanvas(world, "front", 5);
        UITest::MakeImage(world, front, "front image", {10, 10}, {0, 0});
        auto& back = UITest::MakeCanvas(world, "back", 1);
        UITest::MakeImage(world, back, "back first", {10, 10}, {0, 0});
        auto& nested = CreateUIObject(world, "nested", &back);
        // Without overrideSorting a nested canvas keeps its place in the parent's order, so this
        // 100 must not lift it above the front canvas at 5.
        nested.AddComponent<Canvas>().sortingOrder = 100;
        UITest::MakeImage(world, nested, "nested, drawn with back", {10, 10}, {0, 0});
        auto& raised = CreateUIObject(world, "raised", &back);
        Canvas& raisedCanvas = raised.AddComponent<Canvas>();
        raisedCanvas.overrideSorting = true;
        // 3 lies between the back canvas at 1 and the front one at 5, so the raised image is drawn
        // after "back last" although it comes earlier in the hierarchy.
        raisedCanvas.sortingOrder = 3;
        UITest::MakeImage(world, raised, "raised", {10, 10}, {0, 0});
        UITest::MakeImage(world, back, "back last", {10, 10}, {0, 0});
        auto& hiddenImage = UITest::MakeImage(world, back, "inactive", {10, 10}, {0, 0});
        hiddenImage.SetActive(false);
        auto& off = UITest::MakeCanvas(world, "switched-off canvas", 9);
        // Its order of 9 would put it on top if it were drawn, so a disabled canvas must drop the
        // graphics below it as well.
        off.GetComponent<Canvas>()->SetEnabled(false);
        UITest::MakeImage(world, off, "under a disabled canvas", {10, 10}, {0, 0});
    });
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"back first", "nested, drawn with back",
                                                           "back last", "raised", "front image"}));
}

// The world keeps the shown canvases as they come and go instead of searching the scene, so each
// change made while the game runs must show in the very next drawing order.
TEST(Canvas, CanvasesChangedWhileRunningAreFoundOrDroppedAtOnce) {
    Engine::World world;
    Engine::SceneObject* shelf = nullptr;
    Engine::SceneObject* first = nullptr;
    Engine::SceneObject* popupTemplate = nullptr;
    world.Build([&] {
        // Made before the first canvas, so whatever is parented to it later comes earlier in the
        // hierarchy. The canvases here share one sorting order, which leaves the hierarchy to
        // decide.
        shelf = &world.CreateObject("shelf, before every canvas");
        first = &UITest::MakeCanvas(world, "first");
        UITest::MakeImage(world, *first, "first", {10, 10}, {0, 0});
        popupTemplate = &world.CreateTemplate("popup template");
        popupTemplate->AddComponent<Canvas>();
        UITest::MakeImage(world, *popupTemplate, "popup", {10, 10}, {0, 0});
    });
    world.Step(1.0f / 60);
    using Names = std::vector<std::string>;
    ASSERT_EQ(DrawnNames(world), Names{"first"});

    Engine::SceneObject& added = UITest::MakeCanvas(world, "added");
    UITest::MakeImage(world, added, "added", {10, 10}, {0, 0});
    EXPECT_EQ(DrawnNames(world), (Names{"first", "added"}));

    // Re-parented in front of the first canvas in hierarchy order: drawn before it.
    added.SetParent(shelf);
    EXPECT_EQ(DrawnNames(world), (Names{"added", "first"}));

    Canvas& addedCanvas = *added.GetComponent<Canvas>();
    addedCanvas.SetEnabled(false);
    EXPECT_EQ(DrawnNames(world), Names{"first"});
    addedCanvas.SetEnabled(true);
    EXPECT_EQ(DrawnNames(world), (Names{"added", "first"}));

    shelf->SetActive(false);
    EXPECT_EQ(DrawnNames(world), Names{"first"});
    shelf->SetActive(true);
    EXPECT_EQ(DrawnNames(world), (Names{"added", "first"}));

    Engine::SceneObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    added.SetParent(&hidden);
    EXPECT_EQ(DrawnNames(world), Names{"first"});
    // Coming back to the root puts the object after the existing roots, so it is now drawn after
    // "first" and not before it.
    added.SetParent(nullptr);
    EXPECT_EQ(DrawnNames(world), (Names{"first", "added"}));

    // A copy of a template is shown; the template never is.
    world.Instantiate(*popupTemplate);
    EXPECT_EQ(DrawnNames(world), (Names{"first", "added", "popup"}));

    // Only the canvas component goes. Its object and image stay, but with no canvas above it the
    // image is no longer drawn. The addedCanvas reference must not be used from here on.
    world.DestroyImmediate(addedCanvas);
    EXPECT_EQ(DrawnNames(world), (Names{"first", "popup"}));
    world.Destroy(*first);
    // Destroy, unlike DestroyImmediate, is checked only after a step has passed.
    world.Step(1.0f / 60);
    EXPECT_EQ(DrawnNames(world), Names{"popup"});
}

}  // namespace
