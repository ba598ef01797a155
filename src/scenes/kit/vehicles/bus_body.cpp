/*
 * Builds a bus out of boxes, cylinders and spheres sized from VehicleData, with z running to the
 * front and positive x towards the pavement side, where the doors are. BuildBusBody calls the
 * section builders in turn; they hang shapes under root and record in BusParts the pieces that can
 * change later, such as door leaves, lamps, glass and custom parts. BeltLine and WindowTop give
 * the shared heights that make the sections meet. Materials come from one BusPaint, so shapes with
 * the same finish share a material. The shadow pass picks shapes by name and therefore runs after
 * the sections are built. DressWheel and WheelArch are separate steps for the caller, one wheel at
 * a time.
 */
#include "scenes/kit/vehicles/bus_body.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "economy/vehicle_parts.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/build/shown_from_quality.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Mesh;
using Engine::Quat;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

// The radius of the body's rounded corners, seen from above.
constexpr float kCorner = 0.24f;
constexpr float kDoorWidth = 1.2f;
// A target only: WindowBand rounds to a whole number of bays and stretches or squeezes them to
// fit.
constexpr float kPillarSpacing = 1.55f;
constexpr float kSeatPitch = 0.95f;

// The body's small round pieces: a few facets read as round at a bus's size and cost little.
Mesh Round(float radius, float height) {
    Mesh mesh = Mesh::Cylinder(radius, height);
    mesh.segments = 10;
    return mesh;
}

std::shared_ptr<Engine::Material> Paint(const char* name, Color color) {
    return Engine::Material::Create(name, color);
}

// Replaces the alpha rather than scaling it; the colour is a copy, so the caller's stays as it
// was.
Color Translucent(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A slab between heights y0 and y1 with its four upright edges rounded: two crossed boxes and a
// post at each corner.
void RoundedSlab(Engine::World& world, SceneObject& root, const char* name, Vec3 size, float y0,
                 float y1, const std::shared_ptr<Engine::Material>& material) {
    // The middle box has the full width but stops kCorner short of both ends; the end boxes fill
    // that depth between the posts. A post centred kCorner in from both faces just touches them,
    // so size.x and size.z must be more than 2 * kCorner = 0.48.
    const float h = y1 - y0, y = (y0 + y1) / 2;
    Shape(world, name, &root, Mesh::Box({size.x, h, size.z - 2 * kCorner}), {0, y, 0}, material);
    // The ends between the corners only: a full-length box would hide inside the first.
    for (float z : {-1.0f, 1.0f}) {
        Shape(world, name, &root, Mesh::Box({size.x - 2 * kCorner, h, kCorner}),
              {0, y, z * (size.z - kCorner) / 2}, material);
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            Shape(world, name, &root, Round(kCorner, h),
                  {x * (size.x / 2 - kCorner), y, z * (size.z / 2 - kCorner)}, material);
        }
    }
}

// Where the doors stand along the body: the front one just behind the windscreen, the middle one
// between the axles.
float FrontDoorZ(const VehicleData& v) {
    // The door's front edge stays 0.35 behind the front of the body: a bus 12 long has its front
    // door centred at 6 - 0.35 - 0.6 = 5.05.
    return v.size.z / 2 - 0.35f - kDoorWidth / 2;
}
float MiddleDoorZ(const VehicleData& v) {
    return -v.size.z * 0.04f;
}

bool NearADoor(const VehicleData& v, float z) {
    const float half = kDoorWidth / 2 + 0.35f;
    return std::fabs(z - FrontDoorZ(v)) < half ||
           (v.doors > 1 && std::fabs(z - MiddleDoorZ(v)) < half);
}

// The slab stops 0.08 below the full height and the crown fills exactly that gap, so the two
// together end at size.y.
void Roof(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p) {
    const Vec3 s = v.size;
    RoundedSlab(world, root, "Roof", s, WindowTop(v), s.y - 0.08f, p.body);
    // A crown a little narrower than the roof softens its edge against the sky.
    Shape(world, "Roof crown", &root,
          Mesh::Box({s.x - 2 * kCorner - 0.1f, 0.08f, s.z - 2 * kCorner - 0.2f}),
          {0, s.y - 0.04f, 0}, p.second);
}

