/*
 * Builds screen elements in layers: Element and Fill create placed objects, Picture and Label add
 * an image or text, and the remaining helpers combine those steps into panels, buttons, icons and
 * gauges. A parent has to exist before its children, so a screen starts from Canvas and works
 * inwards. The helpers keep no state of their own; they return the new object or one of its
 * components for the caller to adjust.
 */
#include "scenes/kit/ui/ui_kit.h"

#include <algorithm>

namespace Zelqor::Scenes::Kit {

using Engine::SceneObject;
using Engine::Vec2;

SceneObject& Canvas(Engine::World& world, const std::string& name, int sortingOrder) {
    SceneObject& root = Engine::UI::CreateUIObject(world, name, nullptr);
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The screens are laid out on 1280 x 720: kept whole on any window, portrait included.
    canvas.expand = true;
    return root;
}

// The one anchor is used for both anchor corners and for the pivot, so the element keeps its own
// size and position runs between matching points: anchor {1, 1} with position {-10, -10} leaves 10
// pixels to the parent's top and right edges.
SceneObject& Element(Engine::World& world, SceneObject& parent, const std::string& name, Vec2 size,
                     Vec2 anchor, Vec2 position) {
    SceneObject& object = Engine::UI::CreateUIObject(world, name, &parent, size);
    auto& rect = *object.GetComponent<Engine::UI::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    return object;
}

SceneObject& Fill(Engine::World& world, SceneObject& parent, const std::string& name) {
    SceneObject& object = Engine::UI::CreateUIObject(world, name, &parent);
    object.GetComponent<Engine::UI::RectTransform>()->StretchToParent();
    return object;
}

Engine::UI::Image& Picture(SceneObject& object, Engine::Color color, const std::string& sprite) {
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

SceneObject& Panel(Engine::World& world, SceneObject& parent, const std::string& name, Vec2 size,
                   Vec2 anchor, Vec2 position, Engine::Color color) {
    SceneObject& object = Element(world, parent, name, size, anchor, position);
    Picture(object, color);
    return object;
}

Engine::UI::Text& Label(Engine::World& world, SceneObject& parent, const std::string& text,
                        int fontSize, Engine::UI::TextAnchor alignment, Engine::Color color) {
    SceneObject& object = Fill(world, parent, "Label");
    auto& label = object.AddComponent<Engine::UI::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

// The caption also names the object. Picture and button share that object, while the text sits on
// a child made by Label.
Engine::UI::Button& Button(Engine::World& world, SceneObject& parent, const std::string& caption,
                           Vec2 size, Vec2 anchor, Vec2 position, Engine::Color color,
                           std::function<void()> action, int fontSize) {
    SceneObject& object = Element(world, parent, caption, size, anchor, position);
    Picture(object, color, "rounded");
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.onClick.AddListener(std::move(action));
    Label(world, object, caption, fontSize);
    return button;
}

Engine::UI::Image& Icon(Engine::World& world, SceneObject& parent, const std::string& picture,
                        Vec2 size, Vec2 anchor, Vec2 position, Engine::Color color) {
    SceneObject& object = Element(world, parent, picture + " icon", size, anchor, position);
    auto& image = Picture(object, color, picture);
    image.raycastTarget = false;
    return image;
}

Engine::UI::Button& IconButton(Engine::World& world, SceneObject& parent, const std::string& name,
                               const std::string& caption, const std::string& picture, Vec2 size,
                               Vec2 anchor, Vec2 position, Engine::Color color,
                               std::function<void()> action, int fontSize) {
    SceneObject& object = Element(world, parent, name, size, anchor, position);
    Picture(object, color, "rounded");
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.onClick.AddListener(std::move(action));
    // Both the height and the text size limit the picture: a height of 60 with font size 24 gives
    // min(33.6, 32.4) = 32.4, while a height of 40 gives 22.4.
    const float icon = std::min(size.y * 0.56f, static_cast<float>(fontSize) * 1.35f);
    if (caption.empty()) {
        Icon(world, object, picture, {icon, icon}, {0.5f, 0.5f}, {0, 0});
        return button;
    }
    // The caption keeps the room right of the picture on one line: at the large text size a
    // caption that does not fit there shrinks rather than breaking a word, and the picture stays
    // where it is.
    constexpr float kMargin = 12, kGap = 8;
    Icon(world, object, picture, {icon, icon}, {0, 0.5f}, {kMargin, 0});
    // With a 32.4 picture on a button 240 wide, left is 52.4 and the caption gets 240 - 52.4 - 12
    // = 175.6. size.x has to exceed left plus kMargin for the caption to have any room.
    const float left = kMargin + icon + kGap;
    SceneObject& text =
        Element(world, object, "Caption", {size.x - left - kMargin, size.y}, {0, 0.5f}, {left, 0});
    Label(world, text, caption, fontSize).wrap = false;
    return button;
}

// The fill is a child stretched over the track, so a full bar matches the track at any size. The
// returned image is the fill's, so recolouring it leaves the track as it is.
Engine::UI::Image& Gauge(Engine::World& world, SceneObject& parent, const std::string& name,
                         Vec2 size, Vec2 anchor, Vec2 position, Engine::Color color) {
    SceneObject& track = Element(world, parent, name, size, anchor, position);
    Picture(track, Engine::Color{0, 0, 0, 0.5f}, "rounded");
    SceneObject& fill = Fill(world, track, name + " fill");
    auto& image = Picture(fill, color, "rounded");
    image.type = Engine::UI::ImageType::Filled;
    image.fillMethod = Engine::UI::FillMethod::Horizontal;
    return image;
}

}  // namespace Zelqor::Scenes::Kit
