/*
 * Builds the on-screen driving controls, turns touches on them into a TouchState and lets the
 * player move and resize them. BuildTouchControls makes the whole tree hidden; Show then reveals
 * it with either the wheel or the steering buttons, and Take hands over the input. While they are
 * shown, OnFrame fits the places again when the stored layout, the canvas or the HUD's buttons
 * change. Between BeginMoving and EndMoving the same controls pass their touches to
 * TouchControlMover instead, and each drop is fitted, stored and applied. Stored places, the
 * defaults and the scene objects are matched by control name.
 */
#include "runtime/touch/touch_controls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui.h"

namespace Engine::Runtime {
namespace {

const Color kGlass{1, 1, 1, 0.32f};
const Color kPicked{1.0f, 0.85f, 0.3f, 0.7f};
// Limits of a control's size as a share of its default: one of 84 can go from 50.4 to 134.4.
constexpr float kMinScale = 0.6f, kMaxScale = 1.6f;
constexpr float kObstacleCheckSeconds = 0.5f;
// The wheel's spring per unit of the drive's return factor, in 1/s.
constexpr float kWheelSpring = 7.5f;

// The default places sit in the corners of the screen: each control's centre is its anchor's
// share of the screen plus an offset, on the 1280x720 reference screen.
struct DefaultControl {
    const char* name;
    Vec2 size;
    Vec2 anchor;
    Vec2 offset;
    SteeringGroup group;
};
// The names are keys: DefaultOf, the stored layout and the scene objects all use them, so renaming
// one loses the place a player stored for it. On a canvas of 1280x720 the Camera's centre is at
// (1280 - 62, 360 + 110) = (1218, 470); on one 1600 wide it moves to x 1538 and keeps its distance
// from the edge.
const DefaultControl kDefaults[] = {
    {"Left", {130, 130}, {0, 0}, {95, 200}, SteeringGroup::Buttons},
    {"Right", {130, 130}, {0, 0}, {245, 200}, SteeringGroup::Buttons},
    {"Wheel", {200, 200}, {0, 0}, {200, 225}, SteeringGroup::Wheel},
    {"Throttle", {110, 175}, {1, 0}, {-80, 190}, SteeringGroup::Both},
    {"Brake", {120, 120}, {1, 0}, {-215, 162}, SteeringGroup::Both},
    {"Handbrake", {92, 92}, {1, 0}, {-215, 290}, SteeringGroup::Both},
    {"Camera", {84, 84}, {1, 0.5f}, {-62, 110}, SteeringGroup::Both},
    {"Map", {84, 84}, {1, 0.5f}, {-62, 10}, SteeringGroup::Both},
};

TouchLayoutPlan DefaultPlanFor(Vec2 canvas) {
    TouchLayoutPlan plan;
    plan.canvas = canvas;
    for (const DefaultControl& d : kDefaults)
        plan.places.push_back({d.name, d.anchor * canvas + d.offset, d.size, d.group});
    return plan;
}

// Null for a name that is not in the table. BuildTouchControls dereferences the result, so each
// control it makes needs an entry there.
const DefaultControl* DefaultOf(std::string_view name) {
    for (const DefaultControl& d : kDefaults) {
        if (name == d.name)
            return &d;
    }
    return nullptr;
}

// A control placed by its centre from the canvas's lower left, so that a layout moves it freely.
SceneObject& Control(World& world, SceneObject& parent, const DefaultControl& place,
                     const char* picture) {
    SceneObject& object = UI::CreateUIObject(world, place.name, &parent, place.size);
    UI::RectTransform& rect = *object.GetComponent<UI::RectTransform>();
    // Both anchors at the lower left make the anchored position a plain canvas coordinate, the
    // same one the layout plans use. The place set here is for the reference screen and holds
    // until ApplyLayout fits it to the real canvas.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(place.anchor * Vec2{1280, 720} + place.offset);
    UI::Image& image = object.AddComponent<UI::Image>();
    image.sprite = picture;
    image.color = kGlass;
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

// The picture of what a control does (the HUD's own icons), over the middle of the control so
// that it grows and shrinks with it; a press on it is the control's.
void ControlIcon(World& world, SceneObject& parent, const char* picture) {
    SceneObject& object = UI::CreateUIObject(world, "Icon", &parent);
    UI::RectTransform& rect = *object.GetComponent<UI::RectTransform>();
    rect.StretchToParent();
    // Leaves the icon the middle 52 percent of each side, about 44 units on a control of 84.
    rect.SetAnchors({0.24f, 0.24f}, {0.76f, 0.76f});
    UI::Image& image = object.AddComponent<UI::Image>();
    image.sprite = picture;
    image.color = Color{1, 1, 1, 0.9f};
    image.raycastTarget = false;
}

SceneObject& Group(World& world, SceneObject& parent, const char* name) {
    SceneObject& group = UI::CreateUIObject(world, name, &parent);
    group.GetComponent<UI::RectTransform>()->StretchToParent();
    return group;
}

}  // namespace

// A touch level with the centre on its right gives 90, one on its left -90. Straight below, the
// angle flips between 180 and -180, which OnDrag has to undo.
float TouchWheel::AngleOf(Vec2 screen) const {
    const Vec3 centre = Object().transform.Position();
    // Clockwise from straight up, on a screen whose y points up.
    return std::atan2(screen.x - centre.x, screen.y - centre.y) * kRadToDeg;
}

void TouchWheel::OnPointerDown(const UI::PointerEventData& e) {
    held = true;
    // Remembers where on the rim the finger took hold, so the wheel does not jump to it. Taken at
    // 30 degrees with the wheel at 10, grab_ is 20; dragging to 50 then turns the wheel to 30.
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
        // Springs back within about a fifth of a second at town speed, slower standing.
        turn *= std::exp(-kWheelSpring * returnFactor * Time().unscaledDeltaTime);
        // The decay alone would only creep towards zero, and Take reports the wheel as held until
        // the turn is exactly 0.
        if (std::fabs(turn) < 0.5f)
            turn = 0;
    }
    // The turn counts clockwise, so it is negated for the rotation about z.
    Object().transform.SetLocalRotation(Quat::Euler(0, 0, -turn));
}

// Drops the grip and the angle together, so that a wheel disabled in mid-turn does not steer when
// it comes back.
void TouchWheel::OnDisabled() {
    held = false;
    turn = 0;
}

// The mover holds no state of its own: press, drag and release go on to TouchControls as select,
// move and drop. It is enabled only in the move mode, and does nothing once the controls it refers
// to are gone.
void TouchControlMover::OnPointerDown(const UI::PointerEventData&) {
    if (TouchControls* c = controls.Get())
        c->Select(Object());
}

void TouchControlMover::OnDrag(const UI::PointerEventData& e) {
    if (TouchControls* c = controls.Get())
        c->DragSelected(e.delta);
}

void TouchControlMover::OnPointerUp(const UI::PointerEventData&) {
    if (TouchControls* c = controls.Get())
        c->DropSelected();
}

void TouchControls::Show(bool visible, TouchLayout layout) {
    // Requests to hide are overruled in the move mode, or the player would lose the controls while
    // arranging them.
    visible = visible || moving_;
    if (Object().ActiveSelf() != visible)
        Object().SetActive(visible);
    if (!visible)
        return;
    const bool useWheel = layout == TouchLayout::Wheel;
    // The wheel and the steering buttons are never both left on; each group is switched only when
    // its state differs from the one wanted. The pedals belong to both layouts and are not
    // touched.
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
    s.cameraPresses = cameraPresses_;
    // Cleared before the move mode is checked, so presses counted until then are thrown away and
    // do not change the camera after the mode ends.
    cameraPresses_ = 0;
    if (moving_)
        return {};
    // A hold in a hidden group or a disabled one does not count, even if its flag is still set.
    auto held = [](const Ref<TouchHold>& h) { return h && h->IsActiveAndEnabled() && h->held; };
    s.steerLeft = held(left);
    s.steerRight = held(right);
    s.throttle = held(throttle);
    s.brake = held(brake);
    s.handbrake = held(handbrake);
    if (TouchWheel* w = wheel.Get(); w && w->IsActiveAndEnabled()) {
        // A released wheel counts as held while it springs back, so its remaining turn still
        // reaches the drive.
        s.wheelHeld = w->held || w->turn != 0;
        s.wheel = w->Steer();
    }
    return s;
}

TouchLayoutPlan TouchControls::DefaultPlan() {
    return DefaultPlanFor({1280, 720});
}

Vec2 TouchControls::CanvasSize() const {
    if (auto* rect = Object().GetComponent<UI::RectTransform>()) {
        const Vec2 size = rect->Size();
        // A canvas that has no size yet falls back to the reference screen, so nothing is fitted
        // into an empty area.
        if (size.x >= 1 && size.y >= 1)
            return size;
    }
    return {1280, 720};
}

std::vector<UI::Rect> TouchControls::HudButtons() const {
    std::vector<UI::Rect> found;
    const UI::Canvas* own = Object().GetComponent<UI::Canvas>();
    // The buttons' corners are divided by the scale of our own canvas, since the controls are
    // placed in its units. At a scale of 1.5, a button from pixel 300 to 450 becomes x 200 with a
    // width of 100. The floor of 0.01 prevents a division by zero.
    const float scale = own ? std::max(0.01f, own->ScaleFactor()) : 1.0f;
    for (SceneObject* root : GetWorld().LiveRoots()) {
        const UI::Canvas* canvas = root->GetComponent<UI::Canvas>();
        // Our own controls, and what is drawn over them (the settings, an ad), are no HUD.
        if (root == &Object() || !canvas ||
            canvas->renderMode != UI::RenderMode::ScreenSpaceOverlay ||
            (own && canvas->sortingOrder > own->sortingOrder))
            continue;
        for (UI::Button* button : root->GetComponentsInChildren<UI::Button>(false)) {
            // A button that is hidden or disabled takes no room away from the controls.
            if (!button->IsActiveAndEnabled())
                continue;
            const auto corners = button->Object().GetComponent<UI::RectTransform>()->WorldCorners();
            // Two opposite corners are sorted into low and high, so a flipped or turned button
            // does not give a negative size.
            const Vec2 low{std::min(corners[0].x, corners[2].x),
                           std::min(corners[0].y, corners[2].y)};
            const Vec2 high{std::max(corners[0].x, corners[2].x),
                            std::max(corners[0].y, corners[2].y)};
            found.push_back(
                {low.x / scale, low.y / scale, (high.x - low.x) / scale, (high.y - low.y) / scale});
        }
    }
    return found;
}

// Reads the places from the scene and not from the store, so a drag in progress is included.
// Controls of the hidden steering group are in it too; otherwise storing the plan would lose their
// places.
TouchLayoutPlan TouchControls::CurrentPlan() const {
    TouchLayoutPlan plan;
    plan.canvas = CanvasSize();
    for (const Ref<SceneObject>& control : placeable) {
        if (!control)
            continue;
        const UI::RectTransform& rect = *control->GetComponent<UI::RectTransform>();
        const DefaultControl* d = DefaultOf(control->Name());
        plan.places.push_back({control->Name(), rect.AnchoredPosition(), rect.Size(),
                               d ? d->group : SteeringGroup::Both});
    }
    return plan;
}

// Falls back to the defaults when no stored layout can be read. The fitted places are only
// returned, never stored, so a narrower screen or a passing HUD button does not overwrite what the
// player arranged.
std::vector<ControlPlace> TouchControls::FittedPlaces() const {
    const Vec2 canvas = CanvasSize();
    const std::optional<TouchLayoutPlan> stored =
        ReadTouchLayout(PlainKeys::kTouchControlPlaces.Get());
    const TouchLayoutPlan defaults = DefaultPlanFor(canvas);
    return FitTouchLayout(stored ? *stored : defaults, defaults, canvas, HudButtons());
}

void TouchControls::ApplyLayout() {
    // Matched by name: a place without a control is ignored, and a control without a place stays
    // where it is.
    for (const ControlPlace& place : FittedPlaces()) {
        for (const Ref<SceneObject>& control : placeable) {
            if (!control || control->Name() != place.name)
                continue;
            UI::RectTransform& rect = *control->GetComponent<UI::RectTransform>();
            rect.SetSize(place.size);
            rect.SetAnchoredPosition(place.centre);
        }
    }
}

void TouchControls::OnFrame() {
    if (moving_)
        return;
    // Fitted again when the layout, the screen or the HUD's buttons change; the buttons are
    // looked at twice a second, not every frame.
    sinceObstacleCheck_ += Time().unscaledDeltaTime;
    const Vec2 canvas = CanvasSize();
    // The first part of the key, layout and canvas, is cheap enough to build every frame; the
    // HUD's buttons are appended only after the check below.
    std::string key = PlainKeys::kTouchControlPlaces.Get() + "|" + std::to_string(canvas.x) + "x" +
                      std::to_string(canvas.y);
    // A change of layout or canvas alters the start of the key and is acted on at once, while a
    // change of the buttons alone waits for the next timed check. An empty fittedFor_ never
    // matches, which forces a fit.
    if (key == fittedFor_.substr(0, key.size()) && sinceObstacleCheck_ < kObstacleCheckSeconds)
        return;
    sinceObstacleCheck_ = 0;
    for (const UI::Rect& r : HudButtons())
        key += "|" + std::to_string(r.x) + "," + std::to_string(r.y);
    if (key == fittedFor_)
        return;
    fittedFor_ = key;
    ApplyLayout();
}

void TouchControls::StorePlan(const TouchLayoutPlan& plan) {
    PlainKeys::kTouchControlPlaces.Set(WriteTouchLayout(plan));
    Prefs::Save();
}

// Swaps what a touch on the controls does: in the move mode the holds, the wheel and the buttons
// are off and the movers on, so a drag cannot also steer or press. The colours go back to plain
// glass both ways, which also clears the mark of the picked control.
void TouchControls::SetMovingState(bool moving) {
    for (const Ref<SceneObject>& control : placeable) {
        if (!control)
            continue;
        if (auto* hold = control->GetComponent<TouchHold>())
            hold->SetEnabled(!moving);
        if (auto* w = control->GetComponent<TouchWheel>())
            w->SetEnabled(!moving);
        if (auto* button = control->GetComponent<UI::Button>())
            button->interactable = !moving;
        if (auto* mover = control->GetComponent<TouchControlMover>())
            mover->SetEnabled(moving);
        if (auto* image = control->GetComponent<UI::Image>())
            image->color = kGlass;
    }
    if (SceneObject* tools = moveTools.Get())
        tools->SetActive(moving);
}

void TouchControls::BeginMoving(TouchLayout layout) {
    // A second call must not raise the hold count again, as EndMoving lowers it only once.
    if (moving_)
        return;
    moving_ = true;
    // The drive waits while the player arranges the controls, as under the settings.
    ++Time().holds;
    // Shown first, so that the loop below can tell which controls are active. With the steering
    // buttons it picks Left, with the wheel it passes over Left and Right and picks Wheel. The
    // selection comes last because SetMovingState resets all colours.
    Show(true, layout);
    ApplyLayout();
    SetMovingState(true);
    for (const Ref<SceneObject>& control : placeable) {
        if (control && control->ActiveInHierarchy()) {
            Select(*control);
            break;
        }
    }
}

void TouchControls::EndMoving() {
    if (!moving_)
        return;
    SetMovingState(false);
    moving_ = false;
    --Time().holds;
    selected_ = {};
    // Makes the next OnFrame fit the layout again, whatever changed during the move mode.
    fittedFor_.clear();
}

void TouchControls::Select(SceneObject& control) {
    // The old control is repainted before the new one is marked, so picking the same control twice
    // leaves it marked.
    if (SceneObject* old = selected_.Get())
        old->GetComponent<UI::Image>()->color = kGlass;
    selected_ = Ref<SceneObject>(control);
    control.GetComponent<UI::Image>()->color = kPicked;
    if (UI::Text* text = selectedText.Get())
        text->text = "Moving: " + control.Name();
}

void TouchControls::DragSelected(Vec2 delta) {
    SceneObject* control = selected_.Get();
    if (!moving_ || !control)
        return;
    const UI::Canvas* canvas = Object().GetComponent<UI::Canvas>();
    // The drag arrives in screen pixels and the place is in canvas units: 30 pixels at a scale of
    // 1.5 move the control by 20. Nothing is fitted until the drop, so the control follows the
    // finger even over others.
    const float scale = canvas ? std::max(0.01f, canvas->ScaleFactor()) : 1.0f;
    UI::RectTransform& rect = *control->GetComponent<UI::RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + delta * (1 / scale));
}

