// The minimap: a panel with the map camera's picture, a drag surface, zoom buttons and a
// close button, opened by a map button the player can drag to either side of the screen; and
// the hint that points at that button.
#include "hud/ui_controller.h"
#include "map/gesture_target.h"
#include "map/minimap_controller.h"
#include "map/minimap_overlay.h"
#include "map/minimap_ui.h"
#include "menus/drag_icon.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "platform/render/camera.h"
#include "platform/ui/key_shortcut.h"
#include "scenes/day/hud_parts.h"
#include "scenes/kit/ui/ui_kit.h"

using Zelqor::Menus::DragIcon;

namespace Zelqor::Scenes::HudParts {

using Engine::SceneObject;
using namespace Kit::Palette;

namespace {

constexpr int kRouteSegments = 96;

// Over the map's picture: the route as a line, the end stop, and the bus as an arrow on top.
void MapOverlay(Engine::World& world, SceneObject& picture, Engine::Camera& camera,
                Zelqor::Map::MinimapUI& map, Zelqor::Map::GestureTarget& surface) {
    auto& overlay = picture.AddComponent<Zelqor::Map::MinimapOverlay>();
    overlay.minimapCamera = camera;
    overlay.map = map;
    overlay.target = surface;
    overlay.picture = picture.GetComponent<Engine::UI::RectTransform>();
    for (int i = 0; i < kRouteSegments; ++i) {
        SceneObject& segment =
            Kit::Element(world, picture, "Route line", {10, 6}, {0.5f, 0.5f}, {0, 0});
        Kit::Picture(segment, Engine::Color::FromBytes(255, 255, 255, 230), "");
        overlay.routeSegments.emplace_back(segment.GetComponent<Engine::UI::RectTransform>());
        segment.SetActive(false);
    }
    SceneObject& end = Kit::Element(world, picture, "End stop", {54, 30}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(end, Engine::Color::FromBytes(230, 60, 50), "rounded");
    Kit::Label(world, end, "END", 16);
    overlay.endMarker = end.GetComponent<Engine::UI::RectTransform>();
    SceneObject& arrow = Kit::Element(world, picture, "Bus", {30, 30}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(arrow, Engine::Color::FromBytes(255, 200, 30), "arrow_up");
    overlay.busArrow = arrow.GetComponent<Engine::UI::RectTransform>();
}

struct MapView {
    Engine::Camera* camera = nullptr;
    Zelqor::Map::MinimapController* maps = nullptr;
};

// The map camera looks straight down, north at the top of the picture; it draws into the
// panel's picture, switched by the minimap controller.
MapView MapCamera(Engine::World& world) {
    SceneObject& cameraObject = world.CreateObject("Minimap camera");
    cameraObject.transform.SetPositionAndRotation({0, 300, 0}, Engine::Quat::Euler(90, 0, 0));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 150;
    camera.farClipPlane = 600;
    camera.depth = -2;
    camera.backgroundColor = Engine::Color::FromBytes(90, 130, 80);
    camera.targetTexture = Engine::RenderTexture::Create("Minimap", 512, 512);
    auto& maps =
        world.CreateObject("Minimap controller").AddComponent<Zelqor::Map::MinimapController>();
    maps.minimapCameras.emplace_back(camera);
    return {&camera, &maps};
}

// The map's picture with its drag surface and zoom buttons; the gestures stay off until the
// map opens.
SceneObject& MapPanel(Engine::World& world, SceneObject& canvas, Engine::Camera& camera) {
    SceneObject& gestures = world.CreateObject("Gestures");
    auto& recognizer = gestures.AddComponent<Engine::Gestures::GestureRecognizer>();
    auto& pan = gestures.AddComponent<Engine::Gestures::PanGestureRecognizer>();
    recognizer.SetEnabled(false);
    pan.SetEnabled(false);
    gestures.SetActive(false);

    // Between the parking aid's panel and the wallet, so that near the end stop the open map
    // and the aid are read side by side.
    SceneObject& panel = Kit::Panel(world, canvas, "Minimap", {370, 370}, {1, 0}, {-20, 260});
    SceneObject& picture = Kit::Element(world, panel, "Map", {350, 350}, {0.5f, 0.5f}, {0, 0});
    picture.AddComponent<Engine::UI::Image>().renderTexture = camera.targetTexture;
    auto& surface = picture.AddComponent<Zelqor::Map::GestureTarget>();
    auto& map = panel.AddComponent<Zelqor::Map::MinimapUI>();
    map.minimapCamera = camera;
    map.target = surface;
    map.gestureRecognizer = recognizer;
    map.recognizer = pan;
    map.zoomInButton = &Kit::Button(
        world, panel, "+", {56, 56}, {0, 1}, {10, -10}, kShade, [] {}, 34);
    map.zoomOutButton = &Kit::Button(
        world, panel, "-", {56, 56}, {0, 1}, {10, -72}, kShade, [] {}, 34);
    MapOverlay(world, picture, camera, map, surface);
    return panel;
}

// The map button (and M) opens and closes the panel, as does the panel's X. It docks at the
// left or the right edge wherever the player drops it.
void MapButton(Engine::World& world, SceneObject& canvas, SceneObject& panel,
               Zelqor::Map::MinimapController& maps) {
    SceneObject& icon =
        Kit::Element(world, canvas, "Map button", {110, 110}, {0.5f, 0.5f}, {-450, 0});
    Kit::Picture(icon, kAction, "circle");
    Kit::Icon(world, icon, "map", {48, 48}, {0.5f, 0.5f}, {0, 14});
    SceneObject& caption = Kit::Element(world, icon, "Caption", {80, 26}, {0.5f, 0.5f}, {0, -26});
    Kit::Label(world, caption, "MAP", 20);
    auto& button = icon.AddComponent<Engine::UI::Button>();
    const Engine::Ref<SceneObject> panelRef(panel);
    const Engine::Ref<Zelqor::Map::MinimapController> mapsRef(maps);
    auto toggle = [panelRef, mapsRef] {
        const bool open = !panelRef->ActiveSelf();
        // The map camera draws only while the map is open.
        if (auto* m = mapsRef.Get())
            m->EnableMinimapCamera(open ? 0 : -1);
        panelRef->SetActive(open);
    };
    button.onClick.AddListener(toggle);
    icon.AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::M;
    Kit::Button(world, panel, "X", {56, 56}, {1, 1}, {-10, -10}, kShade, toggle, 28);
    auto& drag = icon.AddComponent<DragIcon>();
    drag.canvas = canvas.GetComponent<Engine::UI::RectTransform>();
    drag.button = button;
    for (auto [name, x, slot] : {std::tuple{"Left dock", -640.0f, &drag.left},
                                 std::tuple{"Right dock", 640.0f, &drag.right}}) {
        SceneObject& dock = Kit::Element(world, canvas, name, {1, 1}, {0.5f, 0.5f}, {0, 0});
        dock.transform.SetLocalPosition({x, 0, 0});
        *slot = dock.GetComponent<Engine::UI::RectTransform>();
    }
}

}  // namespace

void Minimap(Engine::World& world, SceneObject& canvas, DayHud& out) {
    const MapView view = MapCamera(world);
    SceneObject& panel = MapPanel(world, canvas, *view.camera);
    MapButton(world, canvas, panel, *view.maps);
    out.minimap = &panel;

    SceneObject& hint =
        Kit::Panel(world, canvas, "Minimap hint", {230, 50}, {0.5f, 0.5f}, {-450, -90}, kWarn);
    Kit::Label(world, hint, "Open the map!", 22);
    hint.SetActive(false);
    out.hud->minimapIndicatior = &hint;

    panel.SetActive(false);
    view.camera->Object().SetActive(false);
}

}  // namespace Zelqor::Scenes::HudParts
