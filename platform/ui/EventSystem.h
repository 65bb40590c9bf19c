#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {

class GameObject;

// The scene's entry to UI pointer handling; while one is enabled the UI receives the pointer.
// Answers whether the pointer is over a UI element, as found at this frame's dispatch.
class EventSystem : public Component {
 public:
  // The first enabled event system of the current world, or null.
  static EventSystem* current();

  // The platform has one pointer (mouse button 0 or the first touch): every pointer id gets
  // the same answer.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  GameObject* pointerOverGameObject() const;
  // Every raycastable graphic under a screen point right now, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
