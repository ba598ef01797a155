/*
 * Turns pointer positions and presses into enter, exit, down, up, click and drag events. StateOf
 * updates the stored pointer, Hover finds the top-most graphic under it and reports what changed,
 * and Execute delivers an event to the components of one object. Handlers may call back into the
 * system and erase a pointer, so events are sent from copies and the pointer is looked up again by
 * its id before its state is used after a delivery.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {
namespace {

// Components that are switched off do not count, so a press on an object whose handler is disabled
// goes on to the nearest ancestor with an enabled one.
template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            return true;
    }
    return false;
}

// The nearest object at or above start with a handler, or none.
template <class... Handlers>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        // Any one of the listed handlers is enough, so the nearest object wins even if it has just
        // one of them.
        if ((HasHandler<Handlers>(*o) || ...))
            return o;
    }
    return nullptr;
}

// Hands the event to every active and enabled component of target with the handler; re-checks
// target and each component after every call, since handlers switch things off and destroy them.
template <class Handler, class Call>
void Execute(const Ref<SceneObject>& target, const PointerEventData& event, Call call) {
    SceneObject* object = target.Get();
    if (!object)
        return;
    // The receivers are gathered before the first call, because a handler that adds or removes
    // components would disturb a loop over Components().
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->Components()) {
        if (dynamic_cast<Handler*>(c.get()))
            receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !target || !c->IsActiveAndEnabled())
            continue;
        call(*dynamic_cast<Handler*>(c), event);
    }
}

const EventCamera* CameraOf(const Graphic* graphic) {
    if (!graphic)
        return nullptr;
    const Canvas* canvas = graphic->GetCanvas();
    return canvas ? canvas->GetEventCamera() : nullptr;
}

SceneObject* ObjectOf(Graphic* graphic) {
    return graphic ? &graphic->Object() : nullptr;
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
    if (EventSystem* existing = world.GetModule<EventSystem>())
        return *existing;
    return world.AddModule<EventSystem>(world);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<Graphic*> hits;
    const std::vector<CanvasLayer> layers = CollectCanvasLayers(world_);
    // Layers and their graphics come bottom first, so both are walked backwards to put the
    // top-most hit at the front, where Raycast takes it.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const EventCamera* camera = layer->canvas->GetEventCamera();
        const bool overlay =
            layer->canvas->RootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
        // A null camera means the overlay's straight look along z to the functions in
        // event_camera.h, so a world-space canvas without a camera has to be left out here.
        if (!overlay && !camera)
            continue;
        for (auto g = layer->graphics.rbegin(); g != layer->graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget)
                continue;
            if (RectangleContainsScreenPoint(graphic->GetRectTransform(), screenPoint, camera)) {
                hits.push_back(graphic);
            }
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

EventSystem::PointerState& EventSystem::StateOf(int pointerId, Vec2 position) {
    auto [it, added] = pointers_.try_emplace(pointerId);
    PointerState& state = it->second;
    state.data.pointerId = pointerId;
    // Must be computed before the position is overwritten. A pointer last at x = 100 and now at x
    // = 130 gets a delta of 30; one seen for the first time gets zero.
    state.data.delta = added ? Vec2{0, 0} : position - state.data.position;
    state.data.position = position;
    return state;
}

// Sends exit to what the pointer left and enter to what it came onto, each from the object
// under it upwards, and records what is under it now.
void EventSystem::Hover(PointerState& state, Vec2 position) {
    Graphic* hit = Raycast(position);
    state.data.pointerCurrentRaycast = ObjectOf(hit);
    state.data.enterEventCamera = CameraOf(hit);

    std::vector<Ref<SceneObject>> now;
    // The chain holds the ancestors too. When the pointer goes from one child to its sibling,
    // their parent is in both chains and gets neither exit nor enter.
    for (SceneObject* o = ObjectOf(hit); o; o = o->Parent())
        now.emplace_back(o);
    auto contains = [](const std::vector<Ref<SceneObject>>& chain, const Ref<SceneObject>& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    const std::vector<Ref<SceneObject>> before = std::move(state.hovered);
    state.hovered = now;
    // State is complete by now and is not touched below this line, since a handler may erase the
    // pointer and leave the reference dangling. The loops use the local chains and this copy.
    const PointerEventData event = state.data;
    for (const Ref<SceneObject>& o : before) {
        if (o && !contains(now, o)) {
            Execute<PointerExitHandler>(o, event, [](auto& h, auto& e) { h.OnPointerExit(e); });
        }
    }
    for (const Ref<SceneObject>& o : now) {
        if (o && !contains(before, o)) {
            Execute<PointerEnterHandler>(o, event, [](auto& h, auto& e) { h.OnPointerEnter(e); });
        }
    }
}

void EventSystem::PointerDown(Vec2 position, int pointerId) {
    // A second press without a release between them first ends the old one at its last position,
    // so that its target still gets its up event.
    if (const PointerEventData* known = Pointer(pointerId); known && known->pressed) {
        PointerUp(known->position, pointerId);
    }
    Hover(StateOf(pointerId, position), position);
    // Enter and exit handlers may have made the pointer leave.
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    PointerEventData& data = it->second.data;
    SceneObject* hit = data.pointerCurrentRaycast.Get();
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressPosition = position;
    data.pressEventCamera = data.enterEventCamera;
    data.rawPointerPress = hit;
    SceneObject* press = FindHandler<PointerDownHandler>(hit);
    // An object that handles clicks but not presses is still remembered here, so that Release can
    // match it and send the click.
    data.pointerPress = press ? press : FindHandler<PointerClickHandler>(hit);
    data.pointerDrag = FindHandler<BeginDragHandler, DragHandler, EndDragHandler>(hit);
    // The copy keeps the targets and the press data intact even if a handler releases or erases
    // this pointer during the call.
    const PointerEventData event = data;
    Execute<PointerDownHandler>(event.pointerPress, event,
                                [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(Vec2 position, int pointerId) {
    Hover(StateOf(pointerId, position), position);
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    PointerEventData& data = it->second.data;
    // Without a drag handler the press does not become a drag, so it stays eligible for a click
    // however far the pointer moves.
    if (!data.pressed || !data.pointerDrag)
        return;
    // Measured from the press position, not from the last move. With a threshold of 10, two moves
    // of 6 to the right give 6 and then 12, so the second one begins the drag and makes a click
    // impossible.
    if (!data.dragging && (position - data.pressPosition).Length() >= pixelDragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
        const PointerEventData event = data;
        Execute<BeginDragHandler>(event.pointerDrag, event,
                                  [](auto& h, auto& e) { h.OnBeginDrag(e); });
    }
    // Handlers may have released this pointer meanwhile.
    const PointerEventData* now = Pointer(pointerId);
    // The move that begins a drag also sends OnDrag, with the delta of that move alone: 6 in the
    // example above, not 12.
    if (now && now->pressed && now->dragging && !(now->delta == Vec2{0, 0})) {
        const PointerEventData event = *now;
        Execute<DragHandler>(event.pointerDrag, event, [](auto& h, auto& e) { h.OnDrag(e); });
    }
}

void EventSystem::PointerUp(Vec2 position, int pointerId) {
    const PointerEventData* known = Pointer(pointerId);
    // Going through PointerMove lets the last stretch start or continue a drag before the release.
    if (known && !(known->position == position))
        PointerMove(position, pointerId);
    // If handlers dropped the pointer during that move, this makes a new one that is not pressed,
    // and the call ends below.
    PointerState& state = StateOf(pointerId, position);
    if (!state.data.pressed)
        return;
    // Looks again even if the position is the same, because the scene may have changed since, and
    // Release compares the press with what is under the pointer now.
    Hover(state, position);
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end() && it->second.data.pressed)
        Release(it->second);
}

void EventSystem::Release(PointerState& state) {
    const int pointerId = state.data.pointerId;
    // Keeps the targets, the drag flag and the click eligibility, which the lines below clear in
    // the state. After the first Execute, state may be gone and only this copy and the id are
    // used.
    PointerEventData event = state.data;
    event.pressed = false;
    // The state is cleared first, so that a handler that asks sees the pointer released.
    state.data.pressed = false;
    state.data.dragging = false;
    state.data.eligibleForClick = false;
    state.data.pointerPress.Reset();
    state.data.pointerDrag.Reset();
    state.data.rawPointerPress.Reset();

    Execute<PointerUpHandler>(event.pointerPress, event,
                              [](auto& h, auto& e) { h.OnPointerUp(e); });
    const PointerEventData* now = Pointer(pointerId);
    SceneObject* over = now ? now->pointerCurrentRaycast.Get() : nullptr;
    // A click needs the release to lead to the pressed object. Letting go over a label inside a
    // button counts, as the search climbs from the label to the button; letting go beside the
    // button does not.
    if (event.eligibleForClick && event.pointerPress &&
        FindHandler<PointerClickHandler>(over) == event.pointerPress.Get()) {
        Execute<PointerClickHandler>(event.pointerPress, event,
                                     [](auto& h, auto& e) { h.OnPointerClick(e); });
    }
    if (event.dragging) {
        Execute<EndDragHandler>(event.pointerDrag, event, [](auto& h, auto& e) { h.OnEndDrag(e); });
    }
}

void EventSystem::PointerLeave(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    // The last hovered object still stands as the one under the pointer, so this release can also
    // send a click.
    if (it->second.data.pressed)
        Release(it->second);
    // Handlers run by Release may have erased the pointer, so the old iterator cannot be used.
    it = pointers_.find(pointerId);
    if (it == pointers_.end())
        return;
    const std::vector<Ref<SceneObject>> before = std::move(it->second.hovered);
    PointerEventData event = it->second.data;
    event.pointerCurrentRaycast.Reset();
    // Erased before the exits are sent: a handler that asks for this pointer gets none, and one
    // that presses it again starts with a new state that this call does not remove.
    pointers_.erase(it);
    for (const Ref<SceneObject>& o : before) {
        Execute<PointerExitHandler>(o, event, [](auto& h, auto& e) { h.OnPointerExit(e); });
    }
}

void EventSystem::Click(Vec2 position, int pointerId) {
    // Both calls use the same position, so the release adds no movement that could turn the press
    // into a drag.
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

// The address stays good while other pointers come and go, as std::map does not move its entries,
// but not after this one is erased.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

}  // namespace Engine::UI
