// The autopilot's way over open ground: from a place and heading, turns on circles joined by a
// straight line, then a straight run into the stop's bay.
#include "autopilot/open_ground_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/level.h"
#include "platform/core/world.h"
#include "routes/bus_stop.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;

float Heading(Vec2 a, Vec2 b) {
    return std::atan2(b.x - a.x, b.y - a.y) * Engine::kRadToDeg;
}

bool SameHeading(float a, float b) {
    return std::fabs(std::remainder(a - b, 360.0f)) < 6.0f;
}

TEST(OpenGroundPlanner, LeavesInTheHeadingGivenAndEndsOnAStraightRunIntoTheBay) {
    constexpr float radius = 15, run = 20;
    const float pi = Engine::kPi;
    Engine::World world;
    Zelqor::Routes::BusStop* stop = nullptr;
    world.Build([&] {
        Engine::SceneObject& object = world.CreateObject("Stop");
        object.transform.SetPositionAndRotation({0, 0, 100}, Engine::Quat::Euler(0, 0, 0));
        stop = &object.AddComponent<Zelqor::Routes::BusStop>();
    });
    const auto planner = Zelqor::Autopilot::OpenGroundPlanner(radius, run);
    const struct {
        const char* name;
        Vec3 from;
        float yaw;
        float shortest, longest;
    } cases[] = {
        {"straight behind the bay", {0, 0, 0}, 0, 100, 100.01f},
        {"a lane over", {8, 0, 0}, 0, 100.3f, 102},
        // Half a circle, 60 m back past the bay's run, half a circle, the run.
        {"beyond the bay, facing the same way",
         {0, 0, 140},
         0,
         2 * pi * radius + 60 + run - 1,
         2 * pi * radius + 60 + run + 1},
        {"facing away", {0, 0, 0}, 180, 100 + pi * radius, 100 + 3 * pi * radius},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec2> line = planner(c.from, c.yaw, *stop);
        ASSERT_GE(line.size(), 3u);
        EXPECT_LT((line.front() - Vec2{c.from.x, c.from.z}).Length(), 1e-3f);
        EXPECT_LT((line.back() - Vec2{0, 100}).Length(), 1e-3f);
        float length = 0;
        for (size_t i = 1; i < line.size(); ++i) {
            EXPECT_GT((line[i] - line[i - 1]).Length(), 1e-3f) << "no point twice";
            length += (line[i] - line[i - 1]).Length();
        }
        EXPECT_GE(length, c.shortest);
        EXPECT_LE(length, c.longest);
        EXPECT_TRUE(SameHeading(Heading(line[0], line[1]), c.yaw)) << Heading(line[0], line[1]);
        // The last 20 m run straight along the bay's axis, northwards.
        float fromEnd = 0;
        for (size_t i = line.size() - 1; i > 0 && fromEnd < run - 0.5f; --i) {
            EXPECT_NEAR(line[i].x, 0, 1e-3f) << line[i].y;
            fromEnd += (line[i] - line[i - 1]).Length();
        }
        EXPECT_TRUE(SameHeading(Heading(line[line.size() - 2], line.back()), 0));
    }
}

}  // namespace
