#include "game/combat/InvincibilitySystem.h"

#include "game/shared/TimeSystem.h"
#include "platform/engine/Math.h"

namespace Pitfray {

bool InvincibilitySystem::IsInvincible(int32_t id) const {
  if (!_always.empty() && _always.count(id)) return true;
  auto it = _invincibleList.find(id);
  return it != _invincibleList.end() && it->second >= TimeSystem::CurrentTime;
}

void InvincibilitySystem::RegisterInvincibleTime(int32_t id, float duration) {
  if (Engine::Mathf::Approximately(duration, 0.0f)) return;
  _invincibleList[id] = TimeSystem::CurrentTime + duration;
}

void InvincibilitySystem::SetAlwaysInvincible(int32_t id, bool always) {
  if (always)
    _always.insert(id);
  else
    _always.erase(id);
}

}  // namespace Pitfray
