#include "scenes/day/traffic_builder.h"

#include <cmath>
#include <memory>
#include <string>

#include "hud/guidance_palette.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/day/street_map_builder.h"
#include "scenes/kit/build/shapes.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Material;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec3;
using Traffic::CarKind;

namespace {

// A car's looks: the size of its body, where its cabin sits and how tall it is, its paint.
struct CarModel {
    const char* name;
    Vec3 size;          // width, height to the roof, length
    float cabinLength;  // share of the length
    float cabinShift;   // m towards the back
    float bodyHeight;   // of the lower body, m
    Color paint;
    float wantedSpeed;  // m/s
};

// Three kinds: a small hatchback, a saloon and a delivery van, the first two in two paints.
const CarModel kModels[] = {
    {"Hatchback", {1.7f, 1.45f, 3.8f}, 0.55f, 0.25f, 0.75f, Color::FromBytes(200, 52, 44), 11.5f},
    {"Hatchback", {1.7f, 1.45f, 3.8f}, 0.55f, 0.25f, 0.75f, Color::FromBytes(236, 196, 60), 11.5f},
    {"Saloon", {1.8f, 1.4f, 4.7f}, 0.45f, 0.3f, 0.72f, Color::FromBytes(48, 84, 160), 12.5f},
    {"Saloon", {1.8f, 1.4f, 4.7f}, 0.45f, 0.3f, 0.72f, Color::FromBytes(220, 222, 226), 12.5f},
    {"Van", {2.0f, 2.3f, 5.4f}, 0.8f, 0.5f, 1.0f, Color::FromBytes(236, 236, 232), 10.5f},
};

constexpr float kWheelRadius = 0.32f;

struct CarMaterials {
    std::shared_ptr<Material> glass = Material::Create("Car glass", Color::FromBytes(40, 52, 66));
    std::shared_ptr<Material> tyre = Material::Create("Tyre", Color::FromBytes(28, 28, 30));
    std::shared_ptr<Material> headlamp = Glowing("Head lamp", Color::FromBytes(250, 246, 220));
    std::shared_ptr<Material> tailLamp =
        Material::Create("Tail lamp", Color::FromBytes(120, 24, 24));
    std::shared_ptr<Material> brakeLamp = Glowing("Brake lamp", Color::FromBytes(255, 40, 32));
    std::shared_ptr<Material> indicator = Glowing("Indicator", Color::FromBytes(255, 160, 20));
};

// A pair of lamps at the car's front and back corner on one side (x: -1 left, 1 right).
SceneObject& Indicators(Engine::World& world, SceneObject& car, const CarModel& m, float side,
                        const CarMaterials& looks, const std::string& name) {
    SceneObject& lamps = world.CreateObject(name, &car);
    const Mesh lamp = Mesh::Box({0.22f, 0.12f, 0.08f});
    const float x = side * (m.size.x / 2 - 0.12f);
    Shape(world, "Front", &lamps, lamp, {x, m.bodyHeight * 0.8f, m.size.z / 2 + 0.02f},
          looks.indicator);
    Shape(world, "Back", &lamps, lamp, {x, m.bodyHeight * 0.8f, -m.size.z / 2 - 0.02f},
          looks.indicator);
    lamps.SetActive(false);
    return lamps;
}

SceneObject& CarTemplate(Engine::World& world, const CarModel& m, const CarMaterials& looks,
                         SceneObject& parent) {
    SceneObject& car = world.CreateObject(m.name, &parent);
    const auto paint = Material::Create(std::string(m.name) + " paint", m.paint);
    const float lift = kWheelRadius * 0.9f;
    Shape(world, "Body", &car, Mesh::Box({m.size.x, m.bodyHeight, m.size.z}),
          {0, lift + m.bodyHeight / 2, 0}, paint);
    const float cabinHeight = m.size.y - lift - m.bodyHeight;
    Shape(world, "Cabin", &car,
          Mesh::Box({m.size.x * 0.92f, cabinHeight, m.size.z * m.cabinLength}),
          {0, lift + m.bodyHeight + cabinHeight / 2, -m.cabinShift}, looks.glass);
    Shape(world, "Roof", &car,
          Mesh::Box({m.size.x * 0.94f, 0.08f, m.size.z * m.cabinLength * 0.96f}),
          {0, m.size.y, -m.cabinShift}, paint);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            SceneObject& wheel = Shape(
                world, "Wheel", &car, Mesh::Cylinder(kWheelRadius, 0.22f),
                {x * (m.size.x / 2 - 0.08f), kWheelRadius, z * (m.size.z / 2 - 0.75f)}, looks.tyre);
            wheel.transform.SetLocalRotation(Engine::Quat::Euler(0, 0, 90));
        }
        Shape(world, "Head lamp", &car, Mesh::Box({0.3f, 0.14f, 0.06f}),
              {x * (m.size.x / 2 - 0.35f), lift + m.bodyHeight * 0.7f, m.size.z / 2 + 0.02f},
              looks.headlamp);
        Shape(world, "Tail lamp", &car, Mesh::Box({0.3f, 0.14f, 0.06f}),
              {x * (m.size.x / 2 - 0.35f), lift + m.bodyHeight * 0.7f, -m.size.z / 2 - 0.02f},
              looks.tailLamp);
    }
    SceneObject& brake = world.CreateObject("Brake lights", &car);
    for (float x : {-1.0f, 1.0f})
        Shape(world, "Brake lamp", &brake, Mesh::Box({0.32f, 0.16f, 0.06f}),
              {x * (m.size.x / 2 - 0.35f), lift + m.bodyHeight * 0.7f, -m.size.z / 2 - 0.04f},
              looks.brakeLamp);
    brake.SetActive(false);
    auto& lamps = car.AddComponent<Traffic::CarLamps>();
    lamps.brakeLights = &brake;
    lamps.leftIndicators = &Indicators(world, car, m, -1, looks, "Left indicators");
    lamps.rightIndicators = &Indicators(world, car, m, 1, looks, "Right indicators");
    // Solid for the bus, moved by the traffic and by nothing else.
    auto& body = car.AddComponent<Engine::Rigidbody>();
    body.SetKinematic(true);
    auto& shape = car.AddComponent<Engine::BoxCollider>();
    shape.size = {m.size.x, m.size.y - lift, m.size.z};
    shape.center = {0, lift + (m.size.y - lift) / 2, 0};
    car.SetActive(false);
    return car;
}

