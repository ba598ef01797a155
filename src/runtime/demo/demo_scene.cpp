/*
 * Builds a small playable town from code and registers it as a scene under kDemoSceneName.
 * BuildDemo drives the work: light and town first, then physics if absent, the bus, the stop, the
 * two cameras and finally the HUD. The HUD comes last because it shows the map camera's texture
 * and hands its panel to that camera's DemoMinimap. One Palette supplies most of the materials,
 * and the small helpers create an object, place it and return a reference for further setup.
 */
#include "runtime/demo/demo_scene.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "runtime/demo/demo_behaviours.h"

namespace Engine::Runtime {
namespace {

constexpr float kBlock = 64;  // road centre to road centre
constexpr float kRoadWidth = 11;
// Four blocks need five roads, centred at -128, -64, 0, 64 and 128.
constexpr int kBlocks = 4;  // along each axis

// Unlit, so the lamps keep their full colour when the sun does not reach them.
std::shared_ptr<Material> Lamp(std::string name, Color color) {
    auto material = Material::Create(std::move(name), color);
    material->unlit = true;
    return material;
}

// One instance is made per build and passed by reference, so objects of the same kind share a
// material instead of creating their own.
struct Palette {
    std::shared_ptr<Material> grass = Material::Create("Grass", Color::FromBytes(104, 150, 82));
    std::shared_ptr<Material> road = Material::Create("Road", Color::FromBytes(68, 70, 76));
    std::shared_ptr<Material> kerb = Material::Create("Kerb", Color::FromBytes(190, 188, 180));
    std::shared_ptr<Material> line = Material::Create("Line", Color::FromBytes(235, 235, 225));
    std::shared_ptr<Material> trunk = Material::Create("Trunk", Color::FromBytes(110, 80, 55));
    std::shared_ptr<Material> leaves = Material::Create("Leaves", Color::FromBytes(70, 125, 60));
    std::shared_ptr<Material> glass = Material::Create("Glass", Color{0.2f, 0.27f, 0.35f, 0.6f});
    std::shared_ptr<Material> stripe = Material::Create("Stripe", Color::FromBytes(30, 90, 170));
    std::shared_ptr<Material> tail = Lamp("Tail light", Color::FromBytes(230, 40, 30));
    std::shared_ptr<Material> lamp = Lamp("Head light", Color::FromBytes(255, 250, 220));
    std::shared_ptr<Material> bay = Material::Create("Bay", Color{1.0f, 0.85f, 0.2f, 0.45f});
    std::vector<std::shared_ptr<Material>> walls{
        Material::Create("Brick", Color::FromBytes(176, 98, 80)),
        Material::Create("Sand", Color::FromBytes(214, 196, 156)),
        Material::Create("Slate", Color::FromBytes(120, 132, 150)),
        Material::Create("Cream", Color::FromBytes(232, 224, 204)),
        Material::Create("Teal", Color::FromBytes(90, 150, 150)),
    };
};

SceneObject& Shape(World& world, const std::string& name, SceneObject* parent, Mesh mesh,
                   Vec3 position, const std::shared_ptr<Material>& material) {
    // The position is relative to the parent, or to the world when parent is null. The object is
    // only drawn; collisions need Solid.
    SceneObject& object = world.CreateObject(name, parent);
    object.transform.SetLocalPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    return object;
}

// A shape the bus can run into.
SceneObject& Solid(World& world, const std::string& name, Mesh mesh, Vec3 position,
                   const std::shared_ptr<Material>& material) {
    SceneObject& object = Shape(world, name, nullptr, mesh, position, material);
    // The collider is a box taken from the mesh's size, even for round shapes such as the tree
    // trunks.
    object.AddComponent<BoxCollider>().size = mesh.size;
    return object;
}

void BuildTown(World& world, const Palette& p) {
    const float extent = kBlock * kBlocks;
    // The visible ground is 768 wide while its collider below covers 512, so the drawn grass runs
    // on past the part that can be driven on.
    Shape(world, "Ground", nullptr, Mesh::Plane(extent * 3, extent * 3), {0, 0, 0}, p.grass);
    SceneObject& floor = world.CreateObject("Ground collider");
    floor.SetTag("Road");
    // The box is 1 thick and centred at -0.5, which puts its top at y 0, level with the drawn
    // ground. Roads and pavements add no colliders of their own.
    floor.transform.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {extent * 2, 1, extent * 2};
    for (int i = 0; i <= kBlocks; ++i) {
        const float c = -extent / 2 + kBlock * static_cast<float>(i);
        // The extra road width fills the outer corners, where the edge roads would otherwise stop
        // at each other's centre line.
        Shape(world, "Road", nullptr, Mesh::Box({kRoadWidth, 0.04f, extent + kRoadWidth}),
              {c, 0.02f, 0}, p.road);
        // Slightly thicker than the roads running the other way, so its top is at 0.0405 against
        // 0.04. Equal heights would flicker where they cross.
        Shape(world, "Road", nullptr, Mesh::Box({extent + kRoadWidth, 0.041f, kRoadWidth}),
              {0, 0.02f, c}, p.road);
        for (float d = -extent / 2 + 8; d < extent / 2 - 4; d += 8) {
            // Distances along the road are multiples of 8, so only the marks at a crossing's
            // centre are dropped: d = -64 gives 0 and is skipped, while d = -56 gives 8 and stays.
            if (std::fmod(d + extent / 2, kBlock) < 8)
                continue;  // no markings on junctions
            Shape(world, "Marking", nullptr, Mesh::Box({0.18f, 0.05f, 3}), {c, 0.03f, d}, p.line);
            Shape(world, "Marking", nullptr, Mesh::Box({3, 0.05f, 0.18f}), {d, 0.03f, c}, p.line);
        }
    }
    // Runs on across blocks and drives each building's size and wall colour, so the town varies
    // but comes out the same on each run.
    int n = 0;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            // The block's low corner lies half a road width in from the road's centre: -122.5 for
            // the first block. With 53 left inside, its centre is at -96.
            const float x0 = -extent / 2 + kBlock * static_cast<float>(bx) + kRoadWidth / 2;
            const float z0 = -extent / 2 + kBlock * static_cast<float>(bz) + kRoadWidth / 2;
            const float inner = kBlock - kRoadWidth;
            const Vec3 centre{x0 + inner / 2, 0, z0 + inner / 2};
            Shape(world, "Pavement", nullptr, Mesh::Box({inner, 0.18f, inner}),
                  centre + Vec3{0, 0.09f, 0}, p.kerb);
            // Four buildings on each block, set back from the pavement edge.
            for (int q = 0; q < 4; ++q, ++n) {
                // Remainders give widths of 14 to 22, heights of 8 to 33 and depths of 14 to 21.
                // Building 3, for example, is 17 wide, 21 high and 21 deep.
                const float w = 14 + static_cast<float>((n * 7) % 9);
                const float h = 8 + static_cast<float>((n * 13) % 26);
                const float d = 14 + static_cast<float>((n * 5) % 8);
                // q picks the quarter: its parity the x side, its half the z side. At 14.25 from
                // the centre, even the widest building ends at 25.25, inside the pavement's edge
                // at 26.5. The height offset stands it on the 0.18 pavement.
                const Vec3 offset{(q % 2 == 0 ? -1.0f : 1.0f) * (inner / 4 + 1), h / 2 + 0.18f,
                                  (q < 2 ? -1.0f : 1.0f) * (inner / 4 + 1)};
                Solid(world, "Building", Mesh::Box({w, h, d}), centre + offset,
                      p.walls[static_cast<size_t>(n) % p.walls.size()]);
            }
            // Trees on the corners.
            for (int q = 0; q < 4; ++q) {
                const Vec3 at = centre + Vec3{(q % 2 == 0 ? -1.0f : 1.0f) * (inner / 2 - 2.5f), 0,
                                              (q < 2 ? -1.0f : 1.0f) * (inner / 2 - 2.5f)};
                // Only the trunk gets a collider; the crown is drawn alone and overlaps the
                // trunk's top.
                Solid(world, "Trunk", Mesh::Cylinder(0.25f, 3), at + Vec3{0, 1.5f, 0}, p.trunk);
                Shape(world, "Crown", nullptr, Mesh::Sphere(1.8f), at + Vec3{0, 3.8f, 0}, p.leaves);
            }
        }
    }
}

