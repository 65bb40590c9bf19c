#include "game/coins/CoinGathererSystem.h"

#include "game/coins/CoinScript.h"

namespace Pitfray {

CoinGathererSystem* CoinGathererSystem::instance = nullptr;

void CoinGathererSystem::Awake() {
  instance = this;
}

void CoinGathererSystem::Start() {
  if (waveEndEvent) waveEndEvent->AddListener(this, &CoinGathererSystem::OnWaveEnd);
  if (gameEndEvent) gameEndEvent->AddListener(this, &CoinGathererSystem::OnGameEnd);
}

void CoinGathererSystem::OnDisable() {
  if (waveEndEvent) waveEndEvent->RemoveListener(this, &CoinGathererSystem::OnWaveEnd);
  if (gameEndEvent) gameEndEvent->RemoveListener(this, &CoinGathererSystem::OnGameEnd);
}

void CoinGathererSystem::OnDestroy() {
  // The next level's gatherer takes over; coins never reach a gatherer that is gone.
  if (instance == this) instance = nullptr;
}

void CoinGathererSystem::RegisterCoin(CoinScript& coin) {
  _coinsSpawned.emplace_back(&coin);
}

void CoinGathererSystem::OnWaveEnd() {
  for (size_t i = _coinsSpawned.size(); i-- > 0;) {
    CoinScript* coin = _coinsSpawned[i].get();
    if (coin && !coin->Collected() && playerTransform) coin->TweenToTarget(*playerTransform);
  }
  // Pulled coins are no longer tracked: only their touch credits them now.
  _coinsSpawned.clear();
}

void CoinGathererSystem::OnGameEnd() {
  for (size_t i = _coinsSpawned.size(); i-- > 0;) {
    CoinScript* coin = _coinsSpawned[i].get();
    if (coin && !coin->Collected()) coin->InstantPickUp();
  }
  _coinsSpawned.clear();
}

}  // namespace Pitfray
