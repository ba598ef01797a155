// The autopilot's plane geometry: the speeds planned along a course, following a course that
// crosses itself, and the ways over open ground.
#include <gtest/gtest.h>

#include <cmath>

#include "game/autopilot/course.h"
#include "game/autopilot/way_finder.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Zelqor::Game::Course;
using Zelqor::Game::CoursePoint;
using Zelqor::Game::GroundPose;
using Zelqor::Game::HeadingDegrees;

constexpr float kCruise = 12.0f, kTurn = 1.5f, kBraking = 1.2f;

TEST(Course, SpeedsStopAtTheEndSlowForTheCornerAndKeepToCaps) {
    // 100 m north, a right angle, 60 m east; the last 20 m capped at 3 m/s.
    const Course course({{{0, 0}}, {{0, 100}}, {{40, 100}, 3.0f}, {{60, 100}}}, kCruise, kTurn,
                        kBraking);
    EXPECT_NEAR(course.Length(), 160.0f, 0.01f);
    EXPECT_FLOAT_EQ(course.SpeedAt(course.Length()), 0.0f);
    EXPECT_FLOAT_EQ(course.SpeedAt(20), kCruise) << "a straight far from anything";
    // The corner, measured over 6 m, reads as a bend of radius 6 / (pi / 2).
    EXPECT_NEAR(course.SpeedAt(100), std::sqrt(kTurn * 6.0f / (Engine::kPi / 2)), 0.05f);
    for (float d = 141; d < 159; d += 1.0f)
        EXPECT_LE(course.SpeedAt(d), 3.0f + 1e-4f) << d;
    // Never more than what braking at the planned rate allows before the stop.
    for (float d = 0; d < course.Length(); d += 0.5f) {
        const float toGo = course.Length() - d;
        EXPECT_LE(course.SpeedAt(d), std::max(std::sqrt(2 * kBraking * toGo), 0.6f) + 1e-3f) << d;
    }
    // Beyond the ends the line runs straight on.
    EXPECT_NEAR(course.PointAt(165).x, 65.0f, 1e-3f);
    EXPECT_NEAR(course.PointAt(-5).y, -5.0f, 1e-3f);
}

TEST(Course, TrackingFollowsALineThatCrossesItselfInOrder) {
    // A figure that passes (0, 10) twice: up, round a square, and up again through it.
    const Course course({{{0, 0}}, {{0, 20}}, {{10, 20}}, {{10, 10}}, {{-10, 10}}, {{-10, 30}}},
                        kCruise, kTurn, kBraking);
    Course follow = course;
    std::vector<float> seen;
    for (float d = 0; d <= course.Length(); d += 0.5f)
        seen.push_back(follow.Track(course.PointAt(d)));
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1] - 1e-3f) << i;
    EXPECT_NEAR(seen.back(), course.Length(), 0.01f);
    EXPECT_NEAR(follow.Remaining(), 0.0f, 0.01f);
    // Half a metre to the right of the last piece (which runs north).
    EXPECT_NEAR(follow.SidewaysOffset({-9.5f, 29}), 0.5f, 1e-3f);
    EXPECT_NEAR(follow.PastEnd({-10, 32}), 2.0f, 1e-3f);
}

TEST(OpenGroundWay, LeavesAndArrivesInTheHeadingsAsked) {
    const float radius = 15;
    const float pi = Engine::kPi;
    const struct {
        const char* name;
        GroundPose from, to;
        float shortest, longest;
    } cases[] = {
        {"straight ahead", {{0, 0, 0}, 0}, {{0, 0, 80}, 0}, 80, 80.01f},
        {"a lane over", {{0, 0, 0}, 0}, {{8, 0, 60}, 0}, 60.5f, 63},
        // An eighth of a circle, 35 m on the diagonal, an eighth of a circle.
        {"round the corner", {{0, 0, 0}, 0}, {{40, 0, 40}, 90}, 58.5f, 59.5f},
        // Half a circle, 40 m back, half a circle.
        {"behind, facing the same way", {{0, 0, 0}, 0}, {{0, 0, -40}, 0}, 134, 134.5f},
        {"turning back on one circle",
         {{0, 0, 0}, 0},
         {{30, 0, 0}, 180},
         pi * radius - 0.5f,
         pi * radius + 0.5f},
        {"close beside, facing the other way",
         {{0, 0, 0}, 90},
         {{0, 0, -3}, -90},
         3,
         3 + 4 * pi * radius},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec3> line = Zelqor::Game::OpenGroundWay(radius)(c.from, c.to);
        ASSERT_GE(line.size(), 2u);
        EXPECT_LT(Vec3::Distance(line.front(), c.from.position), 1e-3f);
        EXPECT_LT(Vec3::Distance(line.back(), c.to.position), 1e-3f);
        float length = 0;
        for (size_t i = 1; i < line.size(); ++i) {
            const float piece = Vec3::Distance(line[i - 1], line[i]);
            EXPECT_GT(piece, 1e-3f) << "no point twice";
            length += piece;
        }
        EXPECT_GE(length, c.shortest);
        EXPECT_LE(length, c.longest);
        auto heading = [](Vec3 a, Vec3 b) { return HeadingDegrees({b.x - a.x, b.z - a.z}); };
        auto sameHeading = [](float a, float b) {
            return std::fabs(std::remainder(a - b, 360.0f)) < 6.0f;
        };
        EXPECT_TRUE(sameHeading(heading(line[0], line[1]), c.from.yaw))
            << heading(line[0], line[1]);
        EXPECT_TRUE(sameHeading(heading(line[line.size() - 2], line.back()), c.to.yaw))
            << heading(line[line.size() - 2], line.back());
    }
}

}  // namespace
