#include "game/combat/HealthSystem.h"

#include "framework/logging/DevLog.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Utils.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace Pitfray {

using Engine::Vector2;
using Engine::Vector3;

void HealthSystem::AddData(HealthComponent& target) {
  if (!healthCanvas || !target.HealthBarTemplate()) {
    // Without a canvas or a bar to make the entity is still brought to full health, as
    // registration promises; it just shows no bar.
    Korvelsoft::DevLog::LogWarning(
        LOG_CATEGORY, healthCanvas ? "Missing health bar template for '" + target.gameObject().Name() + "'"
                                   : std::string("Missing health canvas"));
    target.ResetHealth();
    return;
  }
  HealthBar& bar = Engine::Instantiate(target.HealthBarTemplate(), &healthCanvas->transform());
  Place(target.transform(), bar.gameObject(), target.HealthBarOffset());
  target.AssignHealthBar(bar);
  _targets.push_back(HealthBarData{&target.gameObject(), &bar.gameObject(), target.HealthBarOffset()});
}

void HealthSystem::RemoveData(Engine::Transform& target) {
  for (size_t i = _targets.size(); i-- > 0;) {
    Engine::GameObject* entity = _targets[i].t.get();
    if (!entity || &entity->transform() != &target) continue;
    if (Engine::GameObject* bar = _targets[i].healthBar.get()) Engine::Destroy(*bar);
    _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void HealthSystem::LateUpdate() {
  for (size_t i = _targets.size(); i-- > 0;) {
    HealthBarData& data = _targets[i];
    Engine::GameObject* entity = data.t.get();
    if (!entity || entity->isDestroyed()) {
      // The bar stays where it was last placed.
      _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (Engine::GameObject* bar = data.healthBar.get()) Place(entity->transform(), *bar, data.offset);
  }
}

void HealthSystem::Place(const Engine::Transform& entity, Engine::GameObject& bar, Vector2 offset) const {
  const Engine::Camera* camera = mainCamera ? mainCamera : Engine::Camera::main();
  if (!camera || !healthCanvas) return;
  const Vector3 screen = camera->WorldToScreenPoint(entity.position());
  const Vector2 point = Utils::ConvertScreenPoint(*healthCanvas, Vector2(screen.x, screen.y)) + offset;
  bar.transform().SetPosition(Vector3(point.x, point.y, healthCanvas->transform().position().z));
}

}  // namespace Pitfray
