#include "scenes/day/stop_builder.h"

#include <string>

#include "game/level.h"
#include "menus/rotator.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "routes/clear_of_vehicle.h"
#include "routes/passenger_walk.h"
#include "scenes/kit/build/mesh_batch.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/town/parking_layout.h"
#include "scenes/kit/town/town_palette.h"

using Zelqor::Menus::Rotator;

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr Engine::Color kBayYellow = Engine::Color::FromBytes(250, 204, 40);

// "BUS" in bars on the road, read by a driver coming up to the bay: left to right across it,
// the letters' tops away from the driver. Centred on the origin.
std::shared_ptr<const Engine::MeshGeometry> BusLetters() {
    MeshBatch batch;
    constexpr float kW = 0.9f, kH = 2.4f, kS = 0.22f, kGap = 0.35f;
    const float mid = kH / 2;
    float left = -(3 * kW + 2 * kGap) / 2;
    auto bar = [&](float u0, float v0, float u1, float v1) {
        batch.Flat({left + (u0 + u1) / 2, (v0 + v1) / 2 - kH / 2}, {u1 - u0, v1 - v0}, 0, 0,
                   kBayYellow);
    };
    // B
    bar(0, 0, kS, kH);
    bar(kS, kH - kS, kW - kS, kH);
    bar(kS, mid - kS / 2, kW - kS, mid + kS / 2);
    bar(kS, 0, kW - kS, kS);
    bar(kW - kS, mid + kS / 2, kW, kH - kS);
    bar(kW - kS, kS, kW, mid - kS / 2);
    left += kW + kGap;
    // U
    bar(0, kS, kS, kH);
    bar(kW - kS, kS, kW, kH);
    bar(0, 0, kW, kS);
    left += kW + kGap;
    // S
    bar(0, kH - kS, kW, kH);
    bar(0, mid + kS / 2, kS, kH - kS);
    bar(0, mid - kS / 2, kW, mid + kS / 2);
    bar(kW - kS, kS, kW, mid - kS / 2);
    bar(0, 0, kW, kS);
    return batch.Finish();
}

// In the shelter's frame (on the pavement, its back to the buildings): a bin past its front
// end, a bench past its back end.
std::shared_ptr<const Engine::MeshGeometry> StopFurniture() {
    MeshBatch batch;
    const Engine::Color bin = Engine::Color::FromBytes(46, 84, 60);
    const Engine::Color wood = Engine::Color::FromBytes(150, 104, 62);
    const Engine::Color metal = Engine::Color::FromBytes(62, 68, 74);
    batch.Box({0.3f, 0.42f, 3.3f}, {0.5f, 0.84f, 0.5f}, 0, bin);
    batch.Box({0.3f, 0.87f, 3.3f}, {0.58f, 0.06f, 0.58f}, 0, Shade(bin, 0.7f), true);
    for (float z : {-3.5f, -5.1f})
        batch.Box({0.55f, 0.22f, z}, {0.45f, 0.44f, 0.08f}, 0, metal);
    batch.Box({0.5f, 0.47f, -4.3f}, {0.5f, 0.07f, 1.9f}, 0, wood, true);
    batch.Box({0.74f, 0.78f, -4.3f}, {0.07f, 0.4f, 1.9f}, 0, wood, true);
    return batch.Finish();
}

}  // namespace

StopLooks::StopLooks()
    : park(Engine::Material::Create("Parking box", Engine::Color::White())),
      paint(Engine::Material::Create("Bay paint", kBayYellow)),
      shelter(Engine::Material::Create("Shelter", Engine::Color::FromBytes(50, 90, 150))),
      glass(Engine::Material::Create("Shelter glass", Engine::Color{0.7f, 0.85f, 0.95f, 0.4f})),
      icon(Glowing("Start icon", Engine::Color::FromBytes(60, 220, 120))),
      skin(Engine::Material::Create("Skin", Engine::Color::FromBytes(224, 182, 150))),
      letters(BusLetters()),
      furniture(StopFurniture()),
      coloured(Engine::Material::Create("Stop furniture")) {}

