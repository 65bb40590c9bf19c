#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Pitfray {

// Per-object invincibility windows, keyed by the instance id of the victim's HealthComponent and
// holding the game-clock time at which each window ends. A settings asset shared by every damage
// source; it outlives levels, and since ids are never reused, stale entries never match. Stale
// entries are swept as the list grows (windows that ended, and windows of an earlier level's
// clock), so the list holds about as many entries as victims were hit lately, however many
// levels are played.
class InvincibilitySystem {
 public:
  // True while the window of `id` has not ended; its end instant is still protected.
  bool IsInvincible(int32_t id) const;
  // A zero duration records nothing, so such a victim can be hit any number of times.
  void RegisterInvincibleTime(int32_t id, float duration);
  // The asset is unloaded: every window is forgotten.
  void OnDisable() {
    _invincibleList.clear();
    _always.clear();
  }
  // A victim no hit lands on until this is switched off again, whatever its windows (a debug
  // option makes the player invincible with it).
  void SetAlwaysInvincible(int32_t id, bool always);
  bool IsAlwaysInvincible(int32_t id) const { return _always.count(id) != 0; }

  const std::unordered_map<int32_t, float>& invincibleList() const { return _invincibleList; }

 private:
  void SweepStale();

  std::unordered_map<int32_t, float> _invincibleList;
  std::unordered_set<int32_t> _always;
  float _longestDuration = 0.0f;  // of every window opened
  size_t _sweepAt = MIN_SWEEP;    // the size at which the next sweep runs
  static constexpr size_t MIN_SWEEP = 64;
};

}  // namespace Pitfray