// The vehicle package's standard bus, dressed with windows, a stripe and lamps.
SceneObject& BuildBus(World& world, const Palette& p, Vec3 at) {
    SceneObject& bus = Vehicle::CreateVehicle(world);
    // Set before the first frame, because DemoReturn records the pose then and restores it on R.
    bus.transform.SetPosition(at);
    // The dressing is parented to the bus, so the offsets are in its own space, with +z towards
    // the front, and the parts travel with it.
    Shape(world, "Windows", &bus, Mesh::Box({2.6f, 0.95f, 10.6f}), {0, 2.55f, -0.3f}, p.glass);
    Shape(world, "Windscreen", &bus, Mesh::Box({2.3f, 1.3f, 0.1f}), {0, 2.4f, 6.0f}, p.glass);
    Shape(world, "Rear window", &bus, Mesh::Box({2.1f, 0.8f, 0.1f}), {0, 2.6f, -6.0f}, p.glass);
    Shape(world, "Stripe", &bus, Mesh::Box({2.6f, 0.2f, 12.02f}), {0, 1.35f, 0}, p.stripe);
    // Both lamp pairs are centred at 6.02 from the middle, so their faces reach 6.05 and stand
    // clear of the stripe, which ends at 6.01.
    for (float x : {-0.95f, 0.95f}) {
        Shape(world, "Tail light", &bus, Mesh::Box({0.35f, 0.25f, 0.06f}), {x, 1.0f, -6.02f},
              p.tail);
        Shape(world, "Head light", &bus, Mesh::Box({0.4f, 0.22f, 0.06f}), {x, 1.0f, 6.02f}, p.lamp);
    }
    bus.AddComponent<DemoReturn>();
    // The engine is already running when the scene starts, so the demo needs no starting step.
    bus.GetComponent<Vehicle::VehicleController>()->TurnEngineOnImmediate();
    return bus;
}

