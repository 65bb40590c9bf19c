#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// The rectangle of a UI element, laid out in its parent's rectangle by anchors and a pivot.
// The object's Transform stays the truth for where the element is: anchoredPosition is read
// from and written to its local position, so code that moves the transform directly (a
// joystick knob, a health bar) and code that sets anchored positions agree. When a rectangle
// changes size, its children keep their anchored positions, so they stay pinned to their
// anchors.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The object's RectTransform, added if it has none yet.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // Position of the pivot relative to the anchor reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the size along one axis `size`, whatever the anchors stretch.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this element's own local space (the pivot is the origin).
  Rect rect() const;
  // Corners lower-left, upper-left, upper-right, lower-right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  // The RectTransform of the immediate parent, or null (a root, or a parent outside the UI).
  RectTransform* parentRect() const;

 private:
  static Rect ComputeRect(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 sizeDelta);
  static Vector2 AnchorReference(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
  Rect ParentRectOrEmpty() const;
  // Re-places this element after its parent's rectangle changed from `oldParent`.
  void FollowParent(Rect oldParent);
  void ChildrenFollow(Rect oldRect);
  template <class F>
  void ChangeLayout(F&& change);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