void TouchControls::DropSelected() {
    SceneObject* control = selected_.Get();
    if (!moving_ || !control)
        return;
    // The control just moved goes last, so that it gives way and no other control jumps.
    TouchLayoutPlan plan = CurrentPlan();
    std::stable_partition(plan.places.begin(), plan.places.end(),
                          [&](const ControlPlace& p) { return p.name != control->Name(); });
    // The plan is stored already fitted, and ApplyLayout reads it back from the store, so
    // StorePlan has to come before it.
    plan.places = FitTouchLayout(plan, DefaultPlanFor(plan.canvas), plan.canvas, HudButtons());
    StorePlan(plan);
    ApplyLayout();
}

void TouchControls::ResizeSelected(float factor) {
    SceneObject* control = selected_.Get();
    const DefaultControl* d = control ? DefaultOf(control->Name()) : nullptr;
    if (!moving_ || !d)
        return;
    UI::RectTransform& rect = *control->GetComponent<UI::RectTransform>();
    // The scale is worked out from the present width against the default, so presses add up:
    // Smaller takes a width of 130 to 110.5, 93.9 and 79.8, then stops at 78, which is 0.6 of the
    // default. Sizing from the default keeps the control's proportions.
    const float scale = std::clamp(rect.Size().x / d->size.x * factor, kMinScale, kMaxScale);
    rect.SetSize(d->size * scale);
    DropSelected();
}