// The pillars between the windows, the glass in front of them, and the corner posts.
void WindowBand(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
                BusParts& parts) {
    const Vec3 s = v.size;
    const float y0 = BeltLine(v), y1 = WindowTop(v), band = y1 - y0, y = (y0 + y1) / 2;
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            Shape(world, "Corner post", &root, Round(kCorner, band),
                  {x * (s.x / 2 - kCorner), y, z * (s.z / 2 - kCorner)}, p.body);
        }
    }
    const float run = s.z - 2 * kCorner;
    // A length of 12 gives a run of 11.52, and 11.52 / 1.55 = 7.43 rounds to 7 bays about 1.65
    // long. The minimum of 2 keeps at least one pillar position on a very short body.
    const int bays = std::max(2, static_cast<int>(std::lround(run / kPillarSpacing)));
    // Starts at 1 and stops before bays because the corner posts already close both ends of the
    // run.
    for (int i = 1; i < bays; ++i) {
        const float z = -run / 2 + run * static_cast<float>(i) / static_cast<float>(bays);
        for (float x : {-1.0f, 1.0f}) {
            // Only the pavement side gives way to doors. With 7 bays on a length of 12 and two
            // doors, the pillars at about -0.82 and 4.11 are left out there, while the other side
            // keeps its six.
            if (x > 0 && NearADoor(v, z))
                continue;
            Shape(world, "Pillar", &root, Mesh::Box({0.1f, band, 0.12f}),
                  {x * (s.x / 2 - 0.05f), y, z}, p.body);
        }
    }
    // One parent for both side panes, so parts.glass can hold them as a single entry.
    SceneObject& windows = world.CreateObject("Windows", &root);
    for (float x : {-1.0f, 1.0f}) {
        Shape(world, "Side glass", &windows, Mesh::Box({0.03f, band, run}),
              {x * (s.x / 2 - 0.02f), y, 0}, p.glass);
    }
    // The windscreen reaches lower than the side windows, as on a bus.
    const float screenFoot = y0 - 0.35f;
    SceneObject& screen =
        Shape(world, "Windscreen", &root, Mesh::Box({s.x - 2 * kCorner, y1 - screenFoot, 0.04f}),
              {0, (y1 + screenFoot) / 2, s.z / 2 + 0.01f}, p.glass);
    // Over the engine at the back, a shallower window.
    SceneObject& rear = Shape(world, "Rear window", &root,
                              Mesh::Box({s.x - 2 * kCorner - 0.2f, band * 0.5f, 0.04f}),
                              {0, y1 - band * 0.25f, -s.z / 2 - 0.01f}, p.glass);
    // Fills the lower half of the band, up to the foot of the rear window, which takes the upper
    // half.
    Shape(world, "Rear panel", &root, Mesh::Box({s.x - 2 * kCorner, band * 0.5f, 0.06f}),
          {0, y0 + band * 0.25f, -s.z / 2 + 0.03f}, p.body);
    // The panes in the door leaves are not in this list; they use doorGlass and are reached
    // through doorLeaves.
    parts.glass = {&windows, &screen, &rear};
}

