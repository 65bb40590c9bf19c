#pragma once
#include <cstdint>
#include <vector>

#include "app/autoplay/Arena.h"
#include "app/autoplay/AutoplayBehaviour.h"
#include "app/autoplay/BotStyle.h"
#include "app/autoplay/Hazards.h"
#include "app/autoplay/Steering.h"
#include "app/scenes/LevelProbe.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Pitfray {

class Enemy;
class GameOverScreen;
class TrapBuildMenuUI;
enum class TrapId : int32_t;

// The bot in a level. Between waves it walks onto build points and picks the offered trap it has
// not built yet; during waves it keeps away from the enemies and throws toward the nearest one;
// on the result screen it presses continue. A weak style (BotStyle) stops at the traps it may
// build and, in a wave, walks straight at the nearest enemy and stands to throw. It reads the
// game's state to decide (where the enemies and build points are, what the menu offers, the wave
// variables) but never calls into the game.
class LevelPlay : public AutoplayBehaviour {
 public:
  explicit LevelPlay(BotStyle style = BotStyle::Full());

  bool Plays(AutoplayFrame& frame) override;
  PointerIntent Decide(AutoplayFrame& frame) override;

  int resultsContinued() const { return _resultsContinued; }
  // Between waves, the build point to walk onto before any other, a trap on it or not (the
  // tutorial's swap); -1 for none.
  void PreferPoint(int index) { _preferredPoint = index; }
  // The level up is the tutorial's: its script asks for the traps it asks for, whatever the
  // style's limit.
  void PlayingTutorial() { _tutorial = true; }
  // `levels` results have been continued and the last one's scene change is under way (or did
  // not come within a few seconds).
  bool Finished(const Engine::World& world, int levels, float now) const;

 private:
  void Begin(AutoplayFrame& frame);
  PointerIntent OnResultScreen(AutoplayFrame& frame, GameOverScreen& screen);
  PointerIntent InMenu(AutoplayFrame& frame, TrapBuildMenuUI& menu);
  PointerIntent BetweenWaves(AutoplayFrame& frame);
  PointerIntent InWave(AutoplayFrame& frame);
  PointerIntent StandAndThrow(AutoplayFrame& frame, const Enemy& nearest, float nearestDist);
  PointerIntent WalkTo(AutoplayFrame& frame, Engine::Vector3 target, float arriveRadius);

  Engine::Vector3 PlayerPosition() const;
  bool HoldsTrap(int pointIndex) const;
  bool KindBuilt(TrapId id) const;
  bool OffersNewKind(int pointIndex) const;
  float ThrowRange() const;
  int TrapsStanding() const;

  BotStyle _style;
  bool _tutorial = false;

  LevelProbe _probe;
  Engine::Ref<GameOverScreen> _screen;
  Engine::Vector3 _home;  // where the player started: away from the spawns
  Arena _arena;
  Hazards _hazards;
  Steering _steering;
  int64_t _levelFrame = 0;
  int _preferredPoint = -1;

  // Fighting.
  float _lastThrowTime = -1e9f;
  float _lastKillTime = -1e9f;
  int _lastAlive = 0;
  float _aggression = 0.0f;
  std::vector<Enemy*> _enemies;  // reused every frame

  // Result screens.
  Engine::Ref<GameOverScreen> _continuedScreen;
  float _continuedAt = 0.0f;
  int _resultsContinued = 0;
};

}  // namespace Pitfray
