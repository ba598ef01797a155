/*
 * Turns handling data into a complete vehicle: rigid body, hull collider, controller, visible
 * shell, end markers and four wheels. Positions are derived from the size and wheel radius in the
 * root's frame, where y = 0 is the ground. CreateVehicle makes the root and hands it to
 * BuildVehicle; the controller is added before the wheels because each wheel is pushed into its
 * list as it is made.
 */
#include "platform/vehicle/vehicle_builder.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace Engine::Vehicle {
namespace {

// Proportions of a city bus: the axles sit this share of the length in from the ends.
constexpr float kFrontOverhang = 0.23f;
constexpr float kRearOverhang = 0.25f;
// The body starts above the ground by this share of the wheel radius.
constexpr float kGroundClearance = 0.8f;
// The centre of mass, as a share of the height; a low floor and the engine down below.
constexpr float kCenterOfMassHeight = 0.3f;
constexpr float kTyreWidth = 0.35f;
constexpr float kEndMarkerDepth = 0.5f;

void AddMesh(SceneObject& object, Mesh mesh, std::shared_ptr<Material> material) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::move(material));
}

// The tag doubles as the object's name. The box is a trigger, so it can be detected without adding
// anything solid to the hull.
void AddEndMarker(World& world, SceneObject& root, const std::string& tag, Vec3 position,
                  float width) {
    SceneObject& marker = world.CreateObject(tag, &root);
    marker.SetTag(tag);
    marker.transform.SetLocalPosition(position);
    auto& box = marker.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {width * 0.6f, 0.5f, kEndMarkerDepth};
}

}  // namespace

VehicleController& BuildVehicle(SceneObject& root, const VehicleHandling& handling) {
    World& world = root.GetWorld();
    VehicleController* controller = nullptr;
    // The lambda fills controller by reference and the pointer is dereferenced after Build
    // returns, so Build must have run the lambda by then.
    world.Build([&] {
        const Vec3 size = handling.size;
        const float clearance = handling.wheelRadius * kGroundClearance;
        root.SetTag("Player");

        auto& body = root.AddComponent<Rigidbody>();
        body.mass = handling.mass;
        body.centerOfMass = {0, size.y * kCenterOfMassHeight, 0};
        // The underside is raised while the top stays at size.y: a height of 3 and a wheel radius
        // of 0.5 give a clearance of 0.4, a hull 2.6 high and its centre at y 1.7.
        auto& hull = root.AddComponent<BoxCollider>();
        hull.size = {size.x, size.y - clearance, size.z};
        hull.center = {0, clearance + hull.size.y * 0.5f, 0};

        controller = &root.AddComponent<VehicleController>();
        controller->handling = handling;
        controller->fuelCapacity = handling.fuelCapacity;
        controller->fuelLevel = handling.fuelCapacity;

        SceneObject& shell = world.CreateObject("Body", &root);
        shell.transform.SetLocalPosition(hull.center);
        AddMesh(shell, Mesh::Box(hull.size), Material::Create("Bus paint", {0.95f, 0.75f, 0.1f}));

        // Sets each marker's outer face flush with the end of the body: for a length of 12 the
        // centre is at 5.75, and half the marker's depth reaches 6.
        const float endZ = size.z * 0.5f - kEndMarkerDepth * 0.5f;
        AddEndMarker(world, root, "Back", {0, hull.center.y, -endZ}, size.x);
        AddEndMarker(world, root, "Front", {0, hull.center.y, endZ}, size.x);

        auto tyre = Material::Create("Tyre", {0.08f, 0.08f, 0.08f});
        // The tyre's outer side is flush with the hull's in the same way: a width of 2.5 gives
        // 1.075, and half a tyre more makes 1.25.
        const float x = size.x * 0.5f - kTyreWidth * 0.5f;
        // A length of 12 puts the front axle at 3.24 and the rear one at -3.
        const float frontZ = size.z * (0.5f - kFrontOverhang);
        const float rearZ = -size.z * (0.5f - kRearOverhang);
        struct Corner {
            const char* name;
            float x, z;
            bool front;
        };
        for (const Corner& corner :
             {Corner{"Wheel FL", -x, frontZ, true}, Corner{"Wheel FR", x, frontZ, true},
              Corner{"Wheel RL", -x, rearZ, false}, Corner{"Wheel RR", x, rearZ, false}}) {
            VehicleWheel wheel;
            // One radius up, so the tyre just touches the ground plane.
            wheel.position = {corner.x, handling.wheelRadius, corner.z};
            wheel.steered = corner.front;
            // The front pair steers; the rear pair takes both the drive and the handbrake.
            wheel.driven = !corner.front;
            wheel.handbrake = !corner.front;
            SceneObject& visual = world.CreateObject(corner.name, &root);
            visual.transform.SetLocalPosition(wheel.position);
            // The cylinder stands on y; the tyre rolls about x.
            SceneObject& rim = world.CreateObject("Tyre", &visual);
            // The quarter turn is on this child, so the wheel object above it keeps an unrotated
            // frame with the axle along its x.
            rim.transform.SetLocalRotation(Quat::Euler(0, 0, 90));
            AddMesh(rim, Mesh::Cylinder(handling.wheelRadius, kTyreWidth), tyre);
            wheel.visual = &visual;
            controller->wheels.push_back(wheel);
        }
    });
    return *controller;
}

SceneObject& CreateVehicle(World& world, const VehicleHandling& handling, std::string name,
                           SceneObject* parent) {
    SceneObject* root = nullptr;
    world.Build([&] {
        root = &world.CreateObject(std::move(name), parent);
        BuildVehicle(*root, handling);
    });
    return *root;
}

}  // namespace Engine::Vehicle