// Seat backs along both sides, the floor, the driver, and the ceiling lights: what the glass
// shows of the inside.
void Interior(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
              const RoadLamps& lamps, BusParts& parts) {
    const Vec3 s = v.size;
    const float floor = kBusClearance + 0.35f;
    // The lower body's top, seen through the glass, is the inside's wall below the windows.
    const float belt = BeltLine(v);
    Shape(world, "Inner sill", &root, Mesh::Box({s.x - 0.08f, 0.02f, s.z - 2 * kCorner}),
          {0, belt + 0.01f, 0}, p.seat);
    const float front = s.z / 2 - 2.2f, back = -s.z / 2 + 0.8f;
    // Seen only through the glass: the lowest quality leaves them out.
    SceneObject& seats = world.CreateObject("Seats", &root);
    // The component sits on root and points to the seats, so the seats need a parent of their own
    // that can be shown or hidden without touching the rest of the body.
    root.AddComponent<ShownFromQuality>().detail = &seats;
    // Rows run backwards from 2.2 behind the front, which leaves the driver's area free. A length
    // of 12 gives 3.8, 2.85 and so on to -4.75, ten rows; with two doors the pavement side loses
    // the rows at 0 and -0.95.
    for (float z = front; z >= back; z -= kSeatPitch) {
        for (float x : {-1.0f, 1.0f}) {
            if (x > 0 && NearADoor(v, z))
                continue;
            Shape(world, "Seat", &seats, Mesh::Box({0.85f, 0.75f, 0.12f}),
                  {x * (s.x / 2 - 0.6f), belt - 0.1f, z}, p.seat);
        }
    }
    // The driver's place on the floor, on the side away from the doors. The body and head are set
    // upwards from it, so moving this point moves both.
    const Vec3 seat{-s.x / 2 + 0.85f, floor, s.z / 2 - 1.5f};
    Shape(world, "Driver", &root, Mesh::Cylinder(0.22f, 0.8f), seat + Vec3{0, 0.75f, 0}, p.coat);
    Shape(world, "Driver's head", &root, Mesh::Sphere(0.14f), seat + Vec3{0, 1.3f, 0}, p.skin);
    const float ceiling = WindowTop(v) - 0.03f;
    for (float x : {-0.45f, 0.45f}) {
        // The strips run from 1.6 behind the front to 0.8 before the back, ending level with the
        // limit for the last seat row. Their renderers go into the interior group, whose off and
        // on materials are set below.
        parts.interior.lamps.emplace_back(&Lamp(world, "Ceiling light", &root,
                                                Mesh::Box({0.14f, 0.03f, s.z - 2.4f}),
                                                {x, ceiling, -0.4f}, lamps.interior));
    }
    parts.interior.off = lamps.interior.off;
    parts.interior.on = lamps.interior.on;
}

// One door on the pavement side: a dark doorway and two glass leaves that slide out and apart.
void Door(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
          const char* name, float z, BusParts& parts) {
    // The door object sits at the centre of the doorway on the body's side, so the positions of
    // the doorway and leaves below are relative to that point.
    const float x = v.size.x / 2;
    const float y0 = kBusClearance + 0.12f, y1 = WindowTop(v) - 0.04f;
    const float h = y1 - y0, y = (y0 + y1) / 2;
    SceneObject& door = world.CreateObject(name, &root);
    door.transform.SetLocalPosition({x, y, z});
    Shape(world, "Doorway", &door, Mesh::Box({0.03f, h, kDoorWidth}), {0.01f, 0, 0}, p.doorway);
    const float leaf = kDoorWidth / 2;
    for (float side : {-1.0f, 1.0f}) {
        // Both positions are local to the door object. With a leaf of 0.6, the closed centres are
        // at z = ±0.3 and the open ones at ±0.84, moved out from x = 0.04 to 0.16 so that the leaf
        // passes outside the body wall.
        const Vec3 closed{0.04f, 0, side * leaf / 2};
        const Vec3 open{0.16f, 0, side * (leaf / 2 + leaf * 0.9f)};
        SceneObject& panel = Shape(world, "Door leaf", &door, Mesh::Box({0.04f, h, leaf - 0.02f}),
                                   closed, p.doorGlass);
        // A child of the leaf, so it slides along without an entry of its own in doorLeaves.
        Shape(world, "Door rail", &panel, Mesh::Box({0.05f, 0.08f, leaf - 0.02f}),
              {0, -h / 2 + 0.2f, 0}, p.trim);
        // The front door is built first, so entries 0 and 1 are its leaves and 2 and 3 are the
        // middle door's, if there is one.
        parts.doorLeaves.push_back({&panel, closed, open});
    }
}

void Doors(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
           BusParts& parts) {
    Door(world, root, v, p, "Front door", FrontDoorZ(v), parts);
    // Passengers wait for the doors on the pavement, a step out from the body.
    const float out = v.size.x / 2 + 0.6f;
    parts.frontDoorway = &Placed(world, "Front doorway", &root, {out, 0, FrontDoorZ(v)}, 0);
    if (v.doors > 1) {
        Door(world, root, v, p, "Middle door", MiddleDoorZ(v), parts);
        parts.exitDoorway = &Placed(world, "Exit doorway", &root, {out, 0, MiddleDoorZ(v)}, 0);
    } else {
        // With a single door, both pointers name the same object, so code that uses the exit needs
        // no special case.
        parts.exitDoorway = parts.frontDoorway;
    }
}

