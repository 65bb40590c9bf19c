/*
 * Defines the game object, which owns its components and embeds its transform, with the templates
 * that add components and find them by type. Adding notes the type's frame hooks and size on the
 * component, then hands it to the world. A lookup goes through one object's components in the
 * order they were added, and the hierarchy variants repeat that over the transform's children or
 * parents. The component's own lookups forward to its game object and are defined at the end,
 * where that class is complete.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, Scene* scene);
  ~GameObject() override;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  World& world() const { return *_world; }
  Scene* scene() const { return _scene; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    // This and the size below must be filled in before Attach, which registers the component with
    // the world; the concrete type is known only here.
    ref._frameHooks = FrameHooks::Of<T>();
    // Size in 64-byte lines, rounded up and capped: 200 bytes give 263 / 64 = 4, while 1000 bytes
    // would give 16 and are cut to 6.
    ref._lines = static_cast<uint8_t>(std::min<size_t>(kMaxPrefetchLines, (sizeof(T) + 63) / 64));
    // Moving the pointer leaves the component where it is on the heap, so ref still refers to it.
    Attach(std::move(c));
    return ref;
  }
  // First component that is a T (classes and interfaces alike), or null.
  template <class T>
  T* GetComponent() const {
    // A component marked destroyed can still be in the list, so it is passed over.
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole subtree
  // into one vector.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  // Depth first, this object included; inactive children are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Ends the search for the whole subtree, as nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : _transform.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // Starts with this object and climbs to the root. Active state is not checked, so a component on
  // an inactive ancestor is found too.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  void SetActive(bool active);
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  bool isDestroyed() const { return _destroyed; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  std::string tag = "Untagged";
  int layer = 0;  // 0..31

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActive(bool parentActive);

  World* _world;
  Scene* _scene;
  Transform _transform;
  // Declared after _transform and therefore destroyed before it, so the transform still exists
  // while component destructors run.
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  // Cached result of this object's switch and its ancestors', rewritten by RefreshActive.
  bool _activeInHierarchy = true;
  bool _destroyed = false;
};

// Inline: every component reaches its transform, most of them every frame.
inline Transform& Component::transform() const {
  return _gameObject->transform();
}
inline World& Component::world() const {
  return _gameObject->world();
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
  return _gameObject->GetComponentInChildren<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine
