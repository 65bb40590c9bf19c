/*
 * Follows the run frame by frame, keeps one record for each level begun and turns them into the
 * JSON report. OnFrameEnd waits until the probe finds a level, has Begin open a record and Sample
 * refresh it; the game-over event then fixes the result through OnLevelEnd. Scene teardown drops
 * the listener and the probe's pointers, but the records stay. ToJson still reads the world and
 * the shared assets, so it has to run before either is torn down.
 */
#include "app/RunReport.h"

#include "app/scenes/TrapAssets.h"

#include <algorithm>

#include "framework/consent/UserConsentService.h"
#include "game/analytics/FindService.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Player.h"
#include "game/level/EnemyKillTrackingSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameOverSystem.h"
#include "game/level/MainGameSystem.h"
#include "game/level/SaveGameSystem.h"
#include "game/shared/LevelEndData.h"
#include "game/shared/TrapId.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapKindUpgrade.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "game/tutorial/EndTutorial.h"
#include "platform/engine/Time.h"
#include "platform/vars/Assets.h"

namespace Pitfray {
namespace {

int ValueOr(const Engine::Variable<int>* v, int fallback) {
  return v ? v->Value() : fallback;
}

// The bare pointer does not keep the variable alive and may be null, so callers test it or go
// through ValueOr.
Engine::Variable<int>* SavedInt(const char* name) {
  return Engine::Assets::Instance().Get<Engine::Variable<int>>(name).get();
}

}  // namespace

RunReport::RunReport(Engine::World& world) : _world(world) {}

RunReport::~RunReport() = default;

// A level left before its end keeps the result "none" and counts neither here nor in defeats.
int RunReport::victories() const {
  return static_cast<int>(
      std::count_if(_levels.begin(), _levels.end(), [](const Level& l) { return l.result == "victory"; }));
}

int RunReport::defeats() const {
  return static_cast<int>(
      std::count_if(_levels.begin(), _levels.end(), [](const Level& l) { return l.result == "defeat"; }));
}

void RunReport::OnSceneLoaded(Engine::Scene& scene) {
  // Added on each load, so a scene visited twice is listed twice.
  _scenes.push_back(scene.name());
  _endTutorial = _world.FindFirstObjectByType<EndTutorial>();
}

void RunReport::OnFrameEnd() {
  // Read every frame: the quit shuts the framework down before the report is written.
  if (auto* consent = Analytics::FindService<Korvelsoft::UserConsent::UserConsentService>())
    _consent = Korvelsoft::UserConsent::ToText(consent->GdprAccepted());
  // Once set this stays set, since the tutorial's object is gone by the time the report is
  // written.
  if (EndTutorial* end = _endTutorial.get(); end && end->hasCompleted()) _tutorialCompleted = true;
  if (!_probe.main()) {
    // No level is bound, so a listener left from the last one goes before a new search.
    _levelEnd.Reset();
    if (_probe.Find(_world)) Begin();
  }
  if (!_probe.main()) return;
  // Runs in the frame of Begin as well, so a new record has its first values at once.
  Sample();
  // The continue button fades into the next scene: counted when the load is requested, before
  // the level's scene goes.
  if (_ended && !_continued && !_world.pendingScene().empty()) {
    // A pending load can last several frames; the flag counts it once. A load requested before the
    // level ended is not a continued result. RunGame compares the count with --levels after each
    // step.
    _continued = true;
    ++_resultsContinued;
  }
}

void RunReport::OnSceneTeardown() {
  Unbind();
}

void RunReport::Begin() {
  MainGameSystem* main = _probe.main();
  GameOverSystem* gameOver = _probe.gameOver();
  _ended = false;
  _continued = false;
  // The saved index, which the next start loads; the tutorial plays its own level on it.
  _levelIndex = SavedInt(SaveGameSystem::LEVEL_INDEX);
  // Without a saved variable in the assets, the level's own one serves.
  if (!_levelIndex) _levelIndex = main->levelIndex;
  _coinTotal = gameOver && gameOver->playerTotalCoin ? gameOver->playerTotalCoin
                                                     : SavedInt(SaveGameSystem::PLAYER_GOLD);
  // Without this event the record stays at "none", however the level ends.
  if (gameOver && gameOver->gameOverEvent)
    _levelEnd = gameOver->gameOverEvent->AddListener([this](const LevelEndData& d) { OnLevelEnd(d); });

  Level level;
  // Set up in the scene's creation: the saved index clamped, or a replay's level.
  level.levelPlayed = main->playedLevel();
  level.scene = _world.activeScene().name();
  level.coinTotalAtStart = ValueOr(_coinTotal, 0);
  // Both times start equal; Sample moves the end on until the result is in.
  level.startSeconds = level.endSeconds = Engine::Clock::ToSeconds(_world.clock().time);
  _levels.push_back(std::move(level));
}

void RunReport::Unbind() {
  _levelEnd.Reset();
  _probe.Reset();
}

void RunReport::OnLevelEnd(const LevelEndData& data) {
  // The first result stands: a second event for the same level changes nothing.
  if (_levels.empty() || _ended) return;
  _ended = true;
  Level& level = _levels.back();
  level.result = data.won ? "victory" : "defeat";
  level.trapsBuilt = data.builtTraps;
  level.endSeconds = Engine::Clock::ToSeconds(_world.clock().time);
}

// Refreshes the newest record, so Begin must have added one. The time and the standing traps
// freeze at the level's end, while kills, coins and health are still read until the scene goes.
void RunReport::Sample() {
  Level& level = _levels.back();
  // A level begun at second 12, won at 95 and continued at 101 reports 83 seconds: the wait on the
  // result screen is left out.
  if (!_ended) level.endSeconds = Engine::Clock::ToSeconds(_world.clock().time);
  if (EnemyWaveSystem* waves = _probe.waves()) {
    level.wavesTotal = ValueOr(waves->numberOfWaves, 0);
    // The current index serves as the number cleared: index 2 of 5 gives 2, and an index past the
    // total is cut to it.
    level.wavesCleared = std::min(ValueOr(waves->currentWaveIndex, 0), level.wavesTotal);
    level.enemiesTotal = ValueOr(waves->totalEnemies, 0);
  }
  if (EnemyKillTrackingSystem* kills = _probe.kills()) level.enemiesKilled = ValueOr(kills->enemyKilled, 0);
  if (GameOverSystem* over = _probe.gameOver())
    level.coinsGained = ValueOr(over->coinGain, level.coinsGained);
  level.coinTotal = ValueOr(_coinTotal, level.coinTotal);
  // After the end the published record stands; before it, the traps standing now.
  if (!_ended) {
    if (TrapBuildingSystem* traps = _probe.building()) {
      const auto& built = traps->trapsBuilt();
      // Resized to the present list, so traps that are gone drop out of the record.
      level.standingTraps.resize(built.size());
      for (size_t i = 0; i < built.size(); ++i) level.standingTraps[i] = built[i].trapId;
    }
  }
  // When the player is gone the last health read stays; if none was ever read, the report says
  // null.
  if (Player* player = _probe.player())
    if (player->healthComponent) level.playerHealth = player->healthComponent->value;
}

Engine::JsonValue RunReport::ToJson(uint64_t seed) const {
  Engine::JsonValue report = Engine::JsonValue::MakeObject();
  // With no level begun, this default record fills the fields, so the report keeps the same keys.
  const Level none;
  const Level& level = _levels.empty() ? none : _levels.back();
  report["scene"] = _world.activeScene().name();
  report["seed"] = seed;
  if (level.levelPlayed >= 0)
    report["levelPlayed"] = level.levelPlayed;
  else
    report["levelPlayed"] = nullptr;
  // Read at exit rather than from the record, so it shows the saved index as it stands then; the
  // asset lookup covers a run that never reached a level.
  Engine::Variable<int>* index = _levelIndex ? _levelIndex : SavedInt(SaveGameSystem::LEVEL_INDEX);
  if (index)
    report["levelIndex"] = index->Value();
  else
    report["levelIndex"] = nullptr;
  report["result"] = level.result;
  report["wavesTotal"] = level.wavesTotal;
  report["wavesCleared"] = level.wavesCleared;
  report["enemiesTotal"] = level.enemiesTotal;
  report["enemiesKilled"] = level.enemiesKilled;
  report["coinsGained"] = level.coinsGained;
  report["coinTotalAtStart"] = level.coinTotalAtStart;
  Engine::Variable<int>* total = _coinTotal ? _coinTotal : SavedInt(SaveGameSystem::PLAYER_GOLD);
  report["coinTotal"] = total ? total->Value() : level.coinTotal;
  Engine::JsonValue traps = Engine::JsonValue::MakeArray();
  // A finished level lists the names the end event carried, an unfinished one the traps last seen
  // standing.
  if (level.result != "none") {
    for (const std::string& name : level.trapsBuilt) traps.Push(name);
  } else {
    for (TrapId id : level.standingTraps) traps.Push(ToText(id));
  }
  report["trapsBuilt"] = std::move(traps);
  if (level.playerHealth)
    report["playerHealth"] = *level.playerHealth;
  else
    report["playerHealth"] = nullptr;
  report["levelsStarted"] = levelsStarted();
  report["victories"] = victories();
  report["defeats"] = defeats();
  // Every level of the run, in order, for play statistics.
  Engine::JsonValue history = Engine::JsonValue::MakeArray();
  for (const Level& l : _levels) {
    Engine::JsonValue entry = Engine::JsonValue::MakeObject();
    entry["levelPlayed"] = l.levelPlayed;
    entry["result"] = l.result;
    entry["seconds"] = l.endSeconds - l.startSeconds;
    entry["wavesCleared"] = l.wavesCleared;
    entry["enemiesKilled"] = l.enemiesKilled;
    entry["coinsGained"] = l.coinsGained;
    if (l.playerHealth)
      entry["playerHealth"] = *l.playerHealth;
    else
      entry["playerHealth"] = nullptr;
    // Only the number of traps goes into the history, chosen by the same rule as the names above.
    entry["traps"] = l.result != "none" ? l.trapsBuilt.size() : l.standingTraps.size();
    entry["scene"] = l.scene;
    history.Push(std::move(entry));
  }
  report["levels"] = std::move(history);
  report["frames"] = _world.clock().frameCount;
  report["gameSeconds"] = Engine::Clock::ToSeconds(_world.clock().time);
  Engine::JsonValue scenes = Engine::JsonValue::MakeArray();
  for (const std::string& name : _scenes) scenes.Push(name);
  report["scenes"] = std::move(scenes);
  // Each kind's upgrade level at exit, and what the run paid for its upgrades.
  Engine::JsonValue upgrades = Engine::JsonValue::MakeObject();
  // Without the upgrade system the object stays empty, and a kind it has no upgrade for is left
  // out.
  if (auto system = Engine::Assets::Instance().Get<TrapUpgradeSystem>(TrapAssets::TRAP_UPGRADE_SYSTEM))
    for (TrapId id : TrapUpgradeSystem::Kinds())
      if (const TrapKindUpgrade* kind = system->KindUpgrade(id)) upgrades[ToText(id)] = kind->level.Value();
  report["upgrades"] = std::move(upgrades);
  report["coinsSpent"] = ValueOr(SavedInt(TrapAssets::COINS_SPENT), 0);
  report["consent"] = _consent;
  report["tutorialCompleted"] = _tutorialCompleted;
  return report;
}

}  // namespace Pitfray