// The arm starts 0.02 inside the body so that no gap shows, and the mirror hangs from its outer
// end.
void Mirrors(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p) {
    const Vec3 s = v.size;
    const float y = WindowTop(v) - 0.15f, z = s.z / 2 - 0.05f;
    for (float x : {-1.0f, 1.0f}) {
        Shape(world, "Mirror arm", &root, Mesh::Box({0.4f, 0.04f, 0.05f}),
              {x * (s.x / 2 + 0.18f), y, z}, p.trim);
        Shape(world, "Mirror", &root, Mesh::Box({0.07f, 0.42f, 0.22f}),
              {x * (s.x / 2 + 0.38f), y - 0.2f, z + 0.04f}, p.second);
    }
}

void Bumpers(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p) {
    const Vec3 s = v.size;
    for (float z : {-1.0f, 1.0f}) {
        // Reaches 0.12 beyond the body at either end. Guards places its parts from s.z / 2 + 0.13
        // to sit on or ahead of this face, so the two have to change together.
        Shape(world, "Bumper", &root, Mesh::Box({s.x - 0.1f, 0.3f, 0.16f}),
              {0, kBusClearance + 0.12f, z * (s.z / 2 + 0.04f)}, p.trim);
    }
    // The second colour low along both sides and over the bumpers.
    Shape(world, "Stripe", &root, Mesh::Box({s.x + 0.02f, 0.2f, s.z - 2 * kCorner}),
          {0, BeltLine(v) - 0.22f, 0}, p.second);
    // Like the stripe, this is one box through the whole body, 0.02 wider than it, so 0.01 stands
    // out on either side and the rest is hidden within.
    Shape(world, "Skirt", &root, Mesh::Box({s.x + 0.02f, 0.14f, s.z - 2 * kCorner}),
          {0, kBusClearance + 0.07f, 0}, p.trim);
}

// The group's materials are set again with each lamp, so the last look given counts for the whole
// group. Lamps in one group must therefore share a look.
void AddTo(Game::LampGroup& group, const LampLook& look, Engine::MeshRenderer& lamp) {
    group.off = look.off;
    group.on = look.on;
    group.lamps.emplace_back(&lamp);
}

void Lamps(Engine::World& world, SceneObject& root, const VehicleData& v, const RoadLamps& l,
           BusParts& parts) {
    const Vec3 s = v.size;
    const float front = s.z / 2 + 0.02f, back = -s.z / 2 - 0.02f;
    const float low = kBusClearance + 0.55f;
    for (float x : {-1.0f, 1.0f}) {
        // Negative x is the vehicle's left. The front, side and rear indicators of one side join
        // the same group, so they switch together.
        Game::LampGroup& indicators = x < 0 ? parts.left : parts.right;
        AddTo(parts.head, l.head,
              Lamp(world, "Head light", &root, Mesh::Box({0.42f, 0.2f, 0.05f}),
                   {x * (s.x / 2 - 0.45f), low, front}, l.head));
        AddTo(indicators, l.indicator,
              Lamp(world, "Indicator", &root, Mesh::Box({0.16f, 0.16f, 0.05f}),
                   {x * (s.x / 2 - 0.12f), low, front}, l.indicator));
        AddTo(indicators, l.indicator,
              Lamp(world, "Side indicator", &root, Mesh::Box({0.03f, 0.09f, 0.2f}),
                   {x * (s.x / 2 + 0.01f), low, s.z / 2 - 0.6f}, l.indicator));
        AddTo(indicators, l.indicator,
              Lamp(world, "Indicator", &root, Mesh::Box({0.2f, 0.2f, 0.05f}),
                   {x * (s.x / 2 - 0.13f), low + 0.2f, back}, l.indicator));
        AddTo(parts.brake, l.brake,
              Lamp(world, "Brake light", &root, Mesh::Box({0.3f, 0.2f, 0.05f}),
                   {x * (s.x / 2 - 0.38f), low + 0.2f, back}, l.brake));
        // Directly above the brake light at the same x: the brake light covers 0.1 to 0.3 above
        // low and the tail light 0.36 to 0.48, so the two stay apart.
        AddTo(parts.tail, l.tail,
              Lamp(world, "Tail light", &root, Mesh::Box({0.3f, 0.12f, 0.05f}),
                   {x * (s.x / 2 - 0.38f), low + 0.42f, back}, l.tail));
        AddTo(parts.reverse, l.reverse,
              Lamp(world, "Reverse light", &root, Mesh::Box({0.16f, 0.12f, 0.05f}),
                   {x * (s.x / 2 - 0.72f), low, back}, l.reverse));
    }
}

