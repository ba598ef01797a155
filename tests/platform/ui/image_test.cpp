/*
 * Checks the fill of an image in two ways: the amount that is kept after setting it, and the
 * polygon drawn for each fill method. The outline test changes one image step by step, so every
 * expectation builds on the settings made before it.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace {

using Engine::Vec2;
using namespace Engine::UI;

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    Engine::World world;
    Image& image = CreateUIObject(world, "gauge", nullptr).AddComponent<Image>();
    const struct {
        float given, kept;
    } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}, {INFINITY, 1}};
    // NaN becomes 0 and infinity becomes 1, so no later calculation meets either.
    for (auto c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.FillAmount(), c.kept) << c.given;
    }
}

// Points are compared in order, so the starting corner and the direction count too. The size check
// returns early, which keeps the loop from reading past the shorter list.
void ExpectOutline(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "point " << i;
    }
}

TEST(Image, DrawnOutlineOfEachFill) {
    Engine::World world;
    // A 100x40 rectangle from (-50, -20) to (50, 20).
    Image& image = CreateUIObject(world, "gauge", nullptr, {100, 40}).AddComponent<Image>();
    image.SetFillAmount(0.25f);
    ExpectOutline(image.DrawnOutline(), {{-50, -20}, {50, -20}, {50, 20}, {-50, 20}});

    image.type = ImageType::Filled;
    image.fillOrigin = 1;
    // A quarter of the 100 width, taken from the right edge, runs from x = 25 to 50.
    ExpectOutline(image.DrawnOutline(), {{25, -20}, {50, -20}, {50, 20}, {25, 20}});

    image.fillMethod = FillMethod::Vertical;
    image.fillOrigin = 0;
    // A quarter of the 40 height, taken from the bottom, runs from y = -20 to -10.
    ExpectOutline(image.DrawnOutline(), {{-50, -20}, {50, -20}, {50, -10}, {-50, -10}});

    // A quarter from the top, clockwise: from the top middle round the upper right corner to
    // the right middle.
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 2;
    ExpectOutline(image.DrawnOutline(), {{0, 0}, {0, 20}, {50, 20}, {50, 0}});
    image.fillClockwise = false;
    ExpectOutline(image.DrawnOutline(), {{0, 0}, {0, 20}, {-50, 20}, {-50, 0}});

    image.SetFillAmount(0);
    EXPECT_TRUE(image.DrawnOutline().empty());
}

}  // namespace
