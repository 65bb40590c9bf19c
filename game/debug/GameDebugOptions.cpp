/*
 * Offers debug toggles, actions and a time-scale choice through the world's debug options module
 * while the component is enabled. The menu calls back into this object, whose methods change the
 * same health values, wave system and coin counter that play uses. Killing goes by health alone:
 * it is set to 0 and the deaths follow later. A missing player, wave system or counter turns the
 * action that needs it into a no-op.
 */
#include "game/debug/GameDebugOptions.h"

#include <cstdio>

#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/InvincibilitySystem.h"
#include "game/combat/Player.h"
#include "game/level/EnemyWaveSystem.h"
#include "platform/debug/DebugDraw.h"
#include "platform/debug/DebugShapes.h"
#include "platform/debug/FrameTimeGraph.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Pitfray {

void GameDebugOptions::OnEnable() {
  Engine::DebugOptions& options = world().GetModule<Engine::DebugOptions>();
  // The callbacks capture this, so the handles are held only while the component is enabled.
  _options.clear();
  _options.push_back(options.AddToggle(
      SHOW_DEBUG_SHAPES, [] { return Engine::DebugShapes::Visible(); },
      [](bool on) { Engine::DebugShapes::SetVisible(on); }));
  _options.push_back(options.AddToggle(
      FRAME_TIME_GRAPH, [] { return Engine::FrameTimeGraph::Visible(); },
      [](bool on) { Engine::FrameTimeGraph::SetVisible(on); }));
  _options.push_back(options.AddToggle(
      ENEMY_AND_OBJECT_COUNTS, [this] { return _showCounts; }, [this](bool on) { _showCounts = on; }));
  _options.push_back(options.AddToggle(
      INVINCIBLE_PLAYER, [this] { return _invincible; }, [this](bool on) { SetPlayerInvincible(on); }));
  _options.push_back(options.AddAction(
      ADD_COINS, [this] { AddCoins(); }, true));
  _options.push_back(options.AddAction(SKIP_TO_NEXT_WAVE, [this] { SkipToNextWave(); }));
  // Both end the level, which writes the coins and the level index to the save.
  _options.push_back(options.AddAction(
      WIN_LEVEL, [this] { WinLevel(); }, true));
  _options.push_back(options.AddAction(
      LOSE_LEVEL, [this] { LoseLevel(); }, true));
  std::vector<std::string> scales;
  for (float s : TIME_SCALES) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", s);
    scales.emplace_back(text);
  }
  // The getter compares exactly, which works because all four scales are exact floats. A time
  // scale outside the list, such as 0, gives -1 for no choice.
  _options.push_back(options.AddChoice(
      TIME_SCALE, std::move(scales),
      [] {
        for (int i = 0; i < static_cast<int>(std::size(TIME_SCALES)); ++i)
          if (Engine::Time::timeScale() == TIME_SCALES[i]) return i;
        return -1;
      },
      [](int i) { Engine::Time::SetTimeScale(TIME_SCALES[i]); }));
}

void GameDebugOptions::OnDisable() {
  _options.clear();
  // The invincibility system holds this flag itself, so it has to be taken back here.
  SetPlayerInvincible(false);
  _showCounts = false;
}

void GameDebugOptions::AddCoins() {
  if (coinGainThisRun) coinGainThisRun->SetValue(coinGainThisRun->Value() + coinsToAdd);
}

void GameDebugOptions::SetPlayerInvincible(bool on) {
  _invincible = on;
  Player* p = player.get();
  HealthComponent* health = p ? p->GetHealthComponent() : nullptr;
  // Invincibility is keyed by the instance id of the player's health component, not by the player.
  if (invincibilitySystem && health) invincibilitySystem->SetAlwaysInvincible(health->GetInstanceID(), on);
}

void GameDebugOptions::KillEnemies() {
  std::vector<Enemy*> enemies;
  world().FindObjectsByType(enemies);
  for (Enemy* e : enemies)
    if (HealthComponent* h = e->GetHealthComponent(); h && h->value > 0) h->value = 0;
}

void GameDebugOptions::SkipToNextWave() {
  EnemyWaveSystem* waves = waveSystem.get();
  if (!waves) return;
  // The wave system's update stands still until the minimum-traps gate is open, so both are set;
  // its next update then finds the countdown at 0 and starts the wave.
  if (!waves->waveStarted->Value()) {
    // Between waves (the traps' gate included): the countdown is over.
    waves->hasSetMinimumTraps->SetValue(true);
    waves->timeToNextSpawnStart->SetValue(0.0f);
    return;
  }
  // Enemies not yet spawned leave the wave's total first, so the kills can complete it. With 10 in
  // the wave, 3 dead, 4 standing and 3 unspawned, the total drops to 7 and the four deaths reach
  // it.
  waves->StopSpawning();
  KillEnemies();
}

void GameDebugOptions::WinLevel() {
  EnemyWaveSystem* waves = waveSystem.get();
  if (!waves) return;
  // The level is completed before the kills, so the deaths that follow find it won and do not end
  // a wave.
  waves->CompleteLevel();
  KillEnemies();
}

void GameDebugOptions::LoseLevel() {
  Player* p = player.get();
  if (!p || p->isDead()) return;
  // The player's own update sees it and dies, as from a last hit.
  if (HealthComponent* h = p->GetHealthComponent()) h->value = 0;
}

std::string GameDebugOptions::CountsText() const {
  std::vector<Enemy*> enemies;
  world().FindObjectsByType(enemies);
  int alive = 0;
  // Dead enemies still in the world are left out here, but the object count is the world's own.
  for (Enemy* e : enemies)
    if (HealthComponent* h = e->GetHealthComponent(); h && h->value > 0) ++alive;
  return "Enemies " + std::to_string(alive) + "   Objects " + std::to_string(world().objectCount());
}

void GameDebugOptions::LateUpdate() {
  if (!_showCounts) return;
  // Top left, under the round HUD.
  const float h = static_cast<float>(Engine::Screen::height()),
              w = static_cast<float>(Engine::Screen::width());
  Engine::DebugDraw::ScreenText({w * 0.03f, h * 0.76f}, CountsText(), Engine::Color(1, 1, 0.6f, 1));
}

}  // namespace Pitfray
