/*
 * Derives world poses by walking up the parent chain, and sets them by converting the wanted world
 * value into the parent's space. Only local values are stored. The parent pointer and the parent's
 * child list describe the same link, so the methods that change the tree update both.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine {

// Multiplies scales per axis and ignores rotation between levels, so under a rotated parent with
// uneven scale it is only an approximation.
Vector3 Transform::lossyScale() const {
  return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 p) { _localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }

void Transform::SetRotation(Quaternion q) {
  _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * q : q;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 d = worldPoint - position();
  if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = _localRotation * Vector3::Scale(_localScale, p) + _localPosition;
  return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
  Vector3 v = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
  // An axis scaled to zero has no inverse; it gives 0 rather than infinity.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  for (Transform* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // The world pose is read while the old parent is still linked; afterwards it would be derived
  // from the new one.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is 0,
    // the world value itself is kept.
    _localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  _gameObject->OnParentChanged();
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this child: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// One past the last valid index when there is a parent; the clamp in SetSiblingIndex brings it to
// the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? static_cast<int>(_parent->_children.size()) : 0); }

}  // namespace Engine
