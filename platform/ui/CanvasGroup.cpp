/*
 * Works out what the enabled canvas groups at and above an object add up to, using one shared walk
 * towards the root. Alphas multiply across the groups visited, while each flag query ends at the
 * first group that refuses.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/UITween.h"

namespace Engine {
namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    auto* g = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is passed over entirely, so its ignoreParentGroups doesn't end the walk
    // either.
    if (!g || !g->isActiveAndEnabled()) continue;
    if (!visit(*g) || g->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Clamped per group, so an alpha of 2 on a parent can't cancel 0.5 on a child.
    a *= Mathf::Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  // The assigned flag is also the visitor's answer: false ends the walk, true carries on upwards.
  ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allows = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allows = g.interactable; });
  return allows;
}

void CanvasGroup::Awake() {
  UITween::RegisterProperties();
}

}  // namespace Engine
