#include "scenes/kit/town/landmark_builder.h"

#include <cmath>

#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/town_palette.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

namespace {

const Color kStone = Color::FromBytes(214, 198, 164);
const Color kPaleStone = Color::FromBytes(232, 224, 204);
const Color kTrim = Color::FromBytes(244, 240, 230);
const Color kGlass = Color::FromBytes(62, 88, 112);
const Color kDoor = Color::FromBytes(92, 64, 46);
const Color kGreenRoof = Color::FromBytes(70, 112, 104);
const Color kGreenMetal = Color::FromBytes(48, 82, 74);
const Color kRedTiles = Color::FromBytes(170, 74, 56);
const Color kSlate = Color::FromBytes(64, 70, 82);
const Color kClockFace = Color::FromBytes(246, 242, 230);
const Color kClockHands = Color::FromBytes(36, 36, 40);
const Color kWater = Color::FromBytes(92, 168, 214);
const Color kJet = Color::FromBytes(206, 232, 246);
const Color kBench = Color::FromBytes(132, 92, 58);
const Color kFlag = Color::FromBytes(36, 84, 160);
const Color kFlowers[] = {Color::FromBytes(214, 62, 70), Color::FromBytes(236, 196, 60)};

constexpr float kPlinth = 0.7f;

// A landmark's own coordinates: u across its front (to the right seen from the street), v from
// its back towards its front, heights above the ground. A face is named by its turn from the
// front: 0 the front, 90 the right side, 180 the back, -90 the left.
class Site {
  public:
    Site(TownAreas& areas, const Landmark& landmark)
        : at_(landmark.at),
          yaw_(landmark.yaw),
          ahead_(HeadingVector(landmark.yaw)),
          across_(HeadingVector(landmark.yaw + 90)),
          ground_(areas.At(landmark.at, TownLayer::Ground)),
          solid_(areas.At(landmark.at, TownLayer::Solid)),
          detail_(areas.At(landmark.at, TownLayer::Detail)),
          trim_(areas.At(landmark.at, TownLayer::Trim)),
          glow_(areas.At(landmark.at, TownLayer::Glow)) {}

    Vec2 Flat(float u, float v) const { return at_ + across_ * u + ahead_ * v; }
    Vec3 At(float u, float height, float v) const {
        const Vec2 p = Flat(u, v);
        return {p.x, height, p.y};
    }
    float Yaw(float turn = 0) const { return yaw_ + turn; }