// The display over the windscreen: a dark board whose lettering the DestinationSign lights.
void DestinationBoard(Engine::World& world, SceneObject& root, const VehicleData& v,
                      const BusPaint& p, BusParts& parts) {
    const Vec3 s = v.size;
    // The middle of the roof slab, between the window top and the underside of the crown.
    const float y = (WindowTop(v) + s.y - 0.08f) / 2;
    // The limit keeps the board inside the slab. WindowTop is 0.5 below the full height, so 0.4 is
    // available and 0.34 is used; a smaller roof height would start to shrink the board.
    const float height = std::min(0.34f, s.y - 0.1f - WindowTop(v));
    Shape(world, "Destination board", &root, Mesh::Box({s.x - 0.7f, height, 0.04f}),
          {0, y, s.z / 2 + 0.02f}, p.board);
    // The board's front face is at s.z / 2 + 0.04, so this point is 0.005 ahead of it and
    // lettering placed here is not buried in the board.
    parts.signBoard = &Placed(world, "Destination", &root, {0, y, s.z / 2 + 0.045f}, 0);
    // Leaves a margin round the lettering: 0.15 less than the board's width, and 0.34 * 0.7 =
    // 0.238 of its height.
    parts.signArea = {s.x - 0.85f, height * 0.7f};
}

// A choice of a kind: an empty object the part's shapes go under, switched off until fitted.
SceneObject& Choice(Engine::World& world, SceneObject& root, BusParts& parts,
                    Economy::PartKind kind) {
    auto& choices = parts.custom[static_cast<size_t>(kind)];
    // The name takes the index the choice is about to get, because size() is read before the push:
    // the first of a kind ends in 0. The order of calls to Choice is thus the numbering of the
    // parts, and a new choice belongs at the end of its kind to keep the earlier numbers.
    SceneObject& choice = world.CreateObject(
        std::string(Economy::KindName(kind)) + " " + std::to_string(choices.size()), &root);
    choices.push_back(&choice);
    return choice;
}

// In order: air unit, long pod, air unit with light bar, solar panels. They rest on size.y, the
// top of the crown.
void Roofs(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
           const RoadLamps& lamps, BusParts& parts) {
    using Economy::PartKind;
    const Vec3 s = v.size;
    const float top = s.y;
    SceneObject& unit = Choice(world, root, parts, PartKind::Roof);
    Shape(world, "Air unit", &unit, Mesh::Box({s.x * 0.55f, 0.26f, 1.7f}),
          {0, top + 0.13f, -s.z * 0.2f}, p.chrome);
    SceneObject& pod = Choice(world, root, parts, PartKind::Roof);
    Shape(world, "Long pod", &pod, Mesh::Box({s.x * 0.62f, 0.22f, s.z * 0.55f}),
          {0, top + 0.11f, -s.z * 0.05f}, p.body);
    // Carries an air unit of its own, since the one in the first choice is switched on and off
    // with that choice.
    SceneObject& bar = Choice(world, root, parts, PartKind::Roof);
    Shape(world, "Air unit", &bar, Mesh::Box({s.x * 0.55f, 0.26f, 1.7f}),
          {0, top + 0.13f, -s.z * 0.2f}, p.chrome);
    // Uses the lit indicator material directly and joins no lamp group, so it does not blink with
    // the indicators.
    Shape(world, "Light bar", &bar, Mesh::Box({s.x * 0.7f, 0.12f, 0.16f}),
          {0, top + 0.06f, s.z / 2 - 0.5f}, lamps.indicator.on);
    SceneObject& solar = Choice(world, root, parts, PartKind::Roof);
    for (int i = 0; i < 3; ++i) {
        // Steps of 1.7 for panels 1.5 long leave gaps of 0.2. On a length of 12 their centres are
        // at -3.6, -1.9 and -0.2.
        Shape(world, "Solar panel", &solar, Mesh::Box({s.x * 0.72f, 0.06f, 1.5f}),
              {0, top + 0.05f, -s.z * 0.3f + 1.7f * static_cast<float>(i)}, p.solar);
    }
}

