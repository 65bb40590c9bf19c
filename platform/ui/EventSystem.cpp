/*
 * Passes pointer queries to the world's UIModule, where each event system registers while it is
 * enabled. No pointer state is kept here, and without a module the queries answer null, false or
 * an empty list.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/World.h"
#include "platform/ui/UIModule.h"

namespace Engine {

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  UIModule* ui = w ? w->FindModule<UIModule>() : nullptr;
  return ui ? ui->currentEventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return pointerOverGameObject() != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int) const {
  return IsPointerOverGameObject();
}

GameObject* EventSystem::pointerOverGameObject() const {
  // A disabled event system reports nothing, even if the module still has an object under the
  // pointer.
  if (!isActiveAndEnabled()) return nullptr;
  UIModule* ui = world().FindModule<UIModule>();
  return ui ? ui->pointerOverObject() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  // Cleared before the module is looked up, so results from an earlier call never survive.
  results.clear();
  if (UIModule* ui = world().FindModule<UIModule>()) ui->RaycastAll(screenPoint, results);
}

void EventSystem::OnEnable() {
  world().GetModule<UIModule>().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
  if (auto* ui = world().FindModule<UIModule>()) ui->RemoveEventSystem(*this);
}

}  // namespace Engine