void BuildStop(World& world, const Palette& p, Vec3 at) {
    SceneObject& stop = world.CreateObject("BusStop");
    stop.transform.SetPosition(at);
    // The stop's parts are children placed around its origin, so moving the stop moves the bay,
    // shelter and passengers together.
    Shape(world, "Bay", &stop, Mesh::Box({3.4f, 0.06f, 13.5f}), {0, 0.03f, 0}, p.bay);
    Shape(world, "Shelter", &stop, Mesh::Box({2.2f, 0.15f, 5}), {3.6f, 2.6f, 0}, p.glass);
    Shape(world, "Post", &stop, Mesh::Box({0.15f, 2.6f, 0.15f}), {4.5f, 1.3f, -2.3f}, p.kerb);
    Shape(world, "Post", &stop, Mesh::Box({0.15f, 2.6f, 0.15f}), {4.5f, 1.3f, 2.3f}, p.kerb);
    const char* clips[] = {"idle", "celebration2", "celebration3"};
    for (int i = 0; i < 5; ++i) {
        SceneObject& figure = world.CreateObject("Passenger", &stop);
        // Passengers alternate between two rows, 3.2 and 3.7 to the side, and spread from -1.8 to
        // 1.8 along the stop, standing at pavement height.
        figure.transform.SetLocalPosition(
            {3.2f + 0.5f * static_cast<float>(i % 2), 0.18f, -1.8f + 0.9f * static_cast<float>(i)});
        Animation& animation = figure.AddComponent<Animation>();
        animation.clips = {
            {"idle", 2.2f, true}, {"celebration2", 0.6f, true}, {"celebration3", 1.4f, true}};
        // The clip list is filled before Play names an entry of it. The five figures get idle,
        // celebration2, celebration3, idle, celebration2, so neighbours move differently.
        animation.Play(clips[i % 3]);
        // Coats go from (60, 90, 160) to (220, 90, 80). A sixth figure would push red to 260, past
        // the range of a byte.
        auto coat = Material::Create("Coat", Color::FromBytes(60 + 40 * i, 90, 160 - 20 * i));
        Shape(world, "Body", &figure, Mesh::Cylinder(0.24f, 1.1f), {0, 0.75f, 0}, coat);
        Shape(world, "Head", &figure, Mesh::Sphere(0.17f), {0, 1.5f, 0},
              Material::Create("Skin", Color::FromBytes(224, 180, 150)));
    }
}

