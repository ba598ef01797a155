/*
 * Builds each bus as a template in one of two forms, both dressed by BuildBusBody and both given a
 * VehicleLook. BusPaint comes before the body because the shapes take their materials from it; the
 * BusParts that BuildBusBody returns then carry the made objects to the helpers, which hand them
 * to components on the root. The driving form starts from the vehicle package's controller and
 * adds a cab, doors and lamps, while the display form makes its own body box and wheels. DriverEye
 * places both the cab and the cockpit camera, so moving it moves them together.
 */
#include "scenes/kit/vehicles/vehicle_templates.h"

#include "economy/vehicle_look.h"
#include "game/bus_doors.h"
#include "game/bus_lamps.h"
#include "game/destination_sign.h"
#include "hud/activator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/vehicles/bus_body.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

// The driver's eye: at the front left of the body, well up, far enough behind the windscreen
// that the dashboard and the top of the wheel show at the bottom of the picture.
Vec3 DriverEye(const VehicleData& v) {
    // Taken from the body's edges, so it fits any size: a body of 2.5 x 3 x 10 gives (-0.4, 2.16,
    // 3.9), which is 1.1 behind the front face.
    return {-v.size.x / 2 + 0.85f, v.size.y * 0.72f, v.size.z / 2 - 1.1f};
}

// The driver's place as the cockpit view sees it: the dashboard across the front, the wheel
// before the seat, the windscreen's pillars and the roof's header over it.
SceneObject& Cab(Engine::World& world, SceneObject& root, const VehicleData& v, const BusPaint& p) {
    const Vec3 s = v.size;
    const Vec3 eye = DriverEye(v);
    const float front = s.z / 2;
    // The dashboard, the pillars and, by a hair, the steering wheel hang on this height. The
    // dashboard is 0.5 high and centred 0.25 lower, so its top face lies exactly here, 0.32 under
    // the eye.
    const float dashTop = eye.y - 0.32f;
    SceneObject& cab = world.CreateObject("Cab", &root);
    Shape(world, "Dashboard", &cab, Mesh::Box({s.x - 0.1f, 0.5f, 0.6f}),
          {0, dashTop - 0.25f, front - 0.35f}, p.trim);
    // Its centre falls on the dashboard's rear face: the eye is 1.1 behind the front and the wheel
    // 0.45 before the eye, so 0.65 behind the front, where the dashboard (centre 0.35, half depth
    // 0.3) ends.
    SceneObject& wheel = Shape(world, "Steering wheel", &cab, Mesh::Cylinder(0.26f, 0.05f),
                               {eye.x, eye.y - 0.3f, eye.z + 0.45f}, p.second);
    // The cylinder stands on y; without this tilt the wheel would lie flat like a table top.
    wheel.transform.SetLocalRotation(Engine::Quat::Euler(60, 0, 0));
    for (float side : {-1.0f, 1.0f}) {
        // Fills the height from the dashboard's top to the roof: with a body 3 high and dashTop at
        // 1.84 it is 1.16 long and centred at 2.42.
        Shape(world, "Pillar", &cab, Mesh::Box({0.1f, s.y - dashTop, 0.12f}),
              {side * (s.x / 2 - 0.08f), (s.y + dashTop) / 2, front - 0.08f}, p.trim);
    }
    Shape(world, "Header", &cab, Mesh::Box({s.x - 0.1f, 0.35f, 0.7f}),
          {0, s.y - 0.2f, front - 0.4f}, p.trim);
    return cab;
}

// Both forms of the bus get the sign. Board and area come from the same BusParts and have to stay
// a pair, since the area belongs to that board.
void AddDestinationSign(SceneObject& root, const BusParts& parts, const BusPaint& paint) {
    auto& sign = root.AddComponent<Zelqor::Game::DestinationSign>();
    sign.board = parts.signBoard;
    sign.area = parts.signArea;
    sign.lit = paint.letters;
}

