#include "game/combat/InvincibilitySystem.h"

#include <algorithm>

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
  if (duration > _longestDuration) _longestDuration = duration;
  if (_invincibleList.size() >= _sweepAt) SweepStale();
}

void InvincibilitySystem::SweepStale() {
  // A window that ended can never protect again. One that ends later than any window opened now
  // could was opened on an earlier level's clock (the clock restarts with every level).
  const float now = TimeSystem::CurrentTime;
  const float latest = now + _longestDuration;
  std::erase_if(_invincibleList, [&](const auto& entry) { return entry.second < now || entry.second > latest; });
  // Twice what is left: sweeps stay rare while the list is large for good reason.
  _sweepAt = std::max(MIN_SWEEP, _invincibleList.size() * 2);
}

void InvincibilitySystem::SetAlwaysInvincible(int32_t id, bool always) {
  if (always)
    _always.insert(id);
  else
    _always.erase(id);
}

}  // namespace Pitfray
