/*
 * Finds which canvas governs a tree of elements and fits an overlay root to the screen. Mode,
 * camera and scale settings are read from the outermost canvas, so a nested canvas gets the same
 * scale and camera as its root. Enabling puts the canvas in the world's kept list and lays it out
 * at once.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// Starts at the parent because GetComponentInParent also looks at the object it is called on.
// Starting at the object would find the same canvas again, and the loop in RootCanvas would not
// end.
Canvas* CanvasAbove(const SceneObject& object) {
    SceneObject* parent = object.Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Vec2 ScreenSize(World& world) {
    const Resolution r = world.App().CurrentResolution();
    return {static_cast<float>(r.width), static_cast<float>(r.height)};
}

}  // namespace

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Of(Object());
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(root->Object()))
        root = above;
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

void Canvas::OnEnabled() {
    GetWorld().Keep(*this, typeid(Canvas));
    UpdateLayout();
}

void Canvas::OnDisabled() {
    GetWorld().Drop(*this, typeid(Canvas));
}

bool Canvas::IsRootCanvas() const {
    return CanvasAbove(Object()) == nullptr;
}

bool Canvas::IsSortingRoot() const {
    return overrideSorting || IsRootCanvas();
}

const EventCamera* Canvas::GetEventCamera() const {
    const Canvas& root = RootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return dynamic_cast<const EventCamera*>(root.worldCamera.Get());
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (!root.scaleWithScreenSize || root.renderMode != RenderMode::ScreenSpaceOverlay)
        return 1;
    const Vec2 screen = ScreenSize(Object().GetWorld());
    const Vec2 reference = root.referenceResolution;
    // Keeps zero sizes out of the divisions and logarithms below, and keeps the factor above zero,
    // since UpdateLayout divides by it.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    if (root.expand)
        return std::min(screen.x / reference.x, screen.y / reference.y);
    const float match = std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With a 1280x720 reference on a 2560x720 screen the logarithms are 1 and 0. A match of 0.5
    // gives exp2(0.5), about 1.41, where expand would give min(2, 1) = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::UpdateLayout() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas())
        return;
    const Vec2 screen = ScreenSize(Object().GetWorld());
    const float scale = ScaleFactor();
    RectTransform& rect = GetRectTransform();
    Transform& t = Object().transform;
    // At 1920x1080 with the default reference the scale is 1.5 and the size 1280x720, which covers
    // the screen once scaled.
    const Vec2 size = screen * (1.0f / scale);
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    // This runs every frame, so the setters are skipped when nothing would change.
    if (rect.SizeDelta() == size && rect.Pivot() == Vec2{0.5f, 0.5f} &&
        t.LocalScale() == Vec3{scale, scale, scale} && t.Position() == centre &&
        t.Rotation() == Quat::Identity()) {
        return;
    }
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    t.SetLocalScale({scale, scale, scale});
    t.SetPositionAndRotation(centre, Quat::Identity());
}

}  // namespace Engine::UI
