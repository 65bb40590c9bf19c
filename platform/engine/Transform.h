#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class GameObject;

// Position, rotation and scale relative to the parent. World values are derived on demand,
// so a moved parent moves its children with no bookkeeping.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_gameObject; }

  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  void SetLocalRotation(Quaternion q) { _localRotation = q; }
  void SetLocalScale(Vector3 s) { _localScale = s; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }

  Vector3 position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
  Quaternion rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  // Euler degrees about the local axes (the engine's default space).
  void Rotate(Vector3 eulers) { _localRotation = _localRotation * Quaternion::Euler(eulers); }
  void RotateWorld(Vector3 eulers) { SetRotation(Quaternion::Euler(eulers) * rotation()); }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Transform* parent() const { return _parent; }
  Transform* root();
  // Keeps the world pose by default, as the engine does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const { return _children[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return _children; }
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Reorders the children at once, keeping the order of those `less` finds equal.
  template <class Less>
  void SortChildren(Less less) {
    std::stable_sort(_children.begin(), _children.end(), less);
  }
  // The same with a key taken once from each child instead of in every comparison, and no work
  // when the children are in order already; `scratch` is kept by the caller between calls.
  // Orders kept frame after frame change a little at a time, so each child is first moved only
  // past the ones it overtook; a shuffle that needs more moves than a few per child is finished
  // by the stable sort. Both give the stable sort's order.
  template <class Key, class KeyOf, class Before>
  void SortChildrenByKey(std::vector<std::pair<Key, Transform*>>& scratch, KeyOf keyOf, Before before) {
    scratch.clear();
    for (Transform* c : _children) scratch.emplace_back(keyOf(*c), c);
    size_t moves = 0;
    const size_t budget = 4 * scratch.size();
    for (size_t i = 1; i < scratch.size() && moves <= budget; ++i) {
      if (!before(scratch[i].first, scratch[i - 1].first)) continue;
      // Only past strictly later keys: equal keys keep their order.
      std::pair<Key, Transform*> child = std::move(scratch[i]);
      size_t j = i;
      for (; j > 0 && before(child.first, scratch[j - 1].first) && moves <= budget; --j, ++moves)
        scratch[j] = std::move(scratch[j - 1]);
      scratch[j] = std::move(child);
    }
    if (moves == 0) return;
    if (moves > budget)
      std::stable_sort(scratch.begin(), scratch.end(),
                       [&](const std::pair<Key, Transform*>& a, const std::pair<Key, Transform*>& b) {
                         return before(a.first, b.first);
                       });
    for (size_t i = 0; i < scratch.size(); ++i) _children[i] = scratch[i].second;
  }

 private:
  friend class World;
  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
};

}  // namespace Engine
