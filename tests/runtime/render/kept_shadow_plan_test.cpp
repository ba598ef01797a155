#include "runtime/render/kept_shadow_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Engine::Runtime {
namespace {

// A frame's still casters: key and footprint.
struct Caster {
    uint64_t key;
    TexelRect footprint;
};

constexpr int kSize = 768;

// One frame of the map: kept (moved by shift) or, with none, a new view.
const KeptShadowPlan::Update& Frame(KeptShadowPlan& plan, const std::vector<Caster>& casters,
                                    std::optional<TexelShift> kept = TexelShift{}) {
    plan.BeginFrame(kSize, kept);
    for (const Caster& c : casters)
        plan.Still(c.key, c.footprint);
    return plan.Plan();
}

// The one patch of a frame that is not drawn whole; fails the test when there are more.
KeptShadowPlan::Patch OnlyPatch(const KeptShadowPlan::Update& update) {
    EXPECT_FALSE(update.whole);
    EXPECT_EQ(update.patches.size(), 1u);
    return update.patches.empty() ? KeptShadowPlan::Patch{} : update.patches.front();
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
    ASSERT_EQ(first.patches.size(), 1u);
    EXPECT_EQ(first.patches[0].clear, (TexelRect{0, 0, kSize, kSize}));
    EXPECT_EQ(first.patches[0].draw, (std::vector<size_t>{0, 1, 2}));

    const auto& same = Frame(plan, town);
    EXPECT_FALSE(same.whole);
    EXPECT_TRUE(same.patches.empty());
    // Told in another order, the same casters are still the same map.
    EXPECT_TRUE(Frame(plan, {kTree, kShop, kHouse}).patches.empty());

    EXPECT_TRUE(Frame(plan, town, std::nullopt).whole);
    EXPECT_TRUE(Frame(plan, town).patches.empty());
    plan.Forget();
    EXPECT_TRUE(Frame(plan, town).whole);
}

TEST(RuntimeKeptShadowPlan, AJoiningCasterIsDrawnOverTheMapWithoutClearingIt) {
    KeptShadowPlan plan;
    Frame(plan, {kHouse, kShop});
    const auto joined = OnlyPatch(Frame(plan, {kHouse, kCar, kShop}));
    EXPECT_TRUE(joined.clear.Empty());
    EXPECT_EQ(joined.scissor, kCar.footprint);
    EXPECT_EQ(joined.draw, (std::vector<size_t>{1}));
    EXPECT_TRUE(Frame(plan, {kHouse, kCar, kShop}).patches.empty());
}

TEST(RuntimeKeptShadowPlan, WhereACasterLeftItsPatchIsClearedAndDrawnFromWhatReachesIn) {
    KeptShadowPlan plan;
    Frame(plan, {kHouse, kShop, kTree, kCar});
    // The tree went: the house reaches into its patch and is drawn again; the shop and the car
    // are far from it.
    const auto gone = OnlyPatch(Frame(plan, {kHouse, kShop, kCar}));
    EXPECT_EQ(gone.clear, kTree.footprint);
    EXPECT_EQ(gone.scissor, kTree.footprint);
    EXPECT_EQ(gone.draw, (std::vector<size_t>{0}));

    // The car moved: the old place is cleared, the new one is a caster joining, and the
    // scissor holds both.
    const Caster movedCar{5, {540, 0, 560, 20}};
    const auto moved = OnlyPatch(Frame(plan, {kHouse, kShop, movedCar}));
    EXPECT_EQ(moved.clear, kCar.footprint);
    EXPECT_EQ(moved.scissor, (TexelRect{500, 0, 560, 20}));
    EXPECT_EQ(moved.draw, (std::vector<size_t>{2}));
    EXPECT_TRUE(Frame(plan, {kHouse, kShop, movedCar}).patches.empty());
}

// The box moves 24 texels across and 24 down; what the casters shadow moves the other way.
TexelRect Moved(const TexelRect& r) {
    return {std::max(r.x0 - 24, 0), std::max(r.y0 + 24, 0), std::min(r.x1 - 24, kSize),
            std::min(r.y1 + 24, kSize)};
}

TEST(RuntimeKeptShadowPlan, AMovedBoxDrawsOnlyTheSidesThatCameIntoView) {
    KeptShadowPlan plan;
    // The house leaves the map over its left edge, a new block comes in at the right.
    const Caster house{1, {0, 0, 20, 100}};
    const Caster block{6, {748, 300, 768, 360}};
    const Caster edge{7, {700, 0, 768, 40}};
    Frame(plan, {house, kShop, edge});
    // The edge caster reaches past the map's corner, so it still reaches its sides.
    const Caster movedEdge{edge.key, {676, 0, kSize, 64}};
    const auto& update =
        Frame(plan, {{kShop.key, Moved(kShop.footprint)}, movedEdge, block}, TexelShift{24, -24});
    EXPECT_FALSE(update.whole);
    ASSERT_EQ(update.patches.size(), 3u);
    // The strip at the right, drawn from the casters reaching into it: the one at the edge and
    // the new block.
    EXPECT_EQ(update.patches[0].clear, (TexelRect{744, 0, kSize, kSize}));
    EXPECT_EQ(update.patches[0].scissor, update.patches[0].clear);
    EXPECT_EQ(update.patches[0].draw, (std::vector<size_t>{1, 2}));
    // The strip at the bottom, which the edge caster's moved shadow reaches too.
    EXPECT_EQ(update.patches[1].clear, (TexelRect{0, 0, kSize, 24}));
    EXPECT_EQ(update.patches[1].draw, (std::vector<size_t>{1}));
    // The block is new to the map; the house, moved out of it, leaves no hole to clear.
    EXPECT_TRUE(update.patches[2].clear.Empty());
    EXPECT_EQ(update.patches[2].scissor, block.footprint);
    EXPECT_EQ(update.patches[2].draw, (std::vector<size_t>{2}));
}

TEST(RuntimeKeptShadowPlan, BoxesOfOneSunAndSizeShiftByWholeTexels) {
    View view;
    view.position = {0, 5, -10};
    view.rotation = Quat::Euler(15, 0, 0);
    const Vec3 sun = Vec3{0.3f, 0.8f, -0.5f}.Normalized();
    const ShadowBox box = FitShadowBox(view, 16.0f / 9.0f, sun, 40, kSize);
    EXPECT_EQ(ShiftBetween(box, box, kSize), TexelShift{});
    // Driving on: the box keeps moving across, mostly without a new view, and where it moves the
    // shift says where a point of the world went in the map.
    int shifted = 0, redrawn = 0;
    ShadowBox last = box;
    for (int metre = 1; metre <= 60; ++metre) {
        View driven = view;
        driven.position =
            view.position + Vec3{0.3f * static_cast<float>(metre), 0, static_cast<float>(metre)};
        const ShadowBox now = FitShadowBox(driven, 16.0f / 9.0f, sun, 40, kSize);
        const std::optional<TexelShift> shift = ShiftBetween(last, now, kSize);
        if (!shift) {
            ++redrawn;
        } else if (*shift != TexelShift{}) {
            ++shifted;
            const Vec3 world = driven.position + Vec3{2, 0, 8};
            const Vec3 a = last.lightViewProjection.TransformPoint(world);
            const Vec3 b = now.lightViewProjection.TransformPoint(world);
            EXPECT_NEAR((a.x - b.x) * 0.5f * kSize, static_cast<float>(shift->x), 0.01f);
            EXPECT_NEAR((a.y - b.y) * 0.5f * kSize, static_cast<float>(shift->y), 0.01f);
            EXPECT_NEAR(a.z, b.z, 1e-5f);
        }
        last = now;
    }
    EXPECT_GT(shifted, 5);
    EXPECT_LT(redrawn, shifted / 4);
    // Moved the map's width or more, nothing of it is left to keep.
    ShadowBox far = box;
    far.lightCentre.x += box.texelSize * kSize;
    EXPECT_FALSE(ShiftBetween(box, far, kSize));
    far.lightCentre.x = box.lightCentre.x + box.texelSize * (kSize - 1);
    EXPECT_EQ(ShiftBetween(box, far, kSize), (TexelShift{kSize - 1, 0}));
    // Another sun is another view.
    EXPECT_FALSE(
        ShiftBetween(box, FitShadowBox(view, 16.0f / 9.0f, Vec3{0, 1, 0}, 40, kSize), kSize));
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
