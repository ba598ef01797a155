/*
 * Turns one building's footprint, height and colour into boxes and upright panels in the mesh
 * batches picked by its centre. Build asks Mass for one or two stacked blocks, then gives each its
 * facades and a roof. Pieces on a wall are placed through FaceOf and On, as a distance along the
 * face, a height above the ground and a distance out from the wall. Panels on the same spot differ
 * by a few centimetres in that last distance, which decides what covers what. Variation comes from
 * draws keyed by the building's index and a salt.
 */
#include "scenes/kit/town/building_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/town_palette.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float kGroundFloor = 3.6f;
constexpr float kFloor = 3.0f;
// Between window middles. A sill is 1.6 wide, so neighbours keep 1.3 of wall between them.
constexpr float kWindowSpacing = 2.9f;
constexpr float kPlinth = 0.7f;

// One box of the building's mass: its footprint and the heights it spans.
struct Block {
    Vec2 size;  // local x and z
    float bottom, top;
};

// One face of a block, as the street sees it.
struct Face {
    Vec2 centre;   // on the wall, at the ground
    Vec2 outward;  // unit
    Vec2 along;    // unit, to the right seen from outside
    float yaw;     // heading the face looks along
    float width;
};

// Even sides look along local z, so they stand half the depth (size.y) from the centre and are as
// wide as size.x; odd sides are the reverse. A 12 by 8 block has side 0 at distance 4 with width
// 12, and side 1 at distance 6 with width 8.
Face FaceOf(const Building& b, const Block& block, int side) {
    const float yaw = b.yaw + 90.0f * static_cast<float>(side);
    const Vec2 outward = HeadingVector(yaw);
    const float half = side % 2 == 0 ? block.size.y / 2 : block.size.x / 2;
    const float width = side % 2 == 0 ? block.size.x : block.size.y;
    return {b.at + outward * half, outward, {outward.y, -outward.x}, yaw, width};
}

// A negative proud goes into the wall, which FlatRoof uses for its parapet.
Vec3 On(const Face& f, float u, float height, float proud) {
    const Vec2 p = f.centre + f.along * u + f.outward * proud;
    return {p.x, height, p.y};
}

class BuildingLook {
  public:
    BuildingLook(TownAreas& areas, const Building& b, uint32_t index, const BuildingFront& front)
        : b_(b),
          index_(index),
          front_(front),
          look_(LookOf(DistrictAt(b.at))),
          wall_(Mix(b.color, look_.tint, look_.tintShare)),
          solid_(areas.At(b.at, TownLayer::Solid)),
          detail_(areas.At(b.at, TownLayer::Detail)),
          trim_(areas.At(b.at, TownLayer::Trim)),
          glow_(areas.At(b.at, TownLayer::Glow)) {}

