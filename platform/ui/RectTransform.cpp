/*
 * Derives each rectangle on demand from the parent's rectangle, the anchors, the pivot and the
 * size delta; only the last three are stored, and the position lives in the Transform. Layout
 * setters go through ChangeLayout, which holds the anchored position steady and then passes the
 * old rectangle down to the children. Each child uses that old rectangle to recover where it was
 * anchored, moves, and repeats the step for its own children if its rectangle changed too.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace Engine {
namespace {
// Compares the origin as well as the size, because a new pivot shifts the rectangle in local space
// without resizing it.
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

Rect RectTransform::ComputeRect(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                Vector2 sizeDelta) {
  // With anchors 0 to 1 in a parent 200 wide and a size delta of -20, the width is 180; a pivot of
  // 0.5 then puts the left edge at -90.
  Vector2 size = Mul(anchorMax - anchorMin, parent.size()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(Rect parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  Vector2 origin{parent.x, parent.y};
  Vector2 a0 = origin + Mul(anchorMin, parent.size());
  Vector2 a1 = origin + Mul(anchorMax, parent.size());
  // The pivot picks a point between the two anchors. In a parent spanning -100 to 100, anchors 0
  // and 0.5 lie at -100 and 0, so a pivot of 0.5 gives -50.
  return a0 + Mul(a1 - a0, pivot);
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  return ComputeRect(ParentRectOrEmpty(), _anchorMin, _anchorMax, _pivot, _sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 local = transform().localPosition();
  return Vector2(local.x, local.y) - AnchorReference(ParentRectOrEmpty(), _anchorMin, _anchorMax, _pivot);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector2 ref = AnchorReference(ParentRectOrEmpty(), _anchorMin, _anchorMax, _pivot);
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, local.z});
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  // Read before the change, since the anchored position is computed from the very anchors and
  // pivot about to be replaced.
  Vector2 anchored = anchoredPosition();
  Rect old = rect();
  change();
  SetAnchoredPosition(anchored);
  if (!SameRect(old, rect())) ChildrenFollow(old);
}

void RectTransform::ChildrenFollow(Rect oldRect) {
  for (Transform* child : transform().children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->FollowParent(oldRect);
}

void RectTransform::FollowParent(Rect oldParent) {
  Vector3 local = transform().localPosition();
  // The parent already has its new rectangle, so anchoredPosition() would measure from the wrong
  // point. For a child at local x 40 anchored to the right edge, a centred parent growing from 100
  // to 200 wide moves the reference from 50 to 100: the anchored -10 is kept and the child lands
  // at 90.
  Vector2 anchored = Vector2(local.x, local.y) - AnchorReference(oldParent, _anchorMin, _anchorMax, _pivot);
  Rect oldMine = ComputeRect(oldParent, _anchorMin, _anchorMax, _pivot, _sizeDelta);
  SetAnchoredPosition(anchored);
  // An element whose anchors coincide keeps its rectangle when the parent resizes, so the descent
  // stops there.
  if (!SameRect(oldMine, rect())) ChildrenFollow(oldMine);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  ChangeLayout([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  ChangeLayout([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Both anchors change within one layout pass, so the children follow once and never see a
  // half-updated pair.
  ChangeLayout([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  ChangeLayout([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  ChangeLayout([&] { _sizeDelta = v; });
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  // Moves the lower-left corner and leaves the upper-right where it was. With a pivot of 0.5, an
  // offset of 10 shrinks the size by 10 and shifts the pivot by 5.
  Vector2 anchored = anchoredPosition() + Mul(offset, Vector2::one() - _pivot);
  SetSizeDelta(_sizeDelta - offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 anchored = anchoredPosition() + Mul(offset, _pivot);
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // Without a parent rectangle this is zero, so the size delta becomes the whole size. In a parent
  // 200 wide with anchors 0 to 0.5, a size of 150 needs a delta of 50.
  Vector2 parentSize = ParentRectOrEmpty().size();
  Vector2 delta = _sizeDelta;
  if (axis == Axis::Horizontal)
    delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  else
    delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

}  // namespace Engine
