// What the player can see, for where traffic may appear and leave: near the eye everything, in
// the view's cone what no building hides, nothing behind the eye or too far.
#include <gtest/gtest.h>

#include <vector>

#include "traffic/traffic_sim.h"

namespace {

using namespace Zelqor::Traffic;
using Engine::Vec2;

TEST(TrafficSight, TheViewsConeSeesOverTheOpenStreetButNotThroughABuilding) {
    struct Case {
        const char* what;
        Vec2 point;
        float reach;
        float buildingHeight;
        float eyeHeight;
        bool seen;
    };
    // The eye at the origin looks along +z; a building 10 m wide stands 75 to 85 m ahead.
    const Case cases[] = {
        {"behind the building", {0, 120}, 0, 10, 3, false},
        {"a body behind it, none of it beside", {0, 120}, 2, 10, 3, false},
        {"a long body reaching out beside it", {0, 120}, 10, 10, 3, true},
        {"beyond a wall lower than the line of sight", {0, 120}, 0, 2, 3, true},
        {"seen over the roof from high up", {0, 120}, 0, 10, 30, true},
        {"in front of the building", {0, 60}, 0, 10, 3, true},
        {"beside it in the open", {30, 120}, 0, 10, 3, true},
        {"near the eye, whatever stands between", {0, 30}, 0, 10, 3, true},
        {"behind the eye", {0, -100}, 0, 10, 3, false},
        {"outside the cone", {120, 20}, 0, 10, 3, false},
        {"beyond the far view", {0, 300}, 0, 10, 3, false},
    };
    for (const Case& c : cases) {
        const std::vector<SightBlock> blocks = {{{{0, 80}, {0, 1}, 5, 5}, c.buildingHeight}};
        Viewer viewer;
        viewer.halfAngle = 70;
        viewer.height = c.eyeHeight;
        viewer.blocks = &blocks;
        EXPECT_EQ(viewer.Sees(c.point, c.reach), c.seen) << c.what;
    }
}

TEST(TrafficSight, ABuildingHidesWhatLiesBehindItsOwnTurnedFootprint) {
    // A long, thin building 40 m by 2 m at 80 m ahead: turned 45 degrees across the line of sight
    // it hides a point ahead and to the right, which standing along the line it does not.
    const auto seen = [](Vec2 forward) {
        const std::vector<SightBlock> blocks = {{{{0, 80}, forward, 20, 1}, 12}};
        Viewer viewer;
        viewer.halfAngle = 70;
        viewer.blocks = &blocks;
        return viewer.Sees({12, 100});
    };
    EXPECT_FALSE(seen({0.70710678f, 0.70710678f}));
    EXPECT_TRUE(seen({0, 1}));
}

}  // namespace
