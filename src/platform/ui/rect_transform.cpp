/*
 * Lays out UI rectangles from anchors, pivot and size delta, on top of the object's ordinary
 * Transform. Sizes and rectangles are not stored: Size and GetRect compute them on request,
 * walking up through the parents. The anchored position is likewise derived, as the local position
 * minus AnchorReference. Layout setters therefore go through Relayout, which saves the anchored
 * positions of the subtree, applies the change and writes them back.
 */
#include "platform/ui/rect_transform.h"

#include <utility>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Engine::UI {
namespace {

// Every RectTransform at and below object, stopping at objects without one: what lies under a
// plain object is laid out against that object and is not touched by a change above it.
void CollectLayout(SceneObject& object, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return;
    out.emplace_back(rect, rect->AnchoredPosition());
    for (SceneObject* child : object.Children())
        CollectLayout(*child, out);
}

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        return *rect;
    return object.AddComponent<RectTransform>();
}

template <class Change>
void RectTransform::Relayout(Change&& change) {
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    // Must run before the change: anchored positions are computed from the very fields it alters,
    // so reading them afterwards would give shifted values. The cost grows with the subtree below
    // this element.
    CollectLayout(Object(), kept);
    change();
    // The order of restoring does not matter, since AnchorReference uses the parent's size and
    // pivot but not its position.
    for (auto& [rect, position] : kept)
        rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    Relayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Relayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Both anchors change in one pass, so the subtree is saved and restored once.
    Relayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    Relayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Relayout([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::StretchToParent() {
    Relayout([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {0, 0};
    });
    // Has to follow Relayout, which puts the old anchored position back.
    SetAnchoredPosition({0, 0});
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return {0, 0};
    const Rect area = parent->GetRect();
    // The pivot picks the point between the anchors. In a parent of 400 x 200 with a centred
    // pivot, anchors (0,0) and (1,1) with pivot (0, 0.5) give the point (0, 0.5), which is (-200,
    // 0) in the parent's space.
    const Vec2 point = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return area.Min() + area.Size() * point;
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = Object().transform.LocalPosition();
    return Vec2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec2 local = AnchorReference() + position;
    // Layout is flat, so the depth set on the Transform is carried over.
    Object().transform.SetLocalPosition({local.x, local.y, Object().transform.LocalPosition().z});
}

Vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{0, 0};
    // With a parent 400 wide, anchors 0 and 1 and a size delta of -20, the width is 380. Equal
    // anchors cancel the parent's share.
    return sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
}

void RectTransform::SetSize(Vec2 size) {
    // Only the difference is added, so the stretched part stays out of the delta: going from 380
    // to 300 turns -20 into -100.
    SetSizeDelta(sizeDelta_ + (size - Size()));
}

Rect RectTransform::GetRect() const {
    const Vec2 size = Size();
    // Puts the pivot at the origin: width 100 with pivot 0.25 spans -25 to 75.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 RectTransform::LocalScale() const {
    return Object().transform.LocalScale();
}

void RectTransform::SetLocalScale(Vec3 scale) {
    Object().transform.SetLocalScale(scale);
}

Vec3 RectTransform::WorldPosition() const {
    return Object().transform.Position();
}

void RectTransform::SetWorldPosition(Vec3 position) {
    Object().transform.SetPosition(position);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = Object().transform;
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y, 0})};
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    // Looks at the direct parent only, so a plain object in between cuts the element off from
    // rectangles higher up.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    Object().SetParent(parent, keepWorldPlacement);
}

SceneObject& CreateUIObject(World& world, std::string name, SceneObject* parent, Vec2 sizeDelta,
                            Vec2 anchoredPosition) {
    SceneObject& object = world.CreateObject(std::move(name), parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return object;
}

}  // namespace Engine::UI