// Deletes the stored layout instead of storing the defaults, so the defaults are worked out anew
// for whatever canvas is in use.
void TouchControls::ResetLayout() {
    PlainKeys::kTouchControlPlaces.Delete();
    Prefs::Save();
    ApplyLayout();
}

namespace {

SceneObject& ToolButton(World& world, SceneObject& parent, const char* name, float x,
                        std::function<void(TouchControls&)> action, Ref<TouchControls> self) {
    SceneObject& object = UI::CreateUIObject(world, name, &parent, {150, 52});
    UI::RectTransform& rect = *object.GetComponent<UI::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // Measured from the middle of the top edge. The four buttons are 150 wide and 170 apart, which
    // leaves gaps of 20 and keeps the row within the backing's 760.
    rect.SetAnchoredPosition({x, -120});
    UI::Image& image = object.AddComponent<UI::Image>();
    image.sprite = "rounded";
    image.color = Color::FromBytes(52, 92, 160);
    // The listener outlives this call, so it keeps its own copies of the action and of the
    // reference, and checks that the controls still exist.
    object.AddComponent<UI::Button>().onClick.AddListener([self, action] {
        if (TouchControls* c = self.Get())
            action(*c);
    });
    Caption(world, object, name, 22);
    return object;
}

// The veil, the hint and the tools of the move mode, drawn under the controls.
void MoveTools(World& world, SceneObject& root, TouchControls& controls) {
    SceneObject& tools = Group(world, root, "Move tools");
    UI::Image& veil = tools.AddComponent<UI::Image>();
    veil.color = Color{0.02f, 0.03f, 0.06f, 0.55f};
    // The hint and the tools on an opaque backing of their own, so the HUD under the veil (the
    // task box, the map hint) does not show through their words.
    SceneObject& backing = UI::CreateUIObject(world, "Tools backing", &tools, {760, 156});
    UI::RectTransform& backingRect = *backing.GetComponent<UI::RectTransform>();
    backingRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    backingRect.SetAnchoredPosition({0, -88});
    UI::Image& panel = backing.AddComponent<UI::Image>();
    panel.sprite = "panel";
    panel.color = Color{0.07f, 0.09f, 0.13f, 1.0f};
    SceneObject& hint = UI::CreateUIObject(world, "Hint", &tools, {740, 40});
    UI::RectTransform& hintRect = *hint.GetComponent<UI::RectTransform>();
    hintRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    hintRect.SetAnchoredPosition({0, -36});
    UI::Text& text = hint.AddComponent<UI::Text>();
    text.text = "Drag a control to move it. Smaller and Larger change the one picked.";
    text.fontSize = 22;
    text.alignment = UI::TextAnchor::MiddleCenter;
    text.color = Color::White();
    SceneObject& picked = UI::CreateUIObject(world, "Picked", &tools, {600, 30});
    UI::RectTransform& pickedRect = *picked.GetComponent<UI::RectTransform>();
    pickedRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    pickedRect.SetAnchoredPosition({0, -72});
    UI::Text& pickedText = picked.AddComponent<UI::Text>();
    pickedText.fontSize = 20;
    pickedText.alignment = UI::TextAnchor::MiddleCenter;
    pickedText.color = kPicked;
    controls.selectedText = Ref<UI::Text>(pickedText);
    const Ref<TouchControls> self(controls);
    ToolButton(
        world, tools, "Smaller", -255, [](TouchControls& c) { c.ResizeSelected(0.85f); }, self);
    // The inverse of Smaller's factor, so one press of each gives the old size back unless a limit
    // cut in.
    ToolButton(
        world, tools, "Larger", -85, [](TouchControls& c) { c.ResizeSelected(1.0f / 0.85f); },
        self);
    ToolButton(
        world, tools, "Reset", 85, [](TouchControls& c) { c.ResetLayout(); }, self);
    // Escape works as a shortcut for this button.
    ToolButton(
        world, tools, "Done", 255, [](TouchControls& c) { c.EndMoving(); }, self)
        .AddComponent<UI::KeyShortcut>()
        .key = Key::Escape;
    tools.SetActive(false);
    controls.moveTools = Ref<SceneObject>(tools);
}

}  // namespace