void Horns(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
           BusParts& parts) {
    using Economy::PartKind;
    const Vec3 s = v.size;
    // A cylinder stands upright along y; the quarter turn about x lays it along the bus.
    auto trumpet = [&](SceneObject& under, float x, const std::shared_ptr<Engine::Material>& m) {
        Shape(world, "Horn", &under, Mesh::Cylinder(0.07f, 0.55f),
              {x, s.y + 0.09f, s.z / 2 - 0.55f}, m)
            .transform.SetLocalRotation(Quat::Euler(90, 0, 0));
    };
    // The standard horn sits behind the grille.
    Choice(world, root, parts, PartKind::Horn);
    SceneObject& twin = Choice(world, root, parts, PartKind::Horn);
    SceneObject& gold = Choice(world, root, parts, PartKind::Horn);
    for (float x : {-0.22f, 0.22f}) {
        trumpet(twin, x, p.chrome);
        trumpet(gold, x, p.gold);
    }
    SceneObject& triple = Choice(world, root, parts, PartKind::Horn);
    for (float x : {-0.3f, 0.0f, 0.3f})
        trumpet(triple, x, p.chrome);
}

// In order: thin dark pipe, wider chrome pipe, twin pipes, upright stack. The three low ones come
// out under the back on the pavement side.
void Exhausts(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
              BusParts& parts) {
    using Economy::PartKind;
    const Vec3 s = v.size;
    auto pipe = [&](SceneObject& under, float x, float radius,
                    const std::shared_ptr<Engine::Material>& m) {
        // Centred 0.05 behind the body with a length of 0.35, so 0.225 of the pipe sticks out.
        Shape(world, "Exhaust pipe", &under, Mesh::Cylinder(radius, 0.35f),
              {x, kBusClearance - 0.05f, -s.z / 2 - 0.05f}, m)
            .transform.SetLocalRotation(Quat::Euler(90, 0, 0));
    };
    pipe(Choice(world, root, parts, PartKind::Exhaust), s.x / 2 - 0.5f, 0.06f, p.trim);
    pipe(Choice(world, root, parts, PartKind::Exhaust), s.x / 2 - 0.5f, 0.09f, p.chrome);
    SceneObject& twin = Choice(world, root, parts, PartKind::Exhaust);
    pipe(twin, s.x / 2 - 0.45f, 0.08f, p.chrome);
    pipe(twin, s.x / 2 - 0.7f, 0.08f, p.chrome);
    SceneObject& stack = Choice(world, root, parts, PartKind::Exhaust);
    // With a height of 3 the stack is 1.65 long and centred at 1.86, so it runs from about 1.04 to
    // 2.69. Its centre is 0.1 out and its radius 0.09, which keeps it 0.01 clear of the side.
    Shape(world, "Exhaust stack", &stack, Mesh::Cylinder(0.09f, s.y * 0.55f),
          {s.x / 2 + 0.1f, s.y * 0.62f, -s.z / 2 + 0.35f}, p.chrome);
}

// In order: rubber strip, chrome bar, push bar, front skirt. Each Choice call stands in a
// statement of its own, which fixes the numbering; two in one argument list could run in either
// order.
void Guards(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
            BusParts& parts) {
    using Economy::PartKind;
    const Vec3 s = v.size;
    const float front = s.z / 2 + 0.13f;
    Shape(world, "Rubber strip", &Choice(world, root, parts, PartKind::Guard),
          Mesh::Box({s.x - 0.25f, 0.08f, 0.05f}), {0, kBusClearance + 0.14f, front}, p.trim);
    Shape(world, "Chrome bar", &Choice(world, root, parts, PartKind::Guard),
          Mesh::Box({s.x - 0.3f, 0.09f, 0.09f}), {0, kBusClearance + 0.34f, front + 0.05f},
          p.chrome);
    SceneObject& push = Choice(world, root, parts, PartKind::Guard);
    Shape(world, "Push bar", &push, Mesh::Box({s.x * 0.6f, 0.09f, 0.09f}),
          {0, kBusClearance + 0.5f, front + 0.12f}, p.chrome);
    for (float x : {-1.0f, 1.0f}) {
        Shape(world, "Push bar upright", &push, Mesh::Box({0.09f, 0.55f, 0.09f}),
              {x * s.x * 0.28f, kBusClearance + 0.25f, front + 0.12f}, p.chrome);
    }
    Shape(world, "Front skirt", &Choice(world, root, parts, PartKind::Guard),
          Mesh::Box({s.x - 0.1f, 0.18f, 0.08f}), {0, kBusClearance + 0.02f, front - 0.05f},
          p.second);
}

