#include "game/combat/InvincibilitySystem.h"

#include "game/shared/TimeSystem.h"
#include "platform/engine/Math.h"

namespace Pitfray {

bool InvincibilitySystem::IsInvincible(int32_t id) const {
  auto it = _invincibleList.find(id);
  return it != _invincibleList.end() && it->second >= TimeSystem::CurrentTime;
}

void InvincibilitySystem::RegisterInvincibleTime(int32_t id, float duration) {
  if (Engine::Mathf::Approximately(duration, 0.0f)) return;
  _invincibleList[id] = TimeSystem::CurrentTime + duration;
}

}  // namespace Pitfray
