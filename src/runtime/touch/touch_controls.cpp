#include "runtime/touch/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace Engine::Runtime {
namespace {

// Controls sit in the corners of a 1280x720 reference screen and scale with it.
SceneObject& Control(World& world, SceneObject& parent, const char* name, Vec2 size, Vec2 anchor,
                     Vec2 position, const char* picture, Color color) {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, size);
    UI::RectTransform& rect = *object.GetComponent<UI::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    UI::Image& image = object.AddComponent<UI::Image>();
    image.sprite = picture;
    image.color = color;
    return object;
}

void Caption(World& world, SceneObject& parent, const char* text, int size) {
    SceneObject& object = UI::CreateUIObject(world, "Caption", &parent);
    object.GetComponent<UI::RectTransform>()->StretchToParent();
    UI::Text& label = object.AddComponent<UI::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = UI::TextAnchor::MiddleCenter;
    label.color = Color{1, 1, 1, 0.9f};
}

SceneObject& Group(World& world, SceneObject& parent, const char* name) {
    SceneObject& group = UI::CreateUIObject(world, name, &parent);
    group.GetComponent<UI::RectTransform>()->StretchToParent();
    return group;
}

}  // namespace

float TouchWheel::AngleOf(Vec2 screen) const {
    const Vec3 centre = Object().transform.Position();
    // Clockwise from straight up, on a screen whose y points up.
    return std::atan2(screen.x - centre.x, screen.y - centre.y) * kRadToDeg;
}

void TouchWheel::OnPointerDown(const UI::PointerEventData& e) {
    held = true;
    grab_ = AngleOf(e.position) - turn;
}

void TouchWheel::OnDrag(const UI::PointerEventData& e) {
    if (!held)
        return;
    float angle = AngleOf(e.position) - grab_;
    // The shortest way round from the last turn, so that crossing the bottom does not jump.
    while (angle - turn > 180)
        angle -= 360;
    while (angle - turn < -180)
        angle += 360;
    turn = std::clamp(angle, -maxTurn, maxTurn);
}

void TouchWheel::OnFrame() {
    if (!held) {
        // Springs back within about a fifth of a second.
        turn *= std::exp(-15.0f * Time().unscaledDeltaTime);
        if (std::fabs(turn) < 0.5f)
            turn = 0;
    }
    Object().transform.SetLocalRotation(Quat::Euler(0, 0, -turn));
}

void TouchWheel::OnDisabled() {
    held = false;
    turn = 0;
}

void TouchControls::Show(bool visible, TouchLayout layout) {
    if (Object().ActiveSelf() != visible)
        Object().SetActive(visible);
    if (!visible)
        return;
    const bool useWheel = layout == TouchLayout::Wheel;
    if (SceneObject* w = wheelGroup.Get(); w && w->ActiveSelf() != useWheel)
        w->SetActive(useWheel);
    if (SceneObject* b = buttonsGroup.Get(); b && b->ActiveSelf() == useWheel)
        b->SetActive(!useWheel);
}

bool TouchControls::Visible() const {
    return Object().ActiveSelf();
}

TouchState TouchControls::Take() {
    TouchState s;
    auto held = [](const Ref<TouchHold>& h) { return h && h->IsActiveAndEnabled() && h->held; };
    s.steerLeft = held(left);
    s.steerRight = held(right);
    s.throttle = held(throttle);
    s.brake = held(brake);
    s.handbrake = held(handbrake);
    if (TouchWheel* w = wheel.Get(); w && w->IsActiveAndEnabled()) {
        s.wheelHeld = w->held || w->turn != 0;
        s.wheel = w->Steer();
    }
    s.cameraPresses = cameraPresses_;
    cameraPresses_ = 0;
    return s;
}

TouchControls& BuildTouchControls(World& world) {
    TouchControls* controls = nullptr;
    world.Build([&] {
        SceneObject& root = UI::CreateUIObject(world, "TouchControls", nullptr);
        UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
        // Over the HUD, under the panels that stop play (the controls hide while they show).
        canvas.sortingOrder = 40;
        world.DontDestroyOnLoad(root);
        controls = &root.AddComponent<TouchControls>();
        const Color glass{1, 1, 1, 0.32f};

        SceneObject& buttons = Group(world, root, "Steer buttons");
        controls->left = Ref<TouchHold>(
            Control(world, buttons, "Left", {130, 130}, {0, 0}, {95, 200}, "arrow_left", glass)
                .AddComponent<TouchHold>());
        controls->right = Ref<TouchHold>(
            Control(world, buttons, "Right", {130, 130}, {0, 0}, {245, 200}, "arrow_right", glass)
                .AddComponent<TouchHold>());
        controls->buttonsGroup = Ref<SceneObject>(buttons);

        SceneObject& wheelGroup = Group(world, root, "Wheel");
        controls->wheel = Ref<TouchWheel>(Control(world, wheelGroup, "Steering wheel", {200, 200},
                                                  {0, 0}, {200, 225}, "wheel", glass)
                                              .AddComponent<TouchWheel>());
        controls->wheelGroup = Ref<SceneObject>(wheelGroup);
        wheelGroup.SetActive(false);

        SceneObject& pedals = Group(world, root, "Pedals");
        controls->throttle = Ref<TouchHold>(
            Control(world, pedals, "Throttle", {110, 175}, {1, 0}, {-80, 190}, "pedal", glass)
                .AddComponent<TouchHold>());
        controls->brake = Ref<TouchHold>(
            Control(world, pedals, "Brake", {120, 120}, {1, 0}, {-215, 162}, "pedal", glass)
                .AddComponent<TouchHold>());
        SceneObject& handbrake =
            Control(world, pedals, "Handbrake", {92, 92}, {1, 0}, {-215, 290}, "circle", glass);
        controls->handbrake = Ref<TouchHold>(handbrake.AddComponent<TouchHold>());
        Caption(world, handbrake, "P", 34);
        controls->pedalsGroup = Ref<SceneObject>(pedals);

        SceneObject& camera =
            Control(world, pedals, "Camera", {84, 84}, {1, 0.5f}, {-62, 110}, "circle", glass);
        camera.AddComponent<UI::Button>().onClick.AddListener(
            [self = Ref<TouchControls>(*controls)] {
                if (TouchControls* c = self.Get())
                    c->PressCamera();
            });
        Caption(world, camera, "CAM", 20);
        SceneObject& map =
            Control(world, pedals, "Map", {84, 84}, {1, 0.5f}, {-62, 10}, "circle", glass);
        World* w = &world;
        map.AddComponent<UI::Button>().onClick.AddListener([w] { w->Input().Tap(Key::M); });
        Caption(world, map, "MAP", 20);
        root.SetActive(false);
    });
    return *controls;
}

}  // namespace Engine::Runtime