// Calls may be reordered between kinds, as each kind has its own list, but not within one.
void CustomParts(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p,
                 const RoadLamps& lamps, BusParts& parts) {
    Roofs(world, root, v, p, lamps, parts);
    Horns(world, root, v, p, parts);
    Exhausts(world, root, v, p, parts);
    Guards(world, root, v, p, parts);
    // The fitted ones show once the vehicle's look is applied; until then the first of each.
    for (const auto& choices : parts.custom) {
        // Starts at 1, so the first choice of each kind stays on. An empty list is passed over.
        for (size_t i = 1; i < choices.size(); ++i)
            choices[i]->SetActive(false);
    }
}

// Only the shell's shadow shows on the road: the seats, the driver, the doors and the small
// parts would shadow only inside it or a few centimetres beside it, and the shadow map would pay
// for every one of them.
void ShadowsFromTheShellOnly(SceneObject& root) {
    // These must match the names given to Shape exactly. A renamed piece loses its shadow without
    // any error, and "Body" and "Tyre" have to come from objects the caller named so.
    static constexpr std::string_view kShell[] = {"Body",        "Body end",   "Body corner",
                                                  "Corner post", "Roof",       "Rear panel",
                                                  "Pillar",      "Roof crown", "Tyre"};
    // Reaches only what is under root at this moment; shapes added afterwards keep their own
    // shadow setting.
    for (Engine::MeshRenderer* renderer :
         root.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const std::string& name = renderer->Object().Name();
        bool shell = false;
        for (std::string_view part : kShell)
            shell = shell || name == part;
        if (!shell)
            renderer->castShadows = false;
    }
}

}  // namespace

// Creates a fresh set of materials for one colour scheme. The rings reuse the hub and gold
// materials rather than copies, so a change to either shows on its ring too. Members are
// initialised in the order of their declaration, so hub and gold have to be declared before rings.
BusPaint::BusPaint(const VehicleColors& c)
    : body(Paint("Paint", c.body)),
      second(Paint("Second colour", c.stripe)),
      // The glass shows the inside; the cockpit view looks out through it.
      glass(Paint("Glass", Translucent(c.windows, 0.38f))),
      doorGlass(Paint("Door glass", Translucent(c.windows, 0.6f))),
      doorway(Paint("Doorway", Color::FromBytes(30, 32, 36))),
      trim(Paint("Trim", Color::FromBytes(28, 28, 30))),
      chrome(Paint("Chrome", Color::FromBytes(200, 204, 210))),
      gold(Paint("Gold", Color::FromBytes(222, 176, 60))),
      solar(Paint("Solar panel", Color::FromBytes(30, 44, 90))),
      seat(Paint("Seat", Color::FromBytes(46, 70, 120))),
      tyre(Paint("Tyre", Color::FromBytes(20, 20, 20))),
      hub(Paint("Hub", Color::FromBytes(190, 192, 196))),
      board(Paint("Destination board", Color::FromBytes(16, 16, 18))),
      letters(Glowing("Destination", Color::FromBytes(255, 176, 40))),
      skin(Paint("Skin", Color::FromBytes(224, 182, 150))),
      coat(Paint("Driver's coat", Color::FromBytes(40, 60, 90))),
      rings{hub, Paint("Black ring", Color::FromBytes(30, 30, 34)), gold,
            Paint("Red ring", Color::FromBytes(190, 40, 36))} {}

// The height where the lower body ends and the windows begin, 38% of the way from the clearance to
// the top. With a clearance of 0.3 and a height of 3, say, that is 0.3 + 2.7 * 0.38 = 1.326.
float BeltLine(const VehicleData& v) {
    return kBusClearance + (v.size.y - kBusClearance) * 0.38f;
}

// The window band needs this to lie above BeltLine, which holds when the body is more than 0.5 /
// 0.62, about 0.81, taller than the clearance.
float WindowTop(const VehicleData& v) {
    return v.size.y - 0.5f;
}

