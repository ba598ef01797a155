// A canvas: the root of a tree of UI elements, and the unit of drawing order.
//
// Build a screen like this:
//   SceneObject& root = UI::CreateUIObject(world, "HUD", nullptr);
//   UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
//   canvas.sortingOrder = 2;
//   SceneObject& bar = UI::CreateUIObject(world, "Fuel", &root, {200, 20}, {0, -300});
//   bar.AddComponent<UI::Image>().type = UI::ImageType::Filled;
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything, laid out against the screen. The canvas sizes its
//                       own rectangle to the screen divided by its scale factor, centres it on the
//                       screen and scales it by that factor, so that the world space of an overlay
//                       canvas is the screen in pixels (origin lower left).
//   WorldSpace          placed in the 3D world by its Transform and size delta like any other
//                       element, and seen through worldCamera (which pointer events use).
//
// Scaling: with scaleWithScreenSize the scale factor is screen / referenceResolution, taken on
// the width when matchWidthOrHeight is 0, on the height when it is 1, and blended on a logarithmic
// scale in between (0.5 treats a wider and a taller screen alike). Without it the scale is 1 and
// elements keep their pixel sizes. Aspect is always kept: one factor for both axes.
//
// Drawing order (draw_order.h): world-space canvases first, then overlay canvases by ascending
// sortingOrder (equal orders in hierarchy order); within a canvas, elements in hierarchy order,
// each drawn over the ones before. A canvas inside another canvas belongs to the outer one's
// drawing unless overrideSorting is set; then it is drawn as a canvas of its own with its own
// sortingOrder. A disabled canvas hides everything under it.
//
// The overlay layout follows the screen resolution (App().CurrentResolution()): the canvas
// applies it when it is enabled and every frame, and the event system and the renderer call
// UpdateLayout before they use it. Code that changes the resolution and reads positions at once
// calls UpdateLayout itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Engine::UI {

class EventCamera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public ComponentOf<Canvas, Behaviour> {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Only for a canvas inside another: draw as a canvas of its own with sortingOrder.
    bool overrideSorting = false;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // Instead of matching: the whole reference rectangle always fits on the screen (the smaller
    // of the width's and the height's factor), so a layout made for it never overlaps itself on
    // a narrower or a wider screen; the extra room goes to the side that has it.
    bool expand = false;
    // For world-space canvases: the camera that sees them. Must also be an EventCamera.
    Ref<Component> worldCamera;

    RectTransform& GetRectTransform() const;
    // The outermost canvas above or at this one; the one whose mode and camera count.
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    bool IsRootCanvas() const;
    // Whether this canvas is drawn as a unit of its own (a root, or overriding its sorting).
    bool IsSortingRoot() const;
    // The camera pointer events on this canvas are seen through; none for overlay canvases.
    const EventCamera* GetEventCamera() const;

    // The factor between reference pixels and screen pixels (1 when not scaling).
    float ScaleFactor() const;
    // Lays an overlay root canvas out against the current screen; does nothing otherwise.
    void UpdateLayout();

    // The world keeps the shown canvases, so that the renderer and the event system find them
    // every frame without walking the whole scene.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override { UpdateLayout(); }
};

}  // namespace Engine::UI
