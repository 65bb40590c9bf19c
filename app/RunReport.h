#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/LevelProbe.h"
#include "game/shared/TrapId.h"
#include "platform/codec/JsonValue.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

class EndTutorial;
struct LevelEndData;

// Watches the run and keeps what the exit report says about it. The level's numbers are read
// from its shared variables and systems at the end of every frame while the level's scene is
// up, so they survive the scene being replaced by the next level (whose reset zeroes the
// variables) and describe the last level played, whatever the run stops in.
class RunReport : public Engine::WorldModule {
 public:
  // What one level came to, as last seen.
  struct Level {
    int levelPlayed = -1;  // the level index the level was set up with
    std::string result = "none";
    int wavesTotal = 0;
    int wavesCleared = 0;
    int enemiesTotal = 0;
    int enemiesKilled = 0;
    int coinsGained = 0;
    int coinTotalAtStart = 0;
    int coinTotal = 0;
    std::vector<std::string> trapsBuilt;  // as the level's end published them
    std::vector<TrapId> standingTraps;    // until then
    std::optional<int> playerHealth;
    std::string scene;          // the level's scene: "Tutorial" or "Main"
    double startSeconds = 0.0;  // game time when the level's scene came up
    double endSeconds = 0.0;    // when its result came, or when it was last seen
  };

  explicit RunReport(Engine::World& world);
  ~RunReport() override;

  void OnFrameEnd() override;
  void OnSceneTeardown() override;
  void OnSceneLoaded(Engine::Scene& scene) override;

  // The last level played, if the run reached one.
  const Level* lastLevel() const { return _levels.empty() ? nullptr : &_levels.back(); }
  int levelsStarted() const { return static_cast<int>(_levels.size()); }
  // Levels whose result was followed by a scene change (the result screen's continue).
  int resultsContinued() const { return _resultsContinued; }
  int victories() const;
  int defeats() const;
  // Every scene loaded, in order, reloads included; a load still pending is not.
  const std::vector<std::string>& scenes() const { return _scenes; }
  // The player's GDPR answer as last seen while the framework ran.
  const std::string& consent() const { return _consent; }
  // The end tutorial completed in this run.
  bool tutorialCompleted() const { return _tutorialCompleted; }

  // The report: the last level's numbers, the level index the next start loads, the run's
  // length. Identical for identical runs (nothing from the wall clock).
  Engine::JsonValue ToJson(uint64_t seed) const;

 private:
  void Begin();
  void Unbind();
  void Sample();
  void OnLevelEnd(const LevelEndData& data);

  Engine::World& _world;
  std::vector<Level> _levels;
  // Bound to the level's systems while its scene is up.
  LevelProbe _probe;
  Engine::Subscription _levelEnd;
  bool _ended = false;
  bool _continued = false;
  int _resultsContinued = 0;
  std::vector<std::string> _scenes;
  std::string _consent = "Undefined";
  Engine::Ref<EndTutorial> _endTutorial;
  bool _tutorialCompleted = false;
  // The saved values outlive scenes: kept for the report at exit.
  Engine::Variable<int>* _levelIndex = nullptr;
  Engine::Variable<int>* _coinTotal = nullptr;
};

}  // namespace Pitfray
