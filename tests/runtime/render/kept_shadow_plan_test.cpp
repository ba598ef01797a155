#include "runtime/render/kept_shadow_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Runtime {
namespace {

// A frame's still casters: key and footprint.
struct Caster {
    uint64_t key;
    TexelRect footprint;
};

const std::array<float, 16> kSun{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const std::array<float, 16> kMovedSun{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, 0, 0, 1};

const KeptShadowPlan::Update& Frame(KeptShadowPlan& plan, const std::vector<Caster>& casters,
                                    const std::array<float, 16>& sun = kSun) {
    plan.BeginFrame(sun);
    for (const Caster& c : casters)
        plan.Still(c.key, c.footprint);
    return plan.Plan();
}

const Caster kHouse{1, {0, 0, 100, 100}};
const Caster kShop{2, {300, 300, 400, 400}};
const Caster kTree{3, {90, 90, 120, 120}};
const Caster kCar{4, {500, 0, 520, 20}};

TEST(RuntimeKeptShadowPlan, TheMapIsDrawnWholeOnlyForANewSunView) {
    KeptShadowPlan plan;
    const std::vector<Caster> town{kHouse, kShop, kTree};
    const auto& first = Frame(plan, town);
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(first.draw, (std::vector<size_t>{0, 1, 2}));

    const auto& same = Frame(plan, town);
    EXPECT_FALSE(same.whole);
    EXPECT_TRUE(same.clear.Empty());
    EXPECT_TRUE(same.draw.empty());
    // Told in another order, the same casters are still the same map.
    EXPECT_TRUE(Frame(plan, {kTree, kShop, kHouse}).draw.empty());

    EXPECT_TRUE(Frame(plan, town, kMovedSun).whole);
    plan.Forget();
    EXPECT_TRUE(Frame(plan, town, kMovedSun).whole);
}

TEST(RuntimeKeptShadowPlan, AJoiningCasterIsDrawnOverTheMapWithoutClearingIt) {
    KeptShadowPlan plan;
    Frame(plan, {kHouse, kShop});
    const auto& joined = Frame(plan, {kHouse, kCar, kShop});
    EXPECT_FALSE(joined.whole);
    EXPECT_TRUE(joined.clear.Empty());
    EXPECT_EQ(joined.scissor, kCar.footprint);
    EXPECT_EQ(joined.draw, (std::vector<size_t>{1}));
    EXPECT_TRUE(Frame(plan, {kHouse, kCar, kShop}).draw.empty());
}

TEST(RuntimeKeptShadowPlan, WhereACasterLeftItsPatchIsClearedAndDrawnFromWhatReachesIn) {
    KeptShadowPlan plan;
    Frame(plan, {kHouse, kShop, kTree, kCar});
    // The tree went: the house reaches into its patch and is drawn again; the shop and the car
    // are far from it.
    const auto& gone = Frame(plan, {kHouse, kShop, kCar});
    EXPECT_FALSE(gone.whole);
    EXPECT_EQ(gone.clear, kTree.footprint);
    EXPECT_EQ(gone.scissor, kTree.footprint);
    EXPECT_EQ(gone.draw, (std::vector<size_t>{0}));

    // The car moved: the old place is cleared, the new one is a caster joining, and the
    // scissor holds both.
    const Caster movedCar{5, {540, 0, 560, 20}};
    const auto& moved = Frame(plan, {kHouse, kShop, movedCar});
    EXPECT_EQ(moved.clear, kCar.footprint);
    EXPECT_EQ(moved.scissor, (TexelRect{500, 0, 560, 20}));
    EXPECT_EQ(moved.draw, (std::vector<size_t>{2}));
    EXPECT_TRUE(Frame(plan, {kHouse, kShop, movedCar}).draw.empty());
}

TEST(RuntimeKeptShadowPlan, RectanglesOverlapOnlyWhereTheyShareTexels) {
    const TexelRect a{0, 0, 10, 10};
    EXPECT_TRUE(a.Overlaps({9, 9, 20, 20}));
    EXPECT_FALSE(a.Overlaps({10, 0, 20, 10}));  // side by side
    EXPECT_FALSE(a.Overlaps({}));
    EXPECT_EQ(a.Joined({}), a);
    EXPECT_EQ(TexelRect{}.Joined(a), a);
    EXPECT_EQ(a.Joined({20, 5, 30, 8}), (TexelRect{0, 0, 30, 10}));
}

}  // namespace
}  // namespace Engine::Runtime