// A person on the pavement: trousers, a shirt of its own colour, a head. Only drawn: the bus's
// body never meets the pavements, which the kerbs hold it off.
SceneObject& PersonTemplate(Engine::World& world, Color shirt, Color trousers,
                            SceneObject& parent) {
    SceneObject& person = world.CreateObject("Person", &parent);
    Shape(world, "Legs", &person, Mesh::Box({0.34f, 0.84f, 0.22f}), {0, 0.42f, 0},
          Material::Create("Trousers", trousers));
    Shape(world, "Body", &person, Mesh::Box({0.46f, 0.62f, 0.26f}), {0, 1.15f, 0},
          Material::Create("Shirt", shirt));
    Shape(world, "Head", &person, Mesh::Sphere(0.13f), {0, 1.62f, 0},
          Material::Create("Skin", Color::FromBytes(214, 170, 130)));
    person.SetActive(false);
    return person;
}

CarKind KindOf(const CarModel& m) {
    CarKind kind;
    kind.length = m.size.z;
    kind.width = m.size.x;
    kind.style.wantedSpeed = m.wantedSpeed;
    return kind;
}

// A lit lamp stands this far out of the head's face, so that from the side, or from below at
// the stop line, it reads as a lit block and not as a line on the face.
constexpr float kLampDepth = 0.14f;

// A lamp of the head in the look of its aspect: a square for stop, a disc for caution and an
// arrow pointing up for go, so that the shape tells as well as the colour and the place. Its
// back sits in the head's face and the rest stands out of it.
SceneObject& Lamp(Engine::World& world, SceneObject& head, Hud::TrafficAspect aspect, float y,
                  const std::shared_ptr<Material>& material, const std::string& name) {
    SceneObject& lamp = Placed(world, name, &head, {0, y, 0.18f}, 0);
    const float out = kLampDepth / 2 - 0.02f;
    switch (aspect) {
        case Hud::TrafficAspect::Stop:
            Shape(world, "Square", &lamp, Mesh::Box({0.26f, 0.26f, kLampDepth}), {0, 0, out},
                  material);
            break;
        case Hud::TrafficAspect::Caution: {
            SceneObject& disc = Shape(world, "Disc", &lamp, Mesh::Cylinder(0.14f, kLampDepth),
                                      {0, 0, out}, material);
            disc.transform.SetLocalRotation(Engine::Quat::Euler(90, 0, 0));
            break;
        }
        case Hud::TrafficAspect::Go: {
            Shape(world, "Shaft", &lamp, Mesh::Box({0.07f, 0.26f, kLampDepth}), {0, -0.02f, out},
                  material);
            for (float side : {-1.0f, 1.0f}) {
                SceneObject& barb =
                    Shape(world, "Barb", &lamp, Mesh::Box({0.07f, 0.16f, kLampDepth}),
                          {side * 0.05f, 0.06f, out}, material);
                barb.transform.SetLocalRotation(Engine::Quat::Euler(0, 0, side * 40));
            }
            break;
        }
    }
    return lamp;
}

