/*
 * Builds lamps and corner signs out of boxes and flat polygons, adding each part to the batch of
 * the layer it belongs to. Every batch is looked up by the foot, even for parts that reach over
 * the road, so one piece of furniture stays with one area. Heights are counted from kerbTop.
 */
#include "scenes/kit/town/street_furniture.h"

#include <cmath>

#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/town_palette.h"

namespace Zelqor::Scenes {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float kLampHeight = 6.5f;
constexpr float kArmReach = 1.4f;
constexpr float kPoolRadius = 5.5f;
constexpr int kPoolCorners = 12;

}  // namespace

// towardsRoad must be a unit vector, as it is multiplied by lengths in metres.
void StreetLamp(TownAreas& areas, Vec2 foot, Vec2 towardsRoad, float kerbTop) {
    MeshBatch& solid = areas.At(foot, TownLayer::Solid);
    const float yaw = HeadingOf(towardsRoad);
    solid.Box({foot.x, kerbTop + 0.2f, foot.y}, {0.36f, 0.4f, 0.36f}, yaw, Surface::kMetal);
    solid.Box({foot.x, kerbTop + kLampHeight / 2, foot.y}, {0.16f, kLampHeight, 0.16f}, yaw,
              Surface::kMetal);
    const Vec2 armMiddle = foot + towardsRoad * (kArmReach / 2);
    solid.Box({armMiddle.x, kerbTop + kLampHeight - 0.05f, armMiddle.y}, {0.1f, 0.1f, kArmReach},
              yaw, Surface::kMetal);
    const Vec2 head = foot + towardsRoad * kArmReach;
    solid.Box({head.x, kerbTop + kLampHeight - 0.1f, head.y}, {0.5f, 0.2f, 0.8f}, yaw,
              Surface::kMetal);
    // The head spans 6.3 to 6.5 m and the glass 6.2 to 6.3, so it hangs flush under it.
    solid.Box({head.x, kerbTop + kLampHeight - 0.25f, head.y}, {0.42f, 0.1f, 0.7f}, yaw,
              Surface::kLampGlass, true);
    // Slightly larger than the glass each way, so the glow encloses it instead of sharing its
    // faces.
    areas.At(foot, TownLayer::Glow)
        .Box({head.x, kerbTop + kLampHeight - 0.25f, head.y}, {0.46f, 0.12f, 0.74f}, yaw,
             Surface::kLampGlow, true);
    Vec2 corners[kPoolCorners];
    // The middle is 2.2 m from the foot, so with its 5.5 m radius the pool also reaches 3.3 m
    // behind the pole.
    const Vec2 centre = foot + towardsRoad * (kArmReach + 0.8f);
    for (int i = 0; i < kPoolCorners; ++i) {
        const float a = 2 * Engine::kPi * static_cast<float>(i) / kPoolCorners;
        corners[i] = centre + Vec2{std::cos(a), std::sin(a)} * kPoolRadius;
    }
    areas.At(foot, TownLayer::Pool)
        .Polygon(corners, kPoolCorners, kerbTop + 0.03f, Surface::kLampPool);
}

void CornerSign(TownAreas& areas, Vec2 foot, float streetYaw, float kerbTop, Engine::Color plate) {
    MeshBatch& solid = areas.At(foot, TownLayer::Solid);
    solid.Box({foot.x, kerbTop + 1.4f, foot.y}, {0.08f, 2.8f, 0.08f}, streetYaw, Surface::kMetal);
    solid.Box({foot.x, kerbTop + 2.6f, foot.y}, {0.05f, 0.3f, 1.1f}, streetYaw, plate, true);
    MeshBatch& detail = areas.At(foot, TownLayer::Detail);
    for (float side : {-1.0f, 1.0f}) {
        // The plate is 0.05 thick, so 0.03 from its middle puts each strip 5 mm clear of the
        // surface.
        const Vec2 face = foot + HeadingVector(streetYaw + 90) * (0.03f * side);
        detail.Upright({face.x, kerbTop + 2.6f, face.y}, {0.9f, 0.06f}, streetYaw + 90 * side,
                       Surface::kPaint);
    }
}

}  // namespace Zelqor::Scenes