    // A box standing on its bottom at height, its size across, up and along v.
    void Block(float u, float bottom, float v, Vec3 size, Color color, float turn = 0) {
        solid_.Box(At(u, bottom + size.y / 2, v), size, Yaw(turn), color, bottom > 0.05f);
    }
    void Roof(float u, float top, float v, Vec3 size, Color color, Color gable, float turn = 0) {
        solid_.GableRoof(At(u, top, v), size, Yaw(turn), color, gable);
    }
    // A flat piece on a face: the face looks along turn, u and v are its point on the wall,
    // proud how far it stands out.
    void OnFace(MeshBatch& batch, float turn, Vec2 wall, float height, float proud, Vec2 size,
                Color color) {
        const Vec2 out = Outward(turn);
        batch.Upright(At(wall.x + out.x * proud, height, wall.y + out.y * proud), size, Yaw(turn),
                      color);
    }
    // A window with its frame, its sill and, in every other room, its light at night. The frame
    // and the sill are trim, which the lowest quality leaves out as it does the buildings'.
    void Window(float turn, Vec2 wall, float middle, Vec2 size, bool lit) {
        OnFace(trim_, turn, wall, middle, 0.03f, size + Vec2{0.3f, 0.3f}, kTrim);
        OnFace(detail_, turn, wall, middle, 0.05f, size, kGlass);
        OnFace(trim_, turn, wall, middle - size.y / 2 - 0.1f, 0.12f, {size.x + 0.4f, 0.14f},
               Shade(kTrim, 0.9f));
        if (lit)
            OnFace(glow_, turn, wall, middle, 0.07f, size, Surface::kWindowGlow);
    }
    // Windows spread along a face of the given width, centred on wall, leaving out those within
    // gap of its middle.
    void WindowRow(float turn, Vec2 wall, float width, float middle, Vec2 size, float gap = 0) {
        const Vec2 along = Along(turn);
        constexpr float kSpacing = 3.0f;
        const int count = static_cast<int>(std::floor((width - 1.5f) / kSpacing));
        const float span = kSpacing * static_cast<float>(count - 1);
        for (int i = 0; i < count; ++i) {
            const float t = -span / 2 + kSpacing * static_cast<float>(i);
            if (std::fabs(t) < gap)
                continue;
            Window(turn, wall + along * t, middle, size, (i + static_cast<int>(middle)) % 2 == 0);
        }
    }
    // A clock on a face: a framed white dial with its two hands, lit at night.
    void Clock(float turn, Vec2 wall, float middle, float size) {
        OnFace(detail_, turn, wall, middle, 0.04f, {size + 0.4f, size + 0.4f}, kClockHands);
        OnFace(detail_, turn, wall, middle, 0.07f, {size, size}, kClockFace);
        OnFace(glow_, turn, wall, middle, 0.08f, {size, size}, Shade(kClockFace, 0.95f));
        OnFace(detail_, turn, wall, middle + size * 0.2f, 0.1f, {0.14f, size * 0.4f}, kClockHands);
        OnFace(detail_, turn, wall + Along(turn) * (size * 0.15f), middle, 0.1f,
               {size * 0.3f, 0.14f}, kClockHands);
    }
    // A flat shape on the ground of the plaza, at height.
    void Disc(float u, float v, float radius, float height, Color color, int corners = 16) {
        std::vector<Vec2> points;
        for (int i = 0; i < corners; ++i) {
            const float a = 2 * Engine::kPi * static_cast<float>(i) / static_cast<float>(corners);
            points.push_back(Flat(u + radius * std::cos(a), v + radius * std::sin(a)));
        }
        ground_.Polygon(points.data(), corners, height, color);
    }
    // A ring of boxes round a disc: a basin's or a bowl's rim.
    void Rim(float u, float v, float radius, float bottom, float height, Color color) {
        constexpr int kSides = 8;
        const float side = 2 * radius * std::sin(Engine::kPi / kSides) + 0.2f;
        for (int i = 0; i < kSides; ++i) {
            const float a = 2 * Engine::kPi * (static_cast<float>(i) + 0.5f) / kSides;
            // Turned so that its length runs round the ring.
            Block(u + radius * std::cos(a), bottom, v + radius * std::sin(a), {side, height, 0.45f},
                  color, 90 - a * Engine::kRadToDeg);
        }
    }

    MeshBatch& Ground() { return ground_; }
    MeshBatch& Solid() { return solid_; }
    MeshBatch& Glow() { return glow_; }

    SolidBox SolidAt(float u, float v, Vec3 size) const {
        return {At(u, size.y / 2, v), size, yaw_};
    }

  private:
    // In the site's (u, v).
    static Vec2 Outward(float turn) {
        const float a = turn * Engine::kDegToRad;
        return {std::sin(a), std::cos(a)};
    }
    static Vec2 Along(float turn) {
        const Vec2 out = Outward(turn);
        return {out.y, -out.x};
    }

