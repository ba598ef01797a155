#include "scenes/kit/vehicles/vehicle_templates.h"

#include "hud/activator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "scenes/kit/build/shapes.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

constexpr float kWheelRadius = 0.5f;
constexpr float kClearance = kWheelRadius * 0.8f;  // as the vehicle package builds the body

struct Paint {
    std::shared_ptr<Engine::Material> body, stripe, glass, tail, head, seat, trim;
    explicit Paint(const VehicleColors& c) {
        body = Engine::Material::Create("Paint", c.body);
        stripe = Engine::Material::Create("Stripe", c.stripe);
        Engine::Color see = c.windows;
        see.a = 0.45f;  // the cockpit view looks out through them
        glass = Engine::Material::Create("Glass", see);
        tail = Glowing("Tail light", Engine::Color::FromBytes(230, 40, 30));
        head = Glowing("Head light", Engine::Color::FromBytes(255, 250, 220));
        seat = Engine::Material::Create("Seat", Engine::Color::FromBytes(40, 44, 52));
        trim = Engine::Material::Create("Trim", Engine::Color::FromBytes(28, 28, 30));
    }
};

// Windows, stripe, lamps and the number board over a body of the vehicle's size whose floor
// is kClearance above the ground.
void Dress(Engine::World& world, SceneObject& root, const VehicleData& v, const Paint& p) {
    const Vec3 s = v.size;
    const float half = s.z / 2;
    const float windowY = s.y * 0.72f;
    Shape(world, "Windows", &root, Mesh::Box({s.x + 0.04f, s.y * 0.28f, s.z * 0.86f}),
          {0, windowY, -s.z * 0.04f}, p.glass);
    Shape(world, "Windscreen", &root, Mesh::Box({s.x - 0.2f, s.y * 0.4f, 0.08f}),
          {0, s.y * 0.66f, half + 0.01f}, p.glass);
    Shape(world, "Rear window", &root, Mesh::Box({s.x - 0.4f, s.y * 0.22f, 0.08f}),
          {0, windowY, -half - 0.01f}, p.glass);
    Shape(world, "Stripe", &root, Mesh::Box({s.x + 0.05f, 0.22f, s.z + 0.02f}), {0, s.y * 0.42f, 0},
          p.stripe);
    Shape(world, "Bumper", &root, Mesh::Box({s.x + 0.04f, 0.3f, s.z + 0.12f}),
          {0, kClearance + 0.2f, 0}, p.trim);
    for (float x : {-1.0f, 1.0f}) {
        Shape(world, "Tail light", &root, Mesh::Box({0.35f, 0.25f, 0.06f}),
              {x * (s.x / 2 - 0.35f), kClearance + 0.65f, -half - 0.03f}, p.tail);
        Shape(world, "Head light", &root, Mesh::Box({0.4f, 0.22f, 0.06f}),
              {x * (s.x / 2 - 0.35f), kClearance + 0.65f, half + 0.03f}, p.head);
    }
}

// The driver's eye: at the front left of the body, well up, far enough behind the windscreen
// that the dashboard and the top of the wheel show at the bottom of the picture.
Vec3 DriverEye(const VehicleData& v) {
    return {-v.size.x / 2 + 0.85f, v.size.y * 0.72f, v.size.z / 2 - 1.1f};
}

// The driver's place as the cockpit view sees it: the dashboard across the front, the wheel
// before the seat, the windscreen's pillars and the roof's header over it.
SceneObject& Cab(Engine::World& world, SceneObject& root, const VehicleData& v, const Paint& p) {
    const Vec3 s = v.size;
    const Vec3 eye = DriverEye(v);
    const float front = s.z / 2;
    const float dashTop = eye.y - 0.32f;
    SceneObject& cab = world.CreateObject("Cab", &root);
    Shape(world, "Dashboard", &cab, Mesh::Box({s.x - 0.1f, 0.5f, 0.6f}),
          {0, dashTop - 0.25f, front - 0.35f}, p.seat);
    SceneObject& wheel = Shape(world, "Steering wheel", &cab, Mesh::Cylinder(0.26f, 0.05f),
                               {eye.x, eye.y - 0.3f, eye.z + 0.45f}, p.stripe);
    wheel.transform.SetLocalRotation(Engine::Quat::Euler(60, 0, 0));
    for (float side : {-1.0f, 1.0f}) {
        Shape(world, "Pillar", &cab, Mesh::Box({0.1f, s.y - dashTop, 0.12f}),
              {side * (s.x / 2 - 0.08f), (s.y + dashTop) / 2, front - 0.08f}, p.trim);
    }
    Shape(world, "Header", &cab, Mesh::Box({s.x - 0.1f, 0.35f, 0.7f}),
          {0, s.y - 0.2f, front - 0.4f}, p.trim);
    return cab;
}

}  // namespace