    void Build() {
        const std::vector<Block> blocks = Mass();
        // The plinth is 0.12 larger than the footprint, so it stands 0.06 out on each side and its
        // faces don't coincide with the wall's.
        solid_.Box({b_.at.x, kPlinth / 2, b_.at.y}, {b_.size.x + 0.12f, kPlinth, b_.size.z + 0.12f},
                   b_.yaw, Shade(wall_, 0.72f));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& block = blocks[i];
            const float height = block.top - block.bottom;
            solid_.Box({b_.at.x, block.bottom + height / 2, b_.at.y},
                       {block.size.x, height, block.size.y}, b_.yaw, wall_);
            for (int side = 0; side < 4; ++side)
                Facade(block, side, i == 0);
            const bool last = i + 1 == blocks.size();
            if (last && Pitched())
                PitchedRoof(block);
            else
                FlatRoof(block, last);
        }
    }

  private:
    float Share(uint32_t salt) const { return ScatterShare(index_, salt); }

    // The limit of 12 lies below the 15 that Mass needs for a set-back, so a pitched roof always
    // sits on a single block with the full footprint.
    bool Pitched() const { return b_.size.y <= 12 && Share(2) < look_.pitchedShare; }

    // Tall buildings are often a lower block with a narrower top set back from the street.
    std::vector<Block> Mass() const {
        // In the building's size y is the height; in the footprint y is the depth.
        const Vec2 footprint{b_.size.x, b_.size.z};
        const bool setBack =
            b_.size.y >= 15 && footprint.x > 9 && footprint.y > 9 && Share(1) < 0.4f;
        if (!setBack)
            return {{footprint, 0, b_.size.y}};
        // Ends the lower block on a whole floor at or below 55% of the height. For a height of 20:
        // 11 less 3.6 is 7.4, which holds two floors, so it ends at 9.6. From 15 up at least one
        // floor fits above the ground floor.
        const float lower =
            kGroundFloor + kFloor * std::floor((b_.size.y * 0.55f - kGroundFloor) / kFloor);
        return {{footprint, 0, lower}, {{footprint.x - 3, footprint.y - 3}, lower, b_.size.y}};
    }

    void Facade(const Block& block, int side, bool lowest) {
        const Face face = FaceOf(b_, block, side);
        // Leaves 1.4 of the width free of columns: a width of 12 gives 3, and below 4.3 there are
        // none. The early return covers the front too, so an entrance or shop front also needs its
        // side set in streetSides.
        const int columns = static_cast<int>(std::floor((face.width - 1.4f) / kWindowSpacing));
        // The backs, turned away from every street, are seen only from afar: plain walls there.
        if (columns < 1 || !front_.streetSides[side])
            return;
        float floorBottom = block.bottom;
        if (lowest) {
            if (side == front_.side)
                StreetLevel(face, columns);
            else
                WindowRow(face, columns, 1.0f, side * 100);
            floorBottom = kGroundFloor;
        }
        // A floor gets windows only if it ends at least 0.4 below the block's top. A single block
        // 12 high gets rows from 3.6 and 6.6, with sills at 4.5 and 7.5; the next floor would end
        // at 12.6.
        for (int floor = 0; floorBottom + kFloor <= block.top - 0.4f; ++floor) {
            WindowRow(face, columns, floorBottom + 0.9f, side * 100 + (floor + 1) * 17);
            floorBottom += kFloor;
        }
    }

    void WindowRow(const Face& face, int columns, float sillHeight, int salt) {
        const float span = kWindowSpacing * static_cast<float>(columns - 1);
        for (int c = 0; c < columns; ++c) {
            // Centres the row on the face: three columns stand at -2.9, 0 and 2.9, two at -1.45
            // and 1.45.
            const float u = -span / 2 + kWindowSpacing * static_cast<float>(c);
            Window(face, u, sillHeight, static_cast<uint32_t>(salt + c));
        }
    }

    // A frame with its glass, a sill under it, and lit behind at night in some rooms.
    void Window(const Face& face, float u, float sillHeight, uint32_t salt) {
        const float middle = sillHeight + 0.85f;
        trim_.Upright(On(face, u, middle, 0.03f), {1.4f, 1.7f}, face.yaw, look_.trim);
        detail_.Upright(On(face, u, middle, 0.05f), {1.1f, 1.4f}, face.yaw, look_.glass);
        // The sill's front, standing out from the wall: from the street it reads as the sill.
        trim_.Upright(On(face, u, sillHeight - 0.03f, 0.12f), {1.6f, 0.14f}, face.yaw,
                      Shade(look_.trim, 0.92f));
        // The added 1000 keeps the draw for whether a room is lit apart from the draw for its
        // brightness. The glow sits at 0.07, in front of the glass at 0.05.
        if (ScatterShare(index_, 1000 + salt) < 0.45f)
            glow_.Upright(On(face, u, middle, 0.07f), {1.1f, 1.4f}, face.yaw,
                          Shade(Surface::kWindowGlow, 0.8f + 0.25f * ScatterShare(index_, salt)));
    }

    void StreetLevel(const Face& face, int columns) {
        if (front_.shop && face.width >= 6) {
            ShopFront(face);
            return;
        }
        // The entrance in the middle, windows either side of it.
        const Color door = Color::FromBytes(92, 64, 46);
        detail_.Upright(On(face, 0, 1.25f, 0.03f), {1.7f, 2.5f}, face.yaw, look_.trim);
        detail_.Upright(On(face, 0, 1.15f, 0.05f), {1.3f, 2.3f}, face.yaw, door);
        solid_.Box(On(face, 0, 2.65f, 0.5f), {2.2f, 0.12f, 1.0f}, face.yaw, look_.trim, true);
        solid_.Box(On(face, 0, 0.08f, 0.45f), {2.0f, 0.16f, 0.9f}, face.yaw, Surface::kKerb);
        const float span = kWindowSpacing * static_cast<float>(columns - 1);
        for (int c = 0; c < columns; ++c) {
            const float u = -span / 2 + kWindowSpacing * static_cast<float>(c);
            // Keeps windows off the door and its frame. Of three columns the middle one is
            // dropped; of two, at 1.45 either side, both are.
            if (std::fabs(u) > 1.6f)
                Window(face, u, 1.0f, static_cast<uint32_t>(900 + c));
        }
    }

    // A shop window across the ground floor, an awning over it and the shop's sign above.
    void ShopFront(const Face& face) {
        const float width = face.width - 1.4f;
        // The remainder needs at least one awning colour in the district's look.
        const Color awning = look_.awnings[Scatter(index_, 3) % look_.awnings.size()];
        detail_.Upright(On(face, 0, 1.55f, 0.03f), {width + 0.3f, 2.9f}, face.yaw,
                        Shade(awning, 0.5f));
        detail_.Upright(On(face, 0, 1.6f, 0.05f), {width - 0.2f, 2.3f}, face.yaw,
                        Mix(look_.glass, Color::FromBytes(150, 180, 200), 0.3f));
        detail_.Upright(On(face, width * 0.3f, 1.2f, 0.07f), {1.1f, 2.3f}, face.yaw,
                        Shade(awning, 0.4f));
        solid_.Box(On(face, 0, 3.25f, 0.75f), {width, 0.1f, 1.5f}, face.yaw, awning, true);
        solid_.Box(On(face, 0, 3.05f, 1.5f), {width, 0.4f, 0.06f}, face.yaw, awning, true);
        // The sign board spans heights 3.65 to 4.35, between the awning's top at 3.3 and the first
        // upper sills, whose lower edge is at 4.4. Moving any of these means checking the others.
        const float sign = std::min(width * 0.7f, 8.0f);
        solid_.Box(On(face, 0, 4.0f, 0.08f), {sign, 0.7f, 0.14f}, face.yaw, Shade(awning, 0.35f));
        detail_.Upright(On(face, 0, 4.0f, 0.16f), {sign * 0.75f, 0.26f}, face.yaw,
                        Color::FromBytes(246, 236, 204));
        glow_.Upright(On(face, 0, 1.6f, 0.07f), {width - 0.2f, 2.3f}, face.yaw,
                      Surface::kWindowGlow);
    }

    void FlatRoof(const Block& block, bool top) {
        const Color edge = Shade(wall_, 0.82f);
        const float t = 0.3f, h = 0.7f;
        for (int side = 0; side < 4; ++side) {
            const Face face = FaceOf(b_, block, side);
            // Set half its thickness inwards, so the parapet's outer side is flush with the wall.
            solid_.Box(On(face, 0, block.top + h / 2, -t / 2), {face.width, h, t}, face.yaw, edge);
        }
        solid_.Box({b_.at.x, block.top + 0.03f, b_.at.y},
                   {block.size.x - 0.2f, 0.06f, block.size.y - 0.2f}, b_.yaw, look_.roof);
        // A lower block stops here, because the upper block stands on its roof.
        if (!top)
            return;
        // Roof boxes: a stair house and a plant box or two.
        const Vec2 along = HeadingVector(b_.yaw + 90), ahead = HeadingVector(b_.yaw);
        const int boxes = 1 + static_cast<int>(Scatter(index_, 5) % 3);
        for (int i = 0; i < boxes; ++i) {
            // Taking 4 off the size keeps box middles 2 from the edges for shares from 0 to 1. The
            // stair house is 3.4 deep, so it then just reaches the inner side of the 0.3 parapet.
            const float u = (Share(10 + i) - 0.5f) * (block.size.x - 4);
            const float v = (Share(20 + i) - 0.5f) * (block.size.y - 4);
            const Vec2 at = b_.at + along * u + ahead * v;
            const bool stair = i == 0 && block.size.x > 10;
            const Vec3 size = stair ? Vec3{3.0f, 2.6f, 3.4f} : Vec3{1.6f, 1.0f, 1.2f};
            solid_.Box({at.x, block.top + size.y / 2, at.y}, size, b_.yaw,
                       stair ? Shade(wall_, 0.9f) : Color::FromBytes(176, 178, 180));
        }
    }

    void PitchedRoof(const Block& block) {
        // The ridge runs along the longer side.
        const bool alongZ = block.size.y >= block.size.x;
        // The gable spans the shorter side. When the ridge runs along local x, the roof is turned
        // by 90 degrees so that its length follows it. The added 0.7 gives eaves of 0.35 on each
        // side.
        const float span = alongZ ? block.size.x : block.size.y;
        const float length = alongZ ? block.size.y : block.size.x;
        solid_.GableRoof({b_.at.x, block.top, b_.at.y}, {span + 0.7f, span * 0.32f, length + 0.7f},
                         alongZ ? b_.yaw : b_.yaw + 90, look_.tiles, wall_);
        // A chimney.
        const Vec2 at = b_.at + HeadingVector(b_.yaw + 90) * (block.size.x * 0.22f) +
                        HeadingVector(b_.yaw) * (block.size.y * 0.25f);
        // The height follows the roof's. With a span of 10 the ridge is 3.2 above the walls and
        // the chimney runs from 0.6 to 5.4, so its foot is hidden under the slope and its top
        // clears the ridge.
        solid_.Box({at.x, block.top + span * 0.3f, at.y}, {0.8f, span * 0.4f + 0.8f, 0.8f}, b_.yaw,
                   Shade(look_.tiles, 0.8f));
    }

    const Building& b_;
    uint32_t index_;
    BuildingFront front_;
    const DistrictLook& look_;
    // Must stay declared after look_: members are initialised in declaration order, and the wall
    // colour is mixed from the district's tint.
    Color wall_;
    MeshBatch& solid_;
    MeshBatch& detail_;
    MeshBatch& trim_;
    MeshBatch& glow_;
};

}  // namespace

// The builder object holds references to the building and the batches, so it is made and used up
// within this call.
void BuildBuildingLook(TownAreas& areas, const Building& building, uint32_t index,
                       const BuildingFront& front) {
    BuildingLook(areas, building, index, front).Build();
}

}  // namespace Zelqor::Scenes
