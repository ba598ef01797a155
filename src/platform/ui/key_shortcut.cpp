#include "platform/ui/key_shortcut.h"

#include <map>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// The frame each key was last handled in, kept with the world, so that one press of a key
// presses one button however many shortcuts share it.
class HandledKeys : public Module {
  public:
    std::map<Key, int64_t> frames;

    static HandledKeys& Of(World& world) {
        if (HandledKeys* existing = world.GetModule<HandledKeys>())
            return *existing;
        return world.AddModule<HandledKeys>();
    }
};

// Where the button is drawn in the drawing order (higher is on top), or -1.
int DrawnAt(World& world, const SceneObject& object) {
    int index = 0;
    int found = -1;
    for (const CanvasLayer& layer : CollectCanvasLayers(world)) {
        for (const Graphic* graphic : layer.graphics) {
            if (&graphic->Object() == &object)
                found = index;
            ++index;
        }
    }
    return found;
}

}  // namespace

bool KeyShortcut::Reachable() const {
    const Button* button = Object().GetComponent<Button>();
    if (!button || !button->interactable || !button->IsActiveAndEnabled())
        return false;
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    if (!rect)
        return false;
    const Vec3 centre = Object().transform.TransformPoint(
        {rect->GetRect().Center().x, rect->GetRect().Center().y, 0});
    const Graphic* top = EventSystem::Of(GetWorld()).Raycast({centre.x, centre.y});
    return top && (&top->Object() == &Object() || top->Object().IsDescendantOf(Object()));
}

void KeyShortcut::OnFrame() {
    World& world = GetWorld();
    if (!world.Input().GetKeyDown(key))
        return;
    auto [entry, first] = HandledKeys::Of(world).frames.try_emplace(key, -1);
    int64_t& handled = entry->second;
    if (handled == world.Time().frameCount)
        return;
    handled = world.Time().frameCount;
    // Of the buttons a tap could reach with this key, the one drawn on top.
    KeyShortcut* chosen = nullptr;
    int chosenAt = -2;
    for (KeyShortcut* shortcut : world.FindAllOfType<KeyShortcut>()) {
        if (shortcut->key != key || !shortcut->IsActiveAndEnabled() || !shortcut->Reachable())
            continue;
        const int at = DrawnAt(world, shortcut->Object());
        if (at > chosenAt) {
            chosen = shortcut;
            chosenAt = at;
        }
    }
    if (chosen)
        chosen->Object().GetComponent<Button>()->onClick.Invoke();
}

}  // namespace Engine::UI