Engine::Vehicle::CameraPlacement DriverSeatView(const VehicleData& vehicle) {
    const Vec3 eye = DriverEye(vehicle);
    return {eye, eye + Vec3{0, -0.4f, 25}, 70, 0};
}

Engine::Vehicle::VehicleHandling HandlingOf(const VehicleData& vehicle) {
    Engine::Vehicle::VehicleHandling h;
    h.size = vehicle.size;
    h.mass = vehicle.mass;
    h.engineForce = vehicle.engineForce;
    h.brakeForce = vehicle.brakeForce;
    h.handbrakeForce = vehicle.brakeForce * 0.66f;
    h.maxSteerAngle = vehicle.maxSteerAngle;
    h.topSpeed = vehicle.topSpeed;
    h.wheelRadius = kWheelRadius;
    h.fuelCapacity = vehicle.fuelCapacity;
    return h;
}

SceneObject& BuildDrivingTemplate(Engine::World& world, const VehicleData& vehicle) {
    SceneObject& root = world.CreateTemplate(vehicle.name);
    world.Build([&] {
        Engine::Vehicle::BuildVehicle(root, HandlingOf(vehicle));
        const Paint paint(vehicle.colors);
        if (SceneObject* body = root.FindChild("Body"))
            body->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(paint.body);
        Dress(world, root, vehicle, paint);
        SceneObject& cab = Cab(world, root, vehicle, paint);
        // The cab only from the driver's seat, which looks out with the glass taken away (from
        // inside it would grey the whole picture); every other view shows the closed body.
        std::vector<Engine::Ref<SceneObject>> glass;
        for (const char* name : {"Windows", "Windscreen", "Rear window"})
            glass.emplace_back(root.FindChild(name));
        auto& activator = root.AddComponent<Zelqor::Hud::Activator>();
        using Mode = Engine::Vehicle::VehicleCameraMode;
        for (Mode mode :
             {Mode::TPS, Mode::FPS, Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC, Mode::TOP}) {
            const bool seat = mode == Mode::FPS;
            activator.activators.push_back({mode, {{seat, {&cab}}, {!seat, glass}}});
        }
        cab.SetActive(false);
    });
    return root;
}

SceneObject& BuildDisplayModel(Engine::World& world, const VehicleData& vehicle) {
    SceneObject& root = world.CreateTemplate(vehicle.name);
    world.Build([&] {
        const Paint paint(vehicle.colors);
        const Vec3 s = vehicle.size;
        Shape(world, "Body", &root, Mesh::Box({s.x, s.y - kClearance, s.z}),
              {0, kClearance + (s.y - kClearance) / 2, 0}, paint.body);
        Dress(world, root, vehicle, paint);
        const auto tyre = Engine::Material::Create("Tyre", Engine::Color::FromBytes(20, 20, 20));
        for (float z : {s.z * 0.27f, -s.z * 0.25f}) {
            for (float x : {-1.0f, 1.0f}) {
                SceneObject& wheel =
                    Shape(world, "Wheel", &root, Mesh::Cylinder(kWheelRadius, 0.35f),
                          {x * (s.x / 2 - 0.175f), kWheelRadius, z}, tyre);
                wheel.transform.SetLocalRotation(Engine::Quat::Euler(0, 0, 90));
            }
        }
    });
    return root;
}

}  // namespace Zelqor::Scenes