SceneObject& Panel(World& world, SceneObject& parent, const std::string& name, Vec2 size,
                   Vec2 anchor, Vec2 position, Color color, const std::string& picture = "panel") {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, size);
    UI::RectTransform& rect = *object.GetComponent<UI::RectTransform>();
    // Both anchors and the pivot are the same point, so position is the gap between a corner or
    // edge of the parent and the same one of the panel. With {0, 1} and {18, -18} the panel sits
    // 18 in from the top left.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    UI::Image& image = object.AddComponent<UI::Image>();
    image.color = color;
    image.sprite = picture;
    return object;
}

UI::Text& Label(World& world, SceneObject& parent, const std::string& text, int size,
                UI::TextAnchor alignment, Color color = Color::White()) {
    SceneObject& object = UI::CreateUIObject(world, "Label", &parent);
    // The text fills its parent and is aligned within it, so a label needs no position of its own.
    object.GetComponent<UI::RectTransform>()->StretchToParent();
    UI::Text& label = object.AddComponent<UI::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    return label;
}

void BuildHud(World& world, SceneObject& mapCamera,
              const std::shared_ptr<RenderTexture>& mapTexture) {
    SceneObject& root = UI::CreateUIObject(world, "HUD", nullptr);
    root.AddComponent<UI::Canvas>();
    const Color shade{0.06f, 0.08f, 0.12f, 0.72f};

    SceneObject& title = Panel(world, root, "Title", {330, 74}, {0, 1}, {18, -18}, shade);
    Label(world, title, "Zelqor Bus\ndemo town", 24, UI::TextAnchor::MiddleCenter);

    // The title starts 18 down and is 74 high, ending at 92, so -108 leaves a gap of 16.
    SceneObject& speed =
        Panel(world, root, "Speed", {150, 150}, {0, 1}, {18, -108}, shade, "circle");
    SceneObject& gauge = UI::CreateUIObject(world, "Gauge", &speed, {134, 134});
    UI::Image& dial = gauge.AddComponent<UI::Image>();
    dial.sprite = "ring";
    dial.color = Color::FromBytes(255, 200, 40);
    // The filled type is what makes the amount set by DemoHud show as a part of the ring.
    dial.type = UI::ImageType::Filled;
    dial.fillMethod = UI::FillMethod::Radial360;
    dial.fillOrigin = 0;
    // Placeholder text until DemoHud finds a player vehicle; the reference is kept to be handed to
    // it below.
    UI::Text& speedText = Label(world, speed, "0\nkm/h", 30, UI::TextAnchor::MiddleCenter);

    SceneObject& map = Panel(world, root, "Minimap", {276, 276}, {1, 1}, {-18, -18}, shade);
    SceneObject& picture = UI::CreateUIObject(world, "Picture", &map, {256, 256});
    // Shows the texture the map camera draws into. At 256 in a 276 panel it leaves a border of 10
    // all round.
    picture.AddComponent<UI::Image>().renderTexture = mapTexture;
    SceneObject& marker = UI::CreateUIObject(world, "You", &map, {22, 22});
    UI::Image& arrow = marker.AddComponent<UI::Image>();
    arrow.sprite = "arrow_up";
    arrow.color = Color::FromBytes(255, 80, 60);

    SceneObject& help = Panel(world, root, "Help", {640, 46}, {0.5f, 0}, {0, 18}, shade);
    Label(world, help,
          "Arrows/WASD drive   Space brake   C camera   M map   R restart   F11 full screen", 15,
          UI::TextAnchor::MiddleCenter);

    // The minimap takes up 18 + 276 = 294 from the right edge, so -312 leaves the same gap of 18
    // between the two.
    SceneObject& horn = Panel(world, root, "Horn", {150, 60}, {1, 1}, {-312, -18},
                              Color::FromBytes(40, 150, 80), "rounded");
    AudioSource& speaker = horn.AddComponent<AudioSource>();
    // The clip is created once and held by the listener, so a press does not build it again. The
    // speaker is held as a Ref and looked up on each press, since the button's handler must cope
    // with it being gone.
    horn.AddComponent<UI::Button>().onClick.AddListener(
        [source = Ref<AudioSource>(speaker), clip = AudioClip::Create("horn")] {
            if (AudioSource* s = source.Get())
                s->PlayOneShot(clip);
        });
    Label(world, horn, "Horn", 24, UI::TextAnchor::MiddleCenter);

    DemoHud& hud = root.AddComponent<DemoHud>();
    hud.speedText = Ref<UI::Text>(speedText);
    hud.speedGauge = Ref<UI::Image>(dial);
    // Dereferenced without a check, so the map camera must already have its DemoMinimap when the
    // HUD is built.
    mapCamera.GetComponent<DemoMinimap>()->panel = Ref<SceneObject>(map);
}