    Vec2 at_;
    float yaw_;
    Vec2 ahead_, across_;
    MeshBatch& ground_;
    MeshBatch& solid_;
    MeshBatch& detail_;
    MeshBatch& trim_;
    MeshBatch& glow_;
};

// --- The station: 40 m along the street, 16 m deep ------------------------------------------

void StationWings(Site& site) {
    for (float side : {-1.0f, 1.0f}) {
        const float u = side * 13.5f;
        site.Block(u, 0, -2, {13, 8, 12}, kStone);
        site.Block(u, 8, -2, {13.3f, 0.6f, 12.3f}, Shade(kStone, 0.82f));
        site.Solid().Box(site.At(u, 8.62f, -2), {12.6f, 0.04f, 11.6f}, site.Yaw(), kSlate);
        // Tall arched-looking windows: a long pane with a round-topped frame suggested by a
        // narrower one above.
        for (int i = 0; i < 4; ++i) {
            const float at = u - 4.5f + 3.0f * static_cast<float>(i);
            site.Window(0, {at, 4}, 4.2f, {1.6f, 3.6f}, (i + (side > 0)) % 2 == 0);
            site.Window(0, {at, 4}, 6.5f, {0.9f, 0.6f}, false);
        }
        site.WindowRow(side * 90, {side * 20, -2}, 12, 4.2f, {1.4f, 3.4f});
    }
}

// The entrance hall: a gable end towards the street, filled with glass, three doors under it.
void StationHall(Site& site) {
    site.Block(0, 0, -1, {14, 11, 14}, kPaleStone);
    site.Roof(0, 11, -1, {15, 5.5f, 14.8f}, kGreenRoof, kPaleStone);
    const Vec2 front{0, 6};
    site.Window(0, front, 6.6f, {10, 6}, true);
    for (float u : {-3.0f, 0.0f, 3.0f}) {
        site.OnFace(site.Solid(), 0, {u, 6}, 1.5f, 0.05f, {2.2f, 3.0f}, kTrim);
        site.OnFace(site.Solid(), 0, {u, 6}, 1.45f, 0.07f, {1.8f, 2.8f}, kDoor);
    }
    // Its name band over the doors, in the colours of the buses' signs.
    site.OnFace(site.Solid(), 0, front, 3.35f, 0.06f, {9, 0.7f}, Color::FromBytes(34, 56, 96));
    site.OnFace(site.Solid(), 0, front, 3.35f, 0.08f, {7, 0.24f}, kTrim);
}

// A canopy on slim posts along the whole front, where the passengers wait out of the rain.
void StationCanopy(Site& site) {
    site.Solid().Box(site.At(0, 3.9f, 7), {36, 0.2f, 2.6f}, site.Yaw(), kGreenMetal, true);
    site.Solid().Box(site.At(0, 3.7f, 8.25f), {36, 0.5f, 0.1f}, site.Yaw(), kGreenMetal, true);
    for (int i = 0; i <= 6; ++i) {
        const float u = -17.5f + 35.0f * static_cast<float>(i) / 6;
        site.Block(u, 0, 7.9f, {0.18f, 3.8f, 0.18f}, kGreenMetal);
    }
}

// Seen over the roofs from streets away: a square tower with a clock on every side.
void StationTower(Site& site) {
    const float u = -17.5f, v = -5.5f, side = 4.6f, top = 21;
    site.Block(u, 0, v, {side, top, side}, kStone);
    site.Block(u, top, v, {side + 0.5f, 0.6f, side + 0.5f}, Shade(kStone, 0.82f));
    site.Roof(u, top + 0.6f, v, {side + 0.4f, 3.2f, side + 0.4f}, kGreenRoof, kGreenRoof);
    site.Roof(u, top + 0.6f, v, {side + 0.4f, 3.2f, side + 0.4f}, kGreenRoof, kGreenRoof, 90);
    for (float turn : {0.0f, 90.0f, 180.0f, -90.0f}) {
        const float a = turn * Engine::kDegToRad;
        const Vec2 wall{u + std::sin(a) * side / 2, v + std::cos(a) * side / 2};
        site.Clock(turn, wall, top - 2.6f, 2.8f);
        site.Window(turn, wall, top - 7.5f, {1.0f, 2.4f}, false);
    }
}

std::vector<SolidBox> BuildStation(Site& site) {
    site.Block(0, 0, -1, {40.1f, kPlinth, 14.1f}, Shade(kStone, 0.72f));
    StationWings(site);
    StationHall(site);
    StationCanopy(site);
    StationTower(site);
    return {site.SolidAt(0, -1, {40, 11, 14})};
}

// --- The town hall: 26 m along the street, 20 m deep ----------------------------------------

void HallBody(Site& site) {
    site.Block(0, 0, -3, {26.1f, kPlinth, 14.1f}, Shade(kPaleStone, 0.72f));
    site.Block(0, 0, -3, {26, 12, 14}, kPaleStone);
    site.Block(0, 12, -3, {26.4f, 0.5f, 14.4f}, kTrim);
    site.Roof(0, 12.5f, -3, {14.8f, 4.5f, 26.8f}, kRedTiles, kPaleStone, 90);
    // Three floors of windows, the ground floor's behind the portico left out.
    for (int floor = 0; floor < 3; ++floor) {
        const float middle = 2.4f + 3.9f * static_cast<float>(floor);
        site.WindowRow(0, {0, 4}, 26, middle, {1.4f, 2.1f}, floor == 0 ? 5.0f : 1.0f);
        site.WindowRow(90, {13, -3}, 14, middle, {1.4f, 2.1f});
        site.WindowRow(-90, {-13, -3}, 14, middle, {1.4f, 2.1f});
    }
    // Courses of stone between the floors.
    for (float height : {4.3f, 8.2f})
        site.OnFace(site.Solid(), 0, {0, 4}, height, 0.06f, {26, 0.25f}, kTrim);
}

// Steps up to four columns under a pediment, the door behind them.
void HallPortico(Site& site) {
    for (int step = 0; step < 3; ++step) {
        const float depth = 6.0f - 0.6f * static_cast<float>(step);
        site.Block(0, 0.25f * static_cast<float>(step), 4 + depth / 2,
                   {12 - step * 0.6f, 0.25f, depth},
                   Shade(kPaleStone, 0.9f - 0.04f * static_cast<float>(step)));
    }
    for (float u : {-4.2f, -1.4f, 1.4f, 4.2f})
        site.Block(u, 0.75f, 8.3f, {0.8f, 6.6f, 0.8f}, kTrim);
    site.Block(0, 7.35f, 6.6f, {11, 0.9f, 5.4f}, kTrim);
    site.Roof(0, 8.25f, 6.6f, {11.2f, 2.2f, 5.6f}, kPaleStone, kTrim);
    site.OnFace(site.Solid(), 0, {0, 4}, 2.3f, 0.05f, {2.6f, 3.4f}, kTrim);
    site.OnFace(site.Solid(), 0, {0, 4}, 2.2f, 0.07f, {2.1f, 3.0f}, kDoor);
}

// A tower rising out of the roof's ridge: clocks, a lantern, a pointed roof and a flag.
void HallTower(Site& site) {
    const float v = -3, side = 5.2f, top = 23;
    site.Block(0, 12, v, {side, top - 12, side}, kPaleStone);
    site.Block(0, top, v, {side + 0.5f, 0.5f, side + 0.5f}, kTrim);
    for (float turn : {0.0f, 90.0f, 180.0f, -90.0f}) {
        const float a = turn * Engine::kDegToRad;
        site.Clock(turn, {std::sin(a) * side / 2, v + std::cos(a) * side / 2}, top - 2.4f, 2.8f);
    }
    site.Block(0, top + 0.5f, v, {3.2f, 2.2f, 3.2f}, kTrim);
    site.Roof(0, top + 2.7f, v, {3.8f, 4.0f, 3.8f}, kSlate, kSlate);
    site.Roof(0, top + 2.7f, v, {3.8f, 4.0f, 3.8f}, kSlate, kSlate, 90);
    site.Block(0, top + 6.7f, v, {0.12f, 3.2f, 0.12f}, Surface::kMetal);
    site.Solid().Box(site.At(1.25f, top + 9.2f, v), {2.4f, 1.5f, 0.05f}, site.Yaw(), kFlag, true);
}

std::vector<SolidBox> BuildTownHall(Site& site) {
    HallBody(site);
    HallPortico(site);
    HallTower(site);
    return {site.SolidAt(0, -3, {26, 12, 14})};
}

// --- The park's plaza: a 26 m square of the park ---------------------------------------------

constexpr float kPlazaTop = 0.05f;

void PlazaGround(Site& site) {
    const Color paving = Surface::kPaving;
    site.Disc(0, 0, 11, kPlazaTop, Surface::kPavingDark);
    site.Disc(0, 0, 10.2f, kPlazaTop + 0.004f, paving);
    // Paths out to the park's four sides.
    for (float turn : {0.0f, 90.0f}) {
        site.Ground().Flat(site.Flat(0, 0), {3.2f, 26}, kPlazaTop - 0.004f, site.Yaw(turn),
                           Surface::kPavingDark);
    }
    // Flower beds in the corners between the paths.
    for (int k = 0; k < 4; ++k) {
        const float a = (45.0f + 90.0f * static_cast<float>(k)) * Engine::kDegToRad;
        const float u = std::cos(a) * 11.5f, v = std::sin(a) * 11.5f;
        site.Block(u, 0, v, {3.6f, 0.35f, 3.6f}, Shade(kStone, 0.8f), 45);
        site.Block(u, 0.35f, v, {3.2f, 0.12f, 3.2f}, kFlowers[k % 2], 45);
    }
}

// A basin with a rim, a bowl on a pedestal, a smaller bowl above it and the jet rising from it,
// tall enough to be seen over the hedges and the parked cars.
void Fountain(Site& site) {
    site.Disc(0, 0, 5.2f, kPlazaTop + 0.01f, Shade(kStone, 0.86f), 8);
    site.Rim(0, 0, 4.6f, 0, 0.7f, kStone);
    site.Disc(0, 0, 4.5f, 0.5f, kWater, 8);
    site.Block(0, 0.5f, 0, {1.2f, 1.6f, 1.2f}, kStone, 45);
    site.Disc(0, 0, 2.0f, 2.1f, kStone, 8);
    site.Rim(0, 0, 1.9f, 2.1f, 0.35f, kStone);
    site.Disc(0, 0, 1.8f, 2.35f, kWater, 8);
    site.Block(0, 2.35f, 0, {0.6f, 1.2f, 0.6f}, kStone, 45);
    site.Disc(0, 0, 0.9f, 3.55f, kStone, 8);
    site.Rim(0, 0, 0.85f, 3.55f, 0.25f, kStone);
    // The jet, its crown of spray at the top, and the water falling back round the upper bowl.
    site.Block(0, 3.55f, 0, {0.45f, 4.4f, 0.45f}, kJet, 45);
    site.Block(0, 7.2f, 0, {1.4f, 0.9f, 1.4f}, kJet, 45);
    site.Block(0, 3.75f, 0, {2.0f, 0.5f, 2.0f}, Mix(kJet, kWater, 0.4f), 45);
}

void PlazaFurniture(Site& site) {
    for (int k = 0; k < 4; ++k) {
        const float a = (45.0f + 90.0f * static_cast<float>(k)) * Engine::kDegToRad;
        // Its length runs round the plaza.
        const float turn = 90 - (45.0f + 90.0f * static_cast<float>(k));
        // A bench facing the fountain.
        const float u = std::cos(a) * 8.2f, v = std::sin(a) * 8.2f;
        site.Block(u, 0.42f, v, {2.0f, 0.08f, 0.5f}, kBench, turn);
        const float bu = std::cos(a) * 8.45f, bv = std::sin(a) * 8.45f;
        site.Block(bu, 0.5f, bv, {2.0f, 0.45f, 0.06f}, kBench, turn);
        site.Block(u, 0, v, {1.6f, 0.42f, 0.4f}, Surface::kMetal, turn);
        // A lamp at the plaza's rim beside each path.
        const float b = (90.0f * static_cast<float>(k)) * Engine::kDegToRad;
        const float lu = std::cos(b) * 10.6f + std::sin(b) * 2.2f;
        const float lv = std::sin(b) * 10.6f - std::cos(b) * 2.2f;
        site.Block(lu, 0, lv, {0.14f, 3.8f, 0.14f}, Surface::kMetal);
        site.Block(lu, 3.8f, lv, {0.4f, 0.4f, 0.4f}, Surface::kLampGlass);
        site.Glow().Box(site.At(lu, 4.0f, lv), {0.44f, 0.44f, 0.44f}, site.Yaw(),
                        Surface::kLampGlow, true);
    }
}

std::vector<SolidBox> BuildPark(Site& site) {
    PlazaGround(site);
    Fountain(site);
    PlazaFurniture(site);
    return {site.SolidAt(0, 0, {9.6f, 0.7f, 9.6f})};
}

}  // namespace

std::vector<SolidBox> BuildLandmarkLook(TownAreas& areas, const Landmark& landmark) {
    Site site(areas, landmark);
    switch (landmark.kind) {
        case LandmarkKind::Station:
            return BuildStation(site);
        case LandmarkKind::TownHall:
            return BuildTownHall(site);
        case LandmarkKind::Park:
            break;
    }
    return BuildPark(site);
}

}  // namespace Zelqor::Scenes
