/*
 * Turns screen points into points local to a UI rectangle, first for an overlay with no camera,
 * then through a camera that casts a ray at the panel's plane. One panel is moved, scaled and
 * turned between the checks, so each step depends on the transform left by the one before.
 */
#include "platform/ui/event_camera.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace {

using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;
using namespace Engine::UI;

// Looks along -z from z = 10 (or along +z, away from the UI), one world unit per 100 pixels.
class TopDownCamera : public EventCamera {
  public:
    explicit TopDownCamera(bool facingAway = false) : facingAway_(facingAway) {}
    Ray ScreenPointToRay(Vec2 p) const override {
        return {{p.x / 100, p.y / 100, 10}, {0, 0, facingAway_ ? 1.0f : -1.0f}};
    }

  private:
    bool facingAway_;
};

TEST(ScreenPointToLocalPoint, OverlayWorldCameraAndFailures) {
    Engine::World world;
    auto& panel = CreateUIObject(world, "panel", nullptr, {200, 100});
    panel.transform.SetPosition({300, 200, 0});
    const RectTransform& rect = *panel.GetComponent<RectTransform>();

    // The panel's centre is at (300, 200), so the point is 50 right of it and 20 below. Half the
    // width is 100, which is why x = 401 falls just outside.
    auto local = ScreenPointToLocalPoint(rect, {350, 180}, nullptr);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 50, 1e-4f);
    EXPECT_NEAR(local->y, -20, 1e-4f);
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, {350, 180}, nullptr));
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, {401, 180}, nullptr));

    // A panel in the world at (3, 2, 0), scaled to world units, seen from above.
    panel.transform.SetLocalScale({0.01f, 0.01f, 0.01f});
    panel.transform.SetPosition({3, 2, 0});
    TopDownCamera camera;
    // The ray meets the panel at (3.5, 1.8, 0), which is (0.5, -0.2) from its centre; dividing by
    // the 0.01 scale gives (50, -20).
    local = ScreenPointToLocalPoint(rect, {350, 180}, &camera);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 50, 1e-2f);
    EXPECT_NEAR(local->y, -20, 1e-2f);

    TopDownCamera away(true);
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {350, 180}, &away)) << "panel behind the camera";

    panel.transform.SetRotation(Quat::Euler(0, 90, 0));
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {350, 180}, &camera)) << "seen edge-on";
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {350, 180}, nullptr)) << "edge-on in an overlay";

    panel.transform.SetRotation(Quat::Identity());
    // The rotation is undone first, so the zero width alone causes the failure.
    panel.transform.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(ScreenPointToLocalPoint(rect, {350, 180}, nullptr)) << "scaled to nothing";
}

}  // namespace
