#pragma once
#include <cstdint>

#include "framework/numbers/MinMaxInt.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Pitfray {

class CoinScript;

// Drops money as pooled coins (a settings asset shared by every enemy).
struct CoinSpawnerSystem {
  // What one enemy template drops.
  struct CoinDropData {
    Korvelsoft::MinMaxInt coinValue{10, 20};        // total value, max excluded
    Korvelsoft::MinMaxInt coinAmountToSpawn{3, 5};  // number of coins, max excluded
    float force = 2.0f;                             // sideways launch strength
  };
  // A drop with its amounts drawn.
  struct CoinSpawnData {
    int32_t totalValue = 0;
    int32_t numberOfCoins = 0;
    Engine::Vector3 spawnPosition;
    float force = 0.0f;
  };

  Engine::Template<CoinScript> coinTemplate;

  void SpawnCoin(const CoinDropData& dropData, Engine::Vector3 spawnPos) const;
  // n coins of T / n each and, if anything is left, one more coin with the remainder.
  void SpawnCoin(const CoinSpawnData& coinData) const;

 private:
  void SpawnOne(int32_t value, const CoinSpawnData& coinData) const;
};

}  // namespace Pitfray