// A light at the kerb where each lane of the junction ends, its head facing the lane's drivers,
// its lamps in the colours, places and shapes of the player's colour scheme; the head's dark face
// shows where an unlit one is.
void SignalPosts(Engine::World& world, const RoadNetwork& roads, int node, SceneObject& parent,
                 Traffic::TownTraffic& traffic) {
    const auto pole = Material::Create("Signal pole", Color::FromBytes(60, 64, 70));
    const Hud::ColourScheme scheme = Hud::StoredColourScheme();
    constexpr Hud::TrafficAspect kAspects[] = {Hud::TrafficAspect::Stop,
                                               Hud::TrafficAspect::Caution, Hud::TrafficAspect::Go};
    for (const Lane out : roads.Outgoing(node)) {
        const Lane in = RoadNetwork::Reverse(out);
        const float stopLine = roads.Length(in.street) - roads.JunctionReach();
        const Engine::Vec2 at =
            roads.PointOn({in, stopLine, roads.HalfWidth() - roads.LaneOffset() + 0.8f});
        SceneObject& post =
            Placed(world, "Traffic light", &parent, {at.x, 0, at.y}, roads.Yaw(in) + 180);
        Shape(world, "Pole", &post, Mesh::Cylinder(0.08f, 3.4f), {0, 1.7f, 0}, pole);
        SceneObject& head =
            Shape(world, "Head", &post, Mesh::Box({0.46f, 1.2f, 0.3f}), {0, 3.6f, 0}, pole);
        auto& signal = head.AddComponent<Traffic::SignalHead>();
        signal.lane = TrafficLane(in);
        for (const Hud::TrafficAspect aspect : kAspects) {
            const Hud::TrafficLightLook look = Hud::TrafficLightLookOf(aspect, scheme);
            const float y = 0.38f - 0.38f * static_cast<float>(look.slot);
            SceneObject& lit =
                Lamp(world, head, aspect, y, Glowing("Signal lamp", look.colour), "Lit lamp");
            lit.SetActive(false);
            (aspect == Hud::TrafficAspect::Stop      ? signal.red
             : aspect == Hud::TrafficAspect::Caution ? signal.amber
                                                     : signal.green) = &lit;
        }
        traffic.signalHeads.emplace_back(&signal);
    }
}

}  // namespace

std::vector<Traffic::SightBlock> SightBlocksOf(const std::vector<Building>& buildings) {
    std::vector<Traffic::SightBlock> blocks;
    blocks.reserve(buildings.size());
    for (const Building& building : buildings) {
        const float yaw = building.yaw * Engine::kDegToRad;
        blocks.push_back({{building.at,
                           {std::sin(yaw), std::cos(yaw)},
                           building.size.z * 0.5f,
                           building.size.x * 0.5f},
                          building.size.y});
    }
    return blocks;
}

Traffic::TownTraffic& BuildTraffic(Engine::World& world, const GameData& data,
                                   const RoadNetwork& roads, uint64_t seed,
                                   std::optional<Traffic::TrafficDensity> forced) {
    SceneObject& root = world.CreateObject("Traffic");
    auto& traffic = root.AddComponent<Traffic::TownTraffic>();
    traffic.map = std::make_shared<const Traffic::StreetMap>(BuildStreetMap(roads, data.places));
    traffic.seed = seed;
    traffic.forced = forced;
    const CarMaterials looks;
    SceneObject& templates = world.CreateObject("Car templates", &root);
    for (const CarModel& model : kModels) {
        traffic.carTemplates.emplace_back(&CarTemplate(world, model, looks, templates));
        traffic.kinds.push_back(KindOf(model));
    }
    SceneObject& people = world.CreateObject("Person templates", &root);
    const std::pair<Color, Color> kClothes[] = {
        {Color::FromBytes(200, 70, 60), Color::FromBytes(40, 44, 60)},
        {Color::FromBytes(70, 130, 200), Color::FromBytes(60, 50, 40)},
        {Color::FromBytes(230, 200, 80), Color::FromBytes(50, 56, 70)},
        {Color::FromBytes(90, 160, 90), Color::FromBytes(30, 30, 34)},
    };
    for (const auto& [shirt, trousers] : kClothes)
        traffic.personTemplates.emplace_back(&PersonTemplate(world, shirt, trousers, people));
    traffic.sightBlocks = SightBlocksOf(data.town.buildings);
    SceneObject& lights = world.CreateObject("Traffic lights", &root);
    for (int node : data.town.roads.lights)
        SignalPosts(world, roads, node, lights, traffic);
    return traffic;
}

}  // namespace Zelqor::Scenes
