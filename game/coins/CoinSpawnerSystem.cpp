/*
 * Draws the amounts of a drop, splits the money into equal coins and launches each from the same
 * spot, registering it with the current gatherer if there is one.
 */
#include "game/coins/CoinSpawnerSystem.h"

#include "game/coins/CoinGathererSystem.h"
#include "game/coins/CoinScript.h"
#include "game/pooling/ObjectPooler.h"

namespace Pitfray {

void CoinSpawnerSystem::SpawnCoin(const CoinDropData& dropData, Engine::Vector3 spawnPos) const {
  CoinSpawnData data;
  data.totalValue = dropData.coinValue.GetRandom();
  data.numberOfCoins = dropData.coinAmountToSpawn.GetRandom();
  data.spawnPosition = spawnPos;
  data.force = dropData.force;
  SpawnCoin(data);
}

void CoinSpawnerSystem::SpawnCoin(const CoinSpawnData& coinData) const {
  const int32_t total = coinData.totalValue;
  const int32_t count = coinData.numberOfCoins;
  // A total of 17 over 4 coins gives 4 each and a fifth coin of 1. A count of 0 avoids the
  // division and leaves the whole total to the remainder coin.
  const int32_t each = count == 0 ? 0 : total / count;
  for (int32_t i = 0; i < count; ++i) SpawnOne(each, coinData);
  const int32_t remainder = total - each * count;
  if (remainder >= 1) SpawnOne(remainder, coinData);
}

void CoinSpawnerSystem::SpawnOne(int32_t value, const CoinSpawnData& coinData) const {
  CoinScript* coin = Tintmarch::Helpers::Pooling::ObjectPooler::GetOrCreateAvailableObject(coinTemplate);
  if (!coin) return;
  coin->SetUpCoin(value, coinData.spawnPosition, coinData.force);
  if (CoinGathererSystem::instance) CoinGathererSystem::instance->RegisterCoin(*coin);
}

}  // namespace Pitfray