void BuildDemo(World& world) {
    const Palette palette;
    SceneObject& sun = world.CreateObject("Sun");
    sun.transform.SetRotation(Quat::Euler(52, -35, 0));
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.color = Color{1.0f, 0.96f, 0.88f, 1};
    light.ambientColor = Color{0.42f, 0.46f, 0.52f, 1};

    BuildTown(world, palette);
    // -128 + 64 = -64, the centre line of the second road.
    const float street = -kBlock * kBlocks / 2 + kBlock;
    // Added only if the world has none, and before the vehicle is created.
    if (!world.GetModule<PhysicsWorld>())
        world.AddModule<PhysicsWorld>(world);
    // Bus and stop share the same x, 2.6 to the side of the road's centre, so driving 50 straight
    // ahead along +z leads into the bay.
    BuildBus(world, palette, {street + 2.6f, 0, -40});
    BuildStop(world, palette, {street + 2.6f, 0, 10});

    SceneObject& cameraObject = world.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::FromBytes(150, 190, 230);
    camera.fieldOfView = 55;
    cameraObject.AddComponent<Vehicle::VehicleCamera>();

    SceneObject& mapObject = world.CreateObject("Minimap Camera");
    // Pitched straight down; DemoMinimap then only has to move it.
    mapObject.transform.SetRotation(Quat::Euler(90, 0, 0));
    Camera& map = mapObject.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 70;
    map.depth = -1;
    // DemoMinimap keeps the camera 150 up, so the ground lies well within this range.
    map.farClipPlane = 400;
    // The same colour as the grass, so the map shows no border where the ground plane ends.
    map.backgroundColor = Color::FromBytes(104, 150, 82);
    // The size matches the HUD picture, so the map is drawn there without scaling of its own.
    map.targetTexture = RenderTexture::Create("DemoMap", 256, 256);
    mapObject.AddComponent<DemoMinimap>();

    BuildHud(world, mapObject, map.targetTexture);
}

}  // namespace

// Passes the builder as a function, so the scene's contents are described in BuildDemo alone and a
// change to the town needs no change here.
void RegisterDemoScene(World& world) {
    world.Scenes().Register(kDemoSceneName, BuildDemo);
}

}  // namespace Engine::Runtime