// Shapes the caller's lowerBody into the middle of the lower body and builds the rest around it.
// lowerBody is placed in local coordinates, so it should be a direct child of root to line up. The
// size must be more than 0.48 both ways for the rounded corners. The returned parts refer to
// objects under root and are of use only while those exist.
BusParts BuildBusBody(Engine::World& world, SceneObject& root, const VehicleData& v,
                      const BusPaint& paint, const RoadLamps& lamps, SceneObject& lowerBody) {
    BusParts parts;
    const Vec3 s = v.size;
    const float belt = BeltLine(v);
    // The lower body: the caller's box is the middle; the ends and corners round it off.
    lowerBody.transform.SetLocalPosition({0, (kBusClearance + belt) / 2, 0});
    // Without a renderer the middle is only moved, and the other sections are still built.
    if (auto* renderer = lowerBody.GetComponent<Engine::MeshRenderer>()) {
        renderer->mesh = Mesh::Box({s.x, belt - kBusClearance, s.z - 2 * kCorner});
        renderer->SetSharedMaterial(paint.body);
    }
    // The same layout as RoundedSlab, written out because the middle box already exists and
    // because these pieces need their own names for the shadow pass.
    for (float z : {-1.0f, 1.0f}) {
        Shape(world, "Body end", &root,
              Mesh::Box({s.x - 2 * kCorner, belt - kBusClearance, kCorner}),
              {0, (kBusClearance + belt) / 2, z * (s.z - kCorner) / 2}, paint.body);
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            Shape(world, "Body corner", &root, Round(kCorner, belt - kBusClearance),
                  {x * (s.x / 2 - kCorner), (kBusClearance + belt) / 2, z * (s.z / 2 - kCorner)},
                  paint.body);
        }
    }
    WindowBand(world, root, v, paint, parts);
    Roof(world, root, v, paint);
    Interior(world, root, v, paint, lamps, parts);
    Doors(world, root, v, paint, parts);
    Mirrors(world, root, v, paint);
    Bumpers(world, root, v, paint);
    Lamps(world, root, v, lamps, parts);
    DestinationBoard(world, root, v, paint, parts);
    CustomParts(world, root, v, paint, lamps, parts);
    // Last, because it has to find the renderers of the sections above.
    ShadowsFromTheShellOnly(root);
    return parts;
}

// side is 1 for a wheel on the vehicle's right and -1 for one on the left; since local y points
// left, the outer face is at -0.185 or 0.185. Hub and spokes are children of the tyre and turn
// with it. The returned renderer is the hub's alone, so a new material on it leaves the spokes in
// trim.
Engine::MeshRenderer& DressWheel(Engine::World& world, SceneObject& tyre, float side,
                                 const BusPaint& paint) {
    // The tyre's local y is the axle, pointing to the vehicle's left; its outer face is half its
    // width out.
    const float face = -side * 0.185f;
    SceneObject& hub = Shape(world, "Hub", &tyre, Round(0.3f, 0.03f), {0, face, 0}, paint.hub);
    // Spokes, so that the turning shows.
    for (float yaw : {0.0f, 60.0f, 120.0f}) {
        // Three bars through the centre, 60 degrees apart, read as six spokes. The factor 1.04
        // moves them out to about 0.192, so they stand about 0.01 proud of the hub's face at 0.2.
        Shape(world, "Spoke", &tyre, Mesh::Box({0.5f, 0.035f, 0.06f}), {0, face * 1.04f, 0},
              paint.trim, yaw);
    }
    return *hub.GetComponent<Engine::MeshRenderer>();
}

void WheelArch(Engine::World& world, SceneObject& root, const VehicleData& v, Vec3 wheel,
               const BusPaint& paint) {
    // Only the sign of wheel.x matters: the arch goes on the body's side, not at the wheel's own
    // x. Zero counts as the right side.
    const float side = wheel.x < 0 ? -1.0f : 1.0f;
    // A thin dark disc whose outer face is 0.025 beyond the side, ahead of the stripe and skirt at
    // 0.01, so it covers them round the wheel.
    SceneObject& arch = Shape(world, "Wheel arch", &root, Round(0.64f, 0.03f),
                              {side * (v.size.x / 2 + 0.01f), wheel.y, wheel.z}, paint.doorway);
    // The quarter turn about z points the disc's axis across the bus, so its flat face looks
    // outwards.
    arch.transform.SetLocalRotation(Quat::Euler(0, 0, 90));
}

}  // namespace Zelqor::Scenes
