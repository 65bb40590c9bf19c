#pragma once
#include "platform/engine/Component.h"

namespace Engine {

class GameObject;

// Fades, disables or lets the pointer through a whole subtree of UI at once. Groups nest: their
// alphas multiply and any group that says no wins, until a group that ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Combined alpha of the enabled groups on the object and its ancestors, clamped to [0, 1].
  static float GroupAlpha(const GameObject& object);
  // False when an enabled group on the object or an ancestor sets the flag to false.
  static bool BlocksRaycasts(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);

 protected:
  void Awake() override;
};

}  // namespace Engine