namespace {

const Engine::Color kCoats[] = {
    Engine::Color::FromBytes(200, 60, 60),  Engine::Color::FromBytes(60, 120, 200),
    Engine::Color::FromBytes(70, 160, 90),  Engine::Color::FromBytes(220, 170, 50),
    Engine::Color::FromBytes(140, 80, 170),
};

void Bay(Engine::World& world, SceneObject& stop, Zelqor::Routes::BusStop& busStop, Vec2 bay,
         const StopLooks& looks) {
    SceneObject& box = Shape(world, "Parking box", &stop, Mesh::Box({bay.x, 0.02f, bay.y}),
                             {0, 0.04f, 0}, looks.park);
    // Near the bay's entry, where the driver coming up to it reads it.
    Shape(world, "Bus letters", &stop, Mesh::Custom(looks.letters), {0, 0.062f, -bay.y / 2 + 2.4f},
          looks.coloured)
        .GetComponent<Engine::MeshRenderer>()
        ->castShadows = false;
    busStop.parkRenderer = box.GetComponent<Engine::MeshRenderer>();
    // A yellow frame round the box, a few centimetres over it and the road so that the depth
    // buffer never lets the ground show through it from afar.
    const float line = 0.3f;
    const float lineHeight = 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        Shape(world, "Bay line", &stop, Mesh::Box({line, 0.02f, bay.y + line}),
              {side * (bay.x + line) / 2, lineHeight, 0}, looks.paint);
        Shape(world, "Bay line", &stop, Mesh::Box({bay.x + line * 2, 0.02f, line}),
              {0, lineHeight, side * (bay.y + line) / 2}, looks.paint);
    }
}

void Shelter(Engine::World& world, SceneObject& stop, float kerb, const StopLooks& looks) {
    // On the pavement to the right of the bay: the kerb is `kerb` metres right of its centre.
    const float x = kerb + 2.6f;
    SceneObject& shelter = world.CreateObject("Shelter", &stop);
    shelter.transform.SetLocalPosition({x, 0.15f, -3});
    Shape(world, "Roof", &shelter, Mesh::Box({2.0f, 0.12f, 5.0f}), {0, 2.6f, 0}, looks.shelter);
    Shape(world, "Bench and bin", &shelter, Mesh::Custom(looks.furniture), {}, looks.coloured);
    Shape(world, "Back", &shelter, Mesh::Box({0.06f, 2.2f, 4.8f}), {0.95f, 1.3f, 0}, looks.glass);
    for (float z : {-2.3f, 2.3f})
        Shape(world, "Post", &shelter, Mesh::Box({0.12f, 2.6f, 0.12f}), {0.9f, 1.3f, z},
              looks.shelter);
    Shape(world, "Bench", &shelter, Mesh::Box({0.5f, 0.1f, 3.2f}), {0.55f, 0.5f, 0}, looks.shelter);
    SceneObject& sign = Shape(world, "Sign", &stop, Mesh::Box({0.1f, 3.2f, 0.1f}),
                              {kerb + 0.6f, 1.75f, 5}, looks.shelter);
    Shape(world, "Plate", &sign, Mesh::Cylinder(0.4f, 0.06f), {0, 1.5f, 0}, looks.paint)
        .transform.SetLocalRotation(Engine::Quat::Euler(90, 0, 0));
}