TouchControls& BuildTouchControls(World& world) {
    TouchControls* controls = nullptr;
    world.Build([&] {
        SceneObject& root = UI::CreateUIObject(world, "TouchControls", nullptr);
        UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
        // Over the HUD, under the panels that stop play (the controls hide while they show).
        canvas.sortingOrder = 40;
        world.DontDestroyOnLoad(root);
        controls = &root.AddComponent<TouchControls>();
        const Ref<TouchControls> self(*controls);
        // Built before the control groups, so that the veil is drawn beneath them and the controls
        // stay bright and within reach.
        MoveTools(world, root, *controls);
        auto control = [&](SceneObject& group, const char* name,
                           const char* picture) -> SceneObject& {
            SceneObject& object = Control(world, group, *DefaultOf(name), picture);
            auto& mover = object.AddComponent<TouchControlMover>();
            mover.controls = self;
            mover.SetEnabled(false);
            // The order of these calls is the order in which BeginMoving looks for its first
            // selection.
            controls->placeable.emplace_back(object);
            return object;
        };

        SceneObject& buttons = Group(world, root, "Steer buttons");
        controls->left =
            Ref<TouchHold>(control(buttons, "Left", "arrow_left").AddComponent<TouchHold>());
        controls->right =
            Ref<TouchHold>(control(buttons, "Right", "arrow_right").AddComponent<TouchHold>());
        controls->buttonsGroup = Ref<SceneObject>(buttons);

        SceneObject& wheelGroup = Group(world, root, "Wheel");
        controls->wheel =
            Ref<TouchWheel>(control(wheelGroup, "Wheel", "wheel").AddComponent<TouchWheel>());
        controls->wheelGroup = Ref<SceneObject>(wheelGroup);
        // Starts with the steering buttons; Show switches the groups when the wheel is wanted.
        wheelGroup.SetActive(false);

        SceneObject& pedals = Group(world, root, "Pedals");
        controls->throttle =
            Ref<TouchHold>(control(pedals, "Throttle", "pedal").AddComponent<TouchHold>());
        controls->brake =
            Ref<TouchHold>(control(pedals, "Brake", "pedal").AddComponent<TouchHold>());
        SceneObject& handbrake = control(pedals, "Handbrake", "circle");
        controls->handbrake = Ref<TouchHold>(handbrake.AddComponent<TouchHold>());
        Caption(world, handbrake, "P", 34);
        controls->pedalsGroup = Ref<SceneObject>(pedals);

        SceneObject& camera = control(pedals, "Camera", "circle");
        camera.AddComponent<UI::Button>().onClick.AddListener([self] {
            if (TouchControls* c = self.Get())
                c->PressCamera();
        });
        ControlIcon(world, camera, "camera");
        SceneObject& map = control(pedals, "Map", "circle");
        World* w = &world;
        // Sends a tap of the M key, so the map opens the same way as from a keyboard.
        map.AddComponent<UI::Button>().onClick.AddListener([w] { w->Input().Tap(Key::M); });
        ControlIcon(world, map, "map");
        // Hidden only once everything is built; the controls appear with the first Show that asks
        // for them.
        root.SetActive(false);
    });
    return *controls;
}

}  // namespace Engine::Runtime
