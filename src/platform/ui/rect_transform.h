// The placement of a UI element: a rectangle laid out inside its parent's rectangle.
//
// Every UI object carries one RectTransform next to its ordinary Transform. The rectangle is
// described the usual way:
//   anchors    two points (AnchorMin, AnchorMax) in the parent's rectangle, 0..1 on each axis
//              ((0,0) its lower left, (1,1) its upper right). Equal anchors pin the element to one
//              point; apart they stretch it with the parent.
//   pivot      the point of the element's own rectangle, 0..1, that its position refers to and
//              that it scales and rotates around.
//   anchored position   from the anchors' reference point to the pivot, in the parent's units.
//   size delta the element's size minus the part the anchors stretch over; with equal anchors it
//              is simply the size.
// x grows to the right and y upwards, as on the screen (origin at the lower left).
//
// The ordinary Transform stays the source of the object's placement: AnchoredPosition is read
// from its local position, so code that moves the object in the world (a tween of its world
// position, SetParent keeping the world placement) moves the anchored position with it. The other
// way round, changing anchors, pivot or size keeps the anchored positions of this element and of
// every element below it, as layout code expects.
//
// A RectTransform whose parent object has none is laid out against a parent of size zero at the
// parent's origin: its anchored position is then its local position. Canvases size their own
// rectangle to the screen (canvas.h).
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Engine {
class World;
}

namespace Engine::UI {

// A rectangle in some rectangle's local space: lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Lower and left edges inside, upper and right edges outside, so that two rectangles that
    // touch never both claim a point.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public ComponentOf<RectTransform, Component> {
  public:
    // The object's RectTransform; one is added if it has none yet.
    static RectTransform& Of(SceneObject& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    // Stretches over the whole parent (anchors (0,0) and (1,1), size delta and position zero).
    void StretchToParent();

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The element's size: the size delta plus the share of the parent's size between the anchors.
    Vec2 Size() const;
    // Sets the size delta so that Size() becomes size with the current anchors.
    void SetSize(Vec2 size);
    // The element's rectangle in its own local space; the pivot is at (0, 0).
    Rect GetRect() const;

    // Pass-throughs to the object's Transform, for code that thinks in UI terms.
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    // Lower left, upper left, upper right, lower right, in world space.
    std::array<Vec3, 4> WorldCorners() const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;
    // Moves the object under parent (none: to the root). With keepWorldPlacement false the
    // local placement is kept, so the anchored position stays as it was against the new parent.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);

  private:
    // Applies a change of this element's layout while every element at and below it keeps its
    // anchored position.
    template <class Change>
    void Relayout(Change&& change);
    // Where the anchors put the pivot in the parent's local space.
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// A new object with a RectTransform, under parent (usually a canvas or another UI object).
// sizeDelta and anchoredPosition are laid out with the default centred anchors and pivot.
SceneObject& CreateUIObject(World& world, std::string name, SceneObject* parent,
                            Vec2 sizeDelta = {100, 100}, Vec2 anchoredPosition = {0, 0});

}  // namespace Engine::UI