SceneObject& Passengers(Engine::World& world, SceneObject& stop, float kerb,
                        const StopLooks& looks) {
    SceneObject& group = world.CreateObject("Passengers", &stop);
    for (int i = 0; i < 5; ++i) {
        SceneObject& figure = world.CreateObject("Passenger", &group);
        figure.transform.SetLocalPosition({kerb + 1.2f + 0.5f * static_cast<float>(i % 2), 0.15f,
                                           -5.0f + 1.1f * static_cast<float>(i)});
        figure.AddComponent<Engine::Animation>().clips = {{"idle", 2.2f, true},
                                                          {"celebration2", 0.6f, true},
                                                          {"celebration3", 1.4f, true},
                                                          {"walk", 0.55f, true}};
        auto coat = Engine::Material::Create("Coat", kCoats[i % 5]);
        Shape(world, "Body", &figure, Mesh::Cylinder(0.24f, 1.1f), {0, 0.75f, 0}, coat);
        Shape(world, "Head", &figure, Mesh::Sphere(0.17f), {0, 1.5f, 0}, looks.skin);
    }
    return group;
}

SceneObject& StartIcon(Engine::World& world, SceneObject& stop, const StopLooks& looks) {
    SceneObject& icon = world.CreateObject("Start icon", &stop);
    icon.transform.SetLocalPosition({0, 4.5f, 0});
    // A round sign on a post that reads from the street, turning so that it shows its face from
    // every side, and a flat disc at its height that reads on the map: seen from the street it
    // is nearly edge-on, so it does not hang over the road as a great oval.
    Shape(world, "Sign", &icon, Mesh::Cylinder(0.9f, 0.12f), {0, 0, 0}, looks.icon)
        .transform.SetLocalRotation(Engine::Quat::Euler(90, 0, 0));
    Shape(world, "Post", &icon, Mesh::Cylinder(0.1f, 3.6f), {0, -2.7f, 0}, looks.icon);
    Shape(world, "Map disc", &icon, Mesh::Cylinder(2.5f, 0.08f), {0, 0.2f, 0}, looks.icon);
    // Over the bay's middle: it steps aside while the bus is in the bay.
    icon.AddComponent<Zelqor::Routes::ClearOfVehicle>();
    auto& spin = icon.AddComponent<Rotator>();
    spin.dir = {0, 1, 0};
    spin.speed = 90;
    icon.SetActive(false);
    return icon;
}

}  // namespace

Zelqor::Routes::BusStop& BuildStop(Engine::World& world, const StopPlace& place, int side,
                                   const RoadNetwork& roads, Vec3 vehicleSize,
                                   const StopLooks& looks, SceneObject* parent) {
    const StopData& data = place.stops[side == 0 ? 0 : 1];
    const Pose pose = roads.BayPose(data.spot);
    SceneObject& stop = Placed(world, "Stop " + data.id, parent, pose.position, pose.yaw);
    auto& busStop = stop.AddComponent<Zelqor::Routes::BusStop>();
    busStop.placeName = place.name;
    busStop.idleAnimation = {"idle", 2.2f, true};
    busStop.otherAnimations = {{"celebration2", 0.6f, true}, {"celebration3", 1.4f, true}};
    const float kerb = roads.HalfWidth() - roads.BayOffset();
    Bay(world, stop, busStop, BaySize(vehicleSize), looks);
    Shelter(world, stop, kerb, looks);
    busStop.passengers = &Passengers(world, stop, kerb, looks);
    busStop.passengers->AddComponent<Zelqor::Routes::PassengerWalk>().stop = busStop;
    busStop.startIcon = &StartIcon(world, stop, looks);
    for (const ParkingVolume& volume : ParkingVolumes(vehicleSize)) {
        SceneObject& object = world.CreateObject("Parking volume", &stop);
        object.transform.SetLocalPosition(volume.center);
        auto& trigger = object.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = volume.size;
        auto& item = object.AddComponent<Zelqor::Routes::BusStopTriggerItem>();
        item.triggerType =
            static_cast<Zelqor::Routes::BusStopTriggerItem::BusStopTriggerType>(volume.triggerType);
        item.busStop = busStop;
        busStop.items.emplace_back(item);
    }
    return busStop;
}

}  // namespace Zelqor::Scenes
