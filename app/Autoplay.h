#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Collider;
class GameObject;
class World;
}  // namespace Engine

namespace Pitfray {

class Enemy;
class EnemyWaveSystem;
class GameOverSystem;
class GameOverScreen;
class JoystickSystem;
class MainGameSystem;
class Player;
class PlayerWeapon;
class Projectile;
class TrapBuildingSystem;
class TrapBuildMenuUI;
class TrapBuildPointSystem;
class TrapLimitter;
enum class TrapId : int32_t;

// The built-in player for --autoplay. It plays only through the input path, as a person would:
// it presses, drags and releases the pointer at screen points (the floating joystick) and clicks
// buttons by pressing and releasing over their screen rectangles. It reads the game's state to
// decide (where the enemies and build points are, what the menu offers, the wave variables) but
// never calls into the game.
//
// Between waves it walks onto build points and picks the offered trap it has not built yet; during
// waves it keeps away from the enemies and throws toward the nearest one; on the result screen it
// presses continue. It is deterministic: the same game state gives the same input.
class Autoplay : public Engine::InputSource {
 public:
  // `levels`: after that many results have been continued the bot is finished. `passThrough`,
  // when given, is still polled (a window's quit and focus events), but its pointer is ignored.
  Autoplay(Engine::World& world, int levels, Engine::InputSource* passThrough = nullptr);
  ~Autoplay() override;

  void Poll(Engine::InputState& state) override;

  // The last result to play has been continued and its scene change is under way (or did not
  // come within a few seconds).
  bool finished() const;
  int resultsContinued() const { return _resultsContinued; }

 private:
  // What the pointer does this frame.
  struct Intent {
    enum class Kind { Release, Hold, Click, Steer, Throw } kind = Kind::Release;
    Engine::Vector2 point;      // Click: screen point
    Engine::Vector3 direction;  // Steer, Throw: world (x, z) direction, length up to 1
  };

  void Bind();
  void Unbind();
  void FindArena();
  Intent Decide();
  Intent OnResultScreen(GameOverScreen& screen);
  Intent InMenu(TrapBuildMenuUI& menu);
  Intent BetweenWaves();
  Intent InWave();
  void Apply(const Intent& intent, Engine::InputState& state);

  // The screen point at which a click lands on `button`, once the button stands still, is
  // interactable and is the topmost thing under that point; false until then.
  bool ClickPoint(Engine::Button& button, Engine::Vector2& point);
  Intent ClickWhenReady(Engine::Button* button);
  bool PointerFree(Engine::Vector2 point) const;
  Engine::Vector2 Anchor() const;
  float DragLength(float strength) const;

  Engine::Vector3 PlayerPosition() const;
  Intent WalkTo(Engine::Vector3 target, float arriveRadius);
  bool HoldsTrap(int pointIndex) const;
  bool KindBuilt(TrapId id) const;
  bool OffersNewKind(int pointIndex) const;
  Engine::Vector3 Steering(const Engine::Vector3& player, float throwRange, bool engage);
  // Places that hurt: the reach of every standing trap, and enemy shots in flight.
  void GatherHazards();
  float HazardCost(const Engine::Vector3& q) const;
  float ThrowRange() const;

  Engine::World& _world;
  int _levels;
  Engine::InputSource* _passThrough;
  Engine::InputState _scratch;

  // The level being played.
  Engine::Ref<MainGameSystem> _main;
  Engine::Ref<EnemyWaveSystem> _waves;
  Engine::Ref<GameOverSystem> _gameOver;
  Engine::Ref<Player> _player;
  Engine::Ref<PlayerWeapon> _weapon;
  Engine::Ref<JoystickSystem> _joystick;
  Engine::Ref<TrapBuildPointSystem> _points;
  Engine::Ref<TrapBuildingSystem> _building;
  Engine::Ref<TrapBuildMenuUI> _menu;
  Engine::Ref<TrapLimitter> _limitter;
  Engine::Ref<GameOverScreen> _screen;
  Engine::Vector3 _home;  // where the player started: away from the spawns
  float _minX = -1e9f, _maxX = 1e9f, _minZ = -1e9f, _maxZ = 1e9f;
  int64_t _levelFrame = 0;

  // Pointer state as this bot left it.
  bool _held = false;
  bool _releaseNext = false;
  Engine::Vector2 _anchor;

  // Clicking: a button must stand still for a frame before it is pressed.
  Engine::Ref<Engine::Button> _clickCandidate;
  Engine::Rect _clickRect;
  int _stableFrames = 0;

  // Walking: progress watch, to side-step what blocks the way.
  Engine::Vector3 _lastPosition;
  float _stuckTime = 0.0f;
  float _sidestepTime = 0.0f;
  float _sidestepSign = 1.0f;
  Engine::Vector3 _lastSteer;
  float _lastThrowTime = -1e9f;
  float _lastKillTime = -1e9f;
  int _lastAlive = 0;
  float _aggression = 0.0f;
  float _now = 0.0f;
  float _dt = 0.0f;

  // Result screens.
  Engine::Ref<GameOverScreen> _continuedScreen;
  float _continuedAt = 0.0f;
  int _resultsContinued = 0;

  std::vector<Enemy*> _enemies;  // reused every frame
  struct Reach {
    Engine::Ref<Engine::GameObject> trap;
    Engine::Vector3 centre;
    float radius = 0.0f;
  };
  std::vector<Reach> _trapReach;  // measured once per trap from its colliders
  struct Shot {
    Engine::Vector3 from, to;
  };
  std::vector<Shot> _shots;
  std::vector<Projectile*> _projectiles;
  std::vector<Engine::Collider*> _colliders;
};

}  // namespace Pitfray
