/*
 * Checks how an angle in degrees or a vector becomes one of eight swipe directions. Both tests
 * walk a table of inputs and expected sectors, with most attention to the borders between sectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gestures/swipe_direction.h"

namespace Engine::Gestures {
namespace {

using D = SwipeDirection;

TEST(SwipeDirection, AnglesFallIntoTheirSectorsWithTheBoundaryRules) {
    // A border belongs to the sector below it: 22.5 is still Right, 22.51 is UpperRight. The
    // exception is 337.5, which goes to Right. Angles outside one turn wrap, so -45 reads as 315
    // and 405 as 45.
    const struct {
        double degrees;
        D expected;
    } cases[] = {
        {0, D::Right},       {22.5, D::Right},      {22.51, D::UpperRight},  {30, D::UpperRight},
        {45, D::UpperRight}, {67.5, D::UpperRight}, {67.51, D::Up},          {90, D::Up},
        {112.5, D::Up},      {135, D::UpperLeft},   {157.5, D::UpperLeft},   {180, D::Left},
        {202.5, D::Left},    {225, D::LowerLeft},   {247.5, D::LowerLeft},   {270, D::Down},
        {292.5, D::Down},    {315, D::LowerRight},  {337.49, D::LowerRight}, {337.5, D::Right},
        {359.9, D::Right},   {360, D::Right},       {-45, D::LowerRight},    {405, D::UpperRight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyAngle(c.degrees), c.expected) << c.degrees << "°";
    }
}

TEST(SwipeDirection, VectorsClassifyByTheirAngleAndZeroIsRight) {
    // Gives a vector of length 120; acos(-1) is pi. Rounding to float shifts the angle slightly,
    // and the border cases must not tip over because of it.
    auto at = [](double degrees) {
        double r = degrees * std::acos(-1.0) / 180.0;
        return Vec2{static_cast<float>(std::cos(r) * 120), static_cast<float>(std::sin(r) * 120)};
    };
    // Negative zero matters because atan2 turns it into -180 degrees instead of 180, and both have
    // to mean Left.
    const struct {
        Vec2 vector;
        D expected;
        const char* what;
    } cases[] = {
        {{0, 0}, D::Right, "zero"},
        {{1, 0}, D::Right, "x axis"},
        {{1, 1}, D::UpperRight, "diagonal"},
        {{0, 1}, D::Up, "screen up"},
        {{-1, 1}, D::UpperLeft, "upper left"},
        {{-1, -0.0f}, D::Left, "negative zero y"},
        {{-1, -1}, D::LowerLeft, "lower left"},
        {{0, -1}, D::Down, "down"},
        {{1, -1}, D::LowerRight, "lower right"},
        {at(22.5), D::Right, "22.5 degrees"},
        {at(67.5), D::UpperRight, "67.5 degrees"},
        {at(337.5), D::Right, "337.5 degrees"},
        {at(30), D::UpperRight, "30 degrees"},
        {at(292.5), D::Down, "292.5 degrees"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyVector(c.vector), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace Engine::Gestures
