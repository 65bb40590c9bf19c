/*
 * Attaches components to a game object and keeps its active-in-hierarchy flag in step with its own
 * switch and its parent's flag. A toggle or a change of parent recomputes the flag, tells the
 * world if it changed, and carries the result down through the children.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : Object(std::move(name)), _world(&world), _scene(scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner comes first, because a component finds its world and transform through it.
  c->_gameObject = this;
  Component& ref = *c;
  _components.push_back(std::move(c));
  _world->Register(ref);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  _activeSelf = active;
  Transform* parent = _transform.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::OnParentChanged() {
  Transform* parent = _transform.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && _activeSelf;
  if (now != _activeInHierarchy) {
    // Stored before the world is told, so a nested refresh with the same outcome reports nothing
    // again.
    _activeInHierarchy = now;
    if (!_destroyed) _world->OnActiveChanged(*this);
  }
  // A hook above may have re-parented or toggled children; walk what is there now.
  for (size_t i = 0; i < _transform.children().size(); ++i)
    _transform.children()[i]->gameObject().RefreshActive(_activeInHierarchy);
}

}  // namespace Engine