// The cab only from the driver's seat, which looks out with the glass taken away (from inside
// it would grey the whole picture); every other view shows the closed body.
void ShowCabFromTheSeat(SceneObject& root, SceneObject& cab, const BusParts& parts) {
    std::vector<Engine::Ref<SceneObject>> glass(parts.glass.begin(), parts.glass.end());
    auto& activator = root.AddComponent<Zelqor::Hud::Activator>();
    using Mode = Engine::Vehicle::VehicleCameraMode;
    // Every mode in the list names both groups, so leaving the seat hides the cab and also brings
    // the glass back: FPS gives cab on and glass off, TPS the reverse. A new camera mode needs its
    // entry here too.
    for (Mode mode : {Mode::TPS, Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP}) {
        const bool seat = mode == Mode::FPS;
        activator.activators.push_back({mode, {{seat, {&cab}}, {!seat, glass}}});
    }
    // Starts in the state that the outside views want, until a camera mode is applied.
    cab.SetActive(false);
}

// The customisation's look; the caller tells it which vehicle it is and the palette.
Zelqor::Economy::VehicleLook& AddLook(SceneObject& root, const BusParts& parts,
                                      const BusPaint& paint) {
    // Returned to the builders because the hubs are still missing: they are appended as each wheel
    // is dressed, after the body.
    auto& look = root.AddComponent<Zelqor::Economy::VehicleLook>();
    look.body = paint.body;
    look.second = paint.second;
    // The kind is the index on both sides, so look.parts needs a place for each kind in
    // BusParts::custom. The rings are not among them; they are materials and go over separately.
    for (size_t kind = 0; kind < parts.custom.size(); ++kind)
        look.parts[kind].assign(parts.custom[kind].begin(), parts.custom[kind].end());
    look.rings = paint.rings;
    return look;
}

void AddDoorsAndLamps(SceneObject& root, const BusParts& parts) {
    // One source serves both doors and lamps.
    auto& sound = root.AddComponent<Engine::AudioSource>();
    auto& doors = root.AddComponent<Zelqor::Game::BusDoors>();
    doors.leaves = parts.doorLeaves;
    doors.frontDoorway = parts.frontDoorway;
    doors.exitDoorway = parts.exitDoorway;
    doors.audioSource = sound;
    auto& lamps = root.AddComponent<Zelqor::Game::BusLamps>();
    lamps.head = parts.head;
    lamps.tail = parts.tail;
    lamps.brake = parts.brake;
    lamps.reverse = parts.reverse;
    lamps.left = parts.left;
    lamps.right = parts.right;
    lamps.interior = parts.interior;
    // The lamps refer to the doors, so the doors component has to exist first.
    lamps.doors = doors;
    lamps.audioSource = sound;
}

}  // namespace

// The order carries meaning: with 3 vehicles, places 0 to 2 are their body colours, 3 to 5 their
// stripes and 6 to 11 the extras. Equal colours are kept, since dropping one would shift the
// places after it.
std::vector<Engine::Color> LiveryPalette(const std::vector<VehicleData>& vehicles) {
    std::vector<Engine::Color> palette;
    for (const VehicleData& v : vehicles)
        palette.push_back(v.colors.body);
    for (const VehicleData& v : vehicles)
        palette.push_back(v.colors.stripe);
    for (Engine::Color more :
         {Engine::Color::FromBytes(232, 232, 228), Engine::Color::FromBytes(43, 45, 51),
          Engine::Color::FromBytes(31, 111, 196), Engine::Color::FromBytes(46, 158, 88),
          Engine::Color::FromBytes(226, 112, 30), Engine::Color::FromBytes(122, 63, 160)})
        palette.push_back(more);
    return palette;
}

// Count and palette come from the same list, so they agree with each other and with index. A model
// without a VehicleLook is left as it is.
void TellLook(SceneObject& model, int index, const std::vector<VehicleData>& vehicles) {
    if (auto* look = model.GetComponent<Zelqor::Economy::VehicleLook>()) {
        look->vehicle = index;
        look->vehicles = static_cast<int>(vehicles.size());
        look->palette = LiveryPalette(vehicles);
    }
}

Engine::Vehicle::CameraPlacement DriverSeatView(const VehicleData& vehicle) {
    const Vec3 eye = DriverEye(vehicle);
    // The target is 25 ahead and 0.4 lower, which tips the view down by about one degree.
    return {eye, eye + Vec3{0, -0.4f, 25}, 70, 0};
}

Engine::Vehicle::VehicleHandling HandlingOf(const VehicleData& vehicle) {
    Engine::Vehicle::VehicleHandling h;
    h.size = vehicle.size;
    h.mass = vehicle.mass;
    h.engineForce = vehicle.engineForce;
    h.brakeForce = vehicle.brakeForce;
    // About two thirds of the foot brake: 3000 gives 1980.
    h.handbrakeForce = vehicle.brakeForce * 0.66f;
    h.maxSteerAngle = vehicle.maxSteerAngle;
    h.topSpeed = vehicle.topSpeed;
    // The same constant gives the body's ground clearance and the wheel arches' size reference, so
    // it is shared by all buses and not read from the data.
    h.wheelRadius = kBusWheelRadius;
    h.fuelCapacity = vehicle.fuelCapacity;
    return h;
}

SceneObject& BuildDrivingTemplate(Engine::World& world, const VehicleData& vehicle) {
    SceneObject& root = world.CreateTemplate(vehicle.name);
    world.Build([&] {
        // Has to run before the body is built: it makes the "Body" child that BuildBusBody fills
        // and the wheels that the loop below dresses.
        auto& controller = Engine::Vehicle::BuildVehicle(root, HandlingOf(vehicle));
        const BusPaint paint(vehicle.colors);
        const RoadLamps lamps;
        const BusParts parts =
            BuildBusBody(world, root, vehicle, paint, lamps, *root.FindChild("Body"));
        auto& look = AddLook(root, parts, paint);
        for (const auto& wheel : controller.wheels) {
            const float side = wheel.position.x < 0 ? -1.0f : 1.0f;
            // The arch needs just the wheel's place, so a wheel without a visual or a "Tyre" child
            // still gets one; it then adds no hub to the look.
            WheelArch(world, root, vehicle, wheel.position, paint);
            SceneObject* tyre = wheel.visual ? wheel.visual->FindChild("Tyre") : nullptr;
            if (!tyre)
                continue;
            // Outwards on either side: -0.07 on the left, 0.07 on the right.
            tyre->transform.SetLocalPosition({side * kTyreOut, 0, 0});
            look.hubs.emplace_back(&DressWheel(world, *tyre, side, paint));
        }
        ShowCabFromTheSeat(root, Cab(world, root, vehicle, paint), parts);
        AddDoorsAndLamps(root, parts);
        AddDestinationSign(root, parts, paint);
    });
    return root;
}

SceneObject& BuildDisplayModel(Engine::World& world, const VehicleData& vehicle) {
    SceneObject& root = world.CreateTemplate(vehicle.name);
    world.Build([&] {
        const BusPaint paint(vehicle.colors);
        const RoadLamps lamps;
        // A placeholder for the vehicle package's body box; BuildBusBody gives it the real mesh.
        SceneObject& body = Shape(world, "Body", &root, Mesh::Box(), {}, paint.body);
        const BusParts parts = BuildBusBody(world, root, vehicle, paint, lamps, body);
        auto& look = AddLook(root, parts, paint);
        const Vec3 s = vehicle.size;
        // Where the vehicle package puts the axles.
        for (float z : {s.z * 0.27f, -s.z * 0.25f}) {
            for (float side : {-1.0f, 1.0f}) {
                // The inset is half the tyre's width of 0.35, so the outer face would be flush
                // with the body's side before kTyreOut pushes it out. The radius as height sets
                // the tyre on the ground.
                const Vec3 centre{side * (s.x / 2 - 0.175f), kBusWheelRadius, z};
                WheelArch(world, root, vehicle, centre, paint);
                SceneObject& wheel = Placed(world, "Wheel", &root, centre, 0);
                SceneObject& tyre =
                    Shape(world, "Tyre", &wheel, Mesh::Cylinder(kBusWheelRadius, 0.35f),
                          {side * kTyreOut, 0, 0}, paint.tyre);
                // Lays the cylinder's axis from y onto x, as DressWheel expects.
                tyre.transform.SetLocalRotation(Engine::Quat::Euler(0, 0, 90));
                look.hubs.emplace_back(&DressWheel(world, tyre, side, paint));
            }
        }
        AddDestinationSign(root, parts, paint);
    });
    return root;
}

}  // namespace Zelqor::Scenes
