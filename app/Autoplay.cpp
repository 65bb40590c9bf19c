#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerWeapon.h"
#include "game/combat/Projectile.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/level/MainGameSystem.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIModule.h"

namespace Pitfray {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int kDirections = 16;
// How far ahead the steering looks, and the walking speed it assumes until it has seen one.
constexpr float kLookAhead = 0.35f;
constexpr float kDefaultSpeed = 5.0f;
// Seconds between throws: the release and the next press each take a frame.
constexpr float kThrowInterval = 0.25f;
// A pressed continue button whose scene change has not come by then is pressed again.
constexpr float kContinueRetry = 1.5f;
constexpr float kContinueGiveUp = 6.0f;

Vector3 Flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

float FlatDistance(Vector3 a, Vector3 b) {
  return Flat(a - b).magnitude();
}

const std::array<Vector3, kDirections>& Directions() {
  static const std::array<Vector3, kDirections> table = [] {
    std::array<Vector3, kDirections> t{};
    for (int i = 0; i < kDirections; ++i) {
      double a = 2.0 * 3.14159265358979323846 * i / kDirections;
      t[i] = Vector3(static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(std::sin(a)));
    }
    return t;
  }();
  return table;
}

bool IsSelfOrAncestor(const Engine::GameObject* ancestor, Engine::GameObject* object) {
  for (Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

}  // namespace

Autoplay::Autoplay(Engine::World& world, int levels, Engine::InputSource* passThrough)
    : _world(world), _levels(std::max(levels, 1)), _passThrough(passThrough) {
  _enemies.reserve(256);
}

Autoplay::~Autoplay() = default;

bool Autoplay::finished() const {
  if (_resultsContinued < _levels) return false;
  // The continue button's fade ends in a scene load; quit as soon as it is requested, so the
  // report still describes the level that was continued.
  return !_world.pendingScene().empty() || !_main || _now - _continuedAt > kContinueGiveUp;
}

void Autoplay::Poll(Engine::InputState& state) {
  if (_passThrough) {
    _scratch.BeginFrame();
    _passThrough->Poll(_scratch);
  }
  float now = static_cast<float>(Engine::Clock::ToSeconds(_world.clock().time));
  _dt = now - _now;
  _now = now;
  if (_releaseNext) {
    // The second frame of a click or a throw.
    _releaseNext = false;
    if (_held) state.ReleasePointer();
    _held = false;
    return;
  }
  Apply(Decide(), state);
}

// ---------------------------------------------------------------------------------------------
// Finding the level

void Autoplay::Bind() {
  MainGameSystem* main = _world.FindFirstObjectByType<MainGameSystem>();
  if (!main) return;
  _main = main;
  _waves = _world.FindFirstObjectByType<EnemyWaveSystem>();
  _gameOver = _world.FindFirstObjectByType<GameOverSystem>();
  _player = _world.FindFirstObjectByType<Player>();
  _weapon = _world.FindFirstObjectByType<PlayerWeapon>();
  _joystick = _world.FindFirstObjectByType<JoystickSystem>();
  _points = _world.FindFirstObjectByType<TrapBuildPointSystem>();
  _building = _world.FindFirstObjectByType<TrapBuildingSystem>();
  _menu = _world.FindFirstObjectByType<TrapBuildMenuUI>();
  _limitter = _world.FindFirstObjectByType<TrapLimitter>();
  _screen.Reset();
  _clickCandidate.Reset();
  _stableFrames = 0;
  _levelFrame = 0;
  _home = PlayerPosition();
  _lastPosition = _home;
  _stuckTime = _sidestepTime = 0.0f;
  _lastSteer = Vector3();
  _trapReach.clear();
  FindArena();
}

void Autoplay::Unbind() {
  _main.Reset();
  _waves.Reset();
  _gameOver.Reset();
  _player.Reset();
  _weapon.Reset();
  _joystick.Reset();
  _points.Reset();
  _building.Reset();
  _menu.Reset();
  _limitter.Reset();
  _screen.Reset();
}

// The walls are the level's fixed boxes: the nearest on each side of the player's start bounds
// where the steering may go.
void Autoplay::FindArena() {
  _minX = _minZ = -1e9f;
  _maxX = _maxZ = 1e9f;
  std::vector<Engine::BoxCollider*> boxes;
  _world.FindObjectsByType(boxes);
  for (Engine::BoxCollider* box : boxes) {
    if (box->isTrigger || box->attachedRigidbody()) continue;
    Vector3 c = box->worldCenter();
    Vector3 s = box->size;
    Vector3 scale = box->transform().lossyScale();
    s = Vector3(std::fabs(s.x * scale.x), 0.0f, std::fabs(s.z * scale.z));
    // A wall is much longer than it is thick; its yaw is 0 or 90 degrees in an arena.
    float yaw = box->transform().rotation().eulerAngles().y;
    if (std::fabs(std::remainder(yaw, 180.0f)) > 45.0f) std::swap(s.x, s.z);
    if (s.z > 3.0f * s.x) {  // runs along z: a side wall
      if (c.x < _home.x)
        _minX = std::max(_minX, c.x + 0.5f * s.x);
      else
        _maxX = std::min(_maxX, c.x - 0.5f * s.x);
    } else if (s.x > 3.0f * s.z) {  // runs along x
      if (c.z < _home.z)
        _minZ = std::max(_minZ, c.z + 0.5f * s.z);
      else
        _maxZ = std::min(_maxZ, c.z - 0.5f * s.z);
    }
  }
  // Without walls found, the area the level's points span stands in for the arena.
  if (_minX < -1e8f || _maxX > 1e8f || _minZ < -1e8f || _maxZ > 1e8f) {
    float minX = _home.x, maxX = _home.x, minZ = _home.z, maxZ = _home.z;
    auto extend = [&](Vector3 p) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z);
      maxZ = std::max(maxZ, p.z);
    };
    if (auto* spawns = _world.FindFirstObjectByType<EnemySpawnPositionSystem>())
      if (spawns->spawnLocations)
        for (const Vector3& p : *spawns->spawnLocations) extend(p);
    if (_points && _points->buildPoints)
      for (const TrapBuildPoint& p : *_points->buildPoints) extend(p.triggerPosition);
    if (_minX < -1e8f) _minX = minX - 1.0f;
    if (_maxX > 1e8f) _maxX = maxX + 1.0f;
    if (_minZ < -1e8f) _minZ = minZ - 1.0f;
    if (_maxZ > 1e8f) _maxZ = maxZ + 1.0f;
  }
}

Vector3 Autoplay::PlayerPosition() const {
  Player* player = _player.get();
  return player ? player->transform().position() : Vector3();
}

// ---------------------------------------------------------------------------------------------
// Deciding

Autoplay::Intent Autoplay::Decide() {
  if (!_main) {
    Unbind();
    Bind();
  }
  if (!_main) return {};  // boot and menus: nothing to play
  ++_levelFrame;
  GatherHazards();
  if (GameOverSystem* over = _gameOver.get(); over && over->gameIsOver()) {
    if (!_screen) _screen = _world.FindFirstObjectByType<GameOverScreen>();
    if (GameOverScreen* screen = _screen.get()) return OnResultScreen(*screen);
    return {};
  }
  if (TrapBuildMenuUI* menu = _menu.get();
      menu && menu->currentBuildMode() != TrapBuildMenuUI::TrapBuildMenuMode::None)
    return InMenu(*menu);
  EnemyWaveSystem* waves = _waves.get();
  bool running = waves && waves->waveStarted && waves->waveStarted->Value() && waves->currentWaveIndex &&
                 waves->numberOfWaves && waves->currentWaveIndex->Value() < waves->numberOfWaves->Value();
  return running ? InWave() : BetweenWaves();
}

Autoplay::Intent Autoplay::OnResultScreen(GameOverScreen& screen) {
  if (_continuedScreen.get() == &screen) {
    // Pressed already: wait for the fade's scene change, pressing again if the press was lost.
    if (_world.pendingScene().empty() && _now - _continuedAt > kContinueRetry) {
      Intent again = ClickWhenReady(screen.continueButton.get());
      if (again.kind == Intent::Kind::Click) _continuedAt = _now;
      return again;
    }
    return {};
  }
  Intent click = ClickWhenReady(screen.continueButton.get());
  if (click.kind == Intent::Kind::Click) {
    _continuedScreen = screen;
    _continuedAt = _now;
    ++_resultsContinued;
  }
  return click;
}

Autoplay::Intent Autoplay::InMenu(TrapBuildMenuUI& menu) {
  if (menu.currentBuildMode() == TrapBuildMenuUI::TrapBuildMenuMode::Replacement) {
    // Replace only to bring a kind that stands nowhere yet.
    bool wanted = menu.replacementTrapId() != TrapId::None && !KindBuilt(menu.replacementTrapId());
    return ClickWhenReady(wanted ? menu.replaceButton : menu.keepOldButton);
  }
  TrapChoiceButton* best = nullptr;
  for (TrapChoiceButton* choice : menu.choiceButtons) {
    if (!choice || choice->storedTrap() == TrapId::None || !choice->trapButton) continue;
    if (!choice->trapButton->IsInteractable() || !choice->gameObject().activeInHierarchy()) continue;
    if (!best || (KindBuilt(best->storedTrap()) && !KindBuilt(choice->storedTrap()))) best = choice;
  }
  if (!best) return ClickWhenReady(menu.choiceCancelButton);
  return ClickWhenReady(best->trapButton);
}

bool Autoplay::HoldsTrap(int pointIndex) const {
  TrapBuildingSystem* building = _building.get();
  if (!building) return false;
  for (const TrapsBuilt& t : building->trapsBuilt())
    if (t.index == pointIndex && t.trapObject) return true;
  return false;
}

bool Autoplay::KindBuilt(TrapId id) const {
  TrapBuildingSystem* building = _building.get();
  if (!building) return false;
  for (const TrapsBuilt& t : building->trapsBuilt())
    if (t.trapId == id && t.trapObject) return true;
  return false;
}

bool Autoplay::OffersNewKind(int pointIndex) const {
  TrapBuildingSystem* building = _building.get();
  TrapBuildPointSystem* points = _points.get();
  if (!building || !points || !points->buildPoints) return false;
  bool wall = (*points->buildPoints)[static_cast<size_t>(pointIndex)].trapPosition.y > 0.0f;
  const auto& table = building->trapDataTable();
  auto it = table.find(wall ? TrapType::Wall : TrapType::Floor);
  if (it == table.end()) return false;
  for (const TrapCardData* card : it->second)
    if (card && !KindBuilt(card->id)) return true;
  return false;
}

Autoplay::Intent Autoplay::BetweenWaves() {
  _lastKillTime = _now;
  _lastAlive = 0;
  TrapBuildPointSystem* points = _points.get();
  TrapBuildingSystem* building = _building.get();
  EnemyWaveSystem* waves = _waves.get();
  Vector3 p = PlayerPosition();
  if (!points || !building || !points->buildPoints || points->buildPoints->Empty())
    return WalkTo(_home, 1.0f);
  if (points->pickingTrapToBuild.Value()) return {};  // the menu is on its way
  const auto& list = *points->buildPoints;
  float radius = points->detectionRadius.Value();
  int current = points->CurrentBuildPointIndex();

  // After a cancel (every wave start is one) the point must be left before any can be found.
  if (points->needToReenter() && current >= 0 && static_cast<size_t>(current) < list.Count()) {
    Vector3 spot = list[static_cast<size_t>(current)].triggerPosition;
    if (FlatDistance(p, spot) <= radius * 1.1f) {
      Vector3 away = Flat(p - spot);
      if (away.sqrMagnitude() < 1e-4f) away = Flat(_home - spot);
      if (away.sqrMagnitude() < 1e-4f) away = Vector3(0, 0, -1);
      return WalkTo(spot + away.normalized() * (radius * 2.0f + 0.5f), 0.2f);
    }
  }

  bool limited = _limitter && _limitter->HasReachedLimit();
  bool gateOpen = waves && waves->hasSetMinimumTraps && waves->hasSetMinimumTraps->Value();
  float timeLeft = gateOpen && waves->timeToNextSpawnStart ? waves->timeToNextSpawnStart->Value() : 1e9f;
  float delay = points->delayBeforeTriggeringBuildMenu.Value();
  int best = -1;
  float bestCost = 1e30f;
  if (!limited) {
    const auto& entered = points->trapsEntered();
    for (int i = static_cast<int>(list.Count()) - 1; i >= 0; --i) {
      if (std::find(entered.begin(), entered.end(), i) != entered.end()) continue;
      if (HoldsTrap(i)) continue;
      if (points->needToReenter() && i == current) continue;
      float d = FlatDistance(p, list[static_cast<size_t>(i)].triggerPosition);
      // Reach it, dwell, and pick, with a margin, before the wave starts.
      float eta = std::max(0.0f, d - radius) / kDefaultSpeed + delay + 1.5f;
      if (eta > timeLeft) continue;
      float cost = d + (OffersNewKind(i) ? 0.0f : 1000.0f);
      if (cost < bestCost) {
        bestCost = cost;
        best = i;
      }
    }
  }
  if (best < 0) return WalkTo(_home, 1.0f);
  Vector3 spot = list[static_cast<size_t>(best)].triggerPosition;
  float arrive = std::max(0.05f, radius * 0.5f);
  return WalkTo(spot, arrive);
}

Autoplay::Intent Autoplay::WalkTo(Vector3 target, float arriveRadius) {
  Vector3 p = PlayerPosition();
  Vector3 d = Flat(target - p);
  float dist = d.magnitude();
  if (dist <= arriveRadius) {
    _stuckTime = _sidestepTime = 0.0f;
    return {};  // stand still: between waves a release throws nothing
  }
  Vector3 dir = d / dist;
  // Step around the reach of traps standing in the way, unless the target lies inside it.
  for (const Reach& r : _trapReach) {
    if (!r.trap || FlatDistance(target, r.centre) < r.radius) continue;
    Vector3 off = Flat(p - r.centre);
    float d = off.magnitude();
    if (d < r.radius + 0.5f && d > 1e-3f) dir = dir + off / d * ((r.radius + 0.5f - d) * 1.5f);
  }
  if (dir.sqrMagnitude() > 1e-6f) dir = dir.normalized();
  // Blocked: walk sideways for a while.
  if (FlatDistance(p, _lastPosition) < 0.01f && _held)
    _stuckTime += _dt;
  else
    _stuckTime = 0.0f;
  _lastPosition = p;
  if (_stuckTime > 0.4f) {
    _stuckTime = 0.0f;
    _sidestepTime = 0.6f;
    _sidestepSign = -_sidestepSign;
  }
  if (_sidestepTime > 0.0f) {
    _sidestepTime -= _dt;
    dir = (dir * 0.3f + Vector3(-dir.z, 0, dir.x) * _sidestepSign).normalized();
  }
  Intent steer;
  steer.kind = Intent::Kind::Steer;
  steer.direction = dir;
  return steer;
}

void Autoplay::GatherHazards() {
  _trapReach.erase(
      std::remove_if(_trapReach.begin(), _trapReach.end(), [](const Reach& r) { return !r.trap; }),
      _trapReach.end());
  if (TrapBuildingSystem* building = _building.get()) {
    for (const TrapsBuilt& t : building->trapsBuilt()) {
      Engine::GameObject* trap = t.trapObject.get();
      if (!trap || std::any_of(_trapReach.begin(), _trapReach.end(),
                               [trap](const Reach& r) { return r.trap == trap; }))
        continue;
      // The farthest any of its colliders reaches from its root, on the ground: a spinner's
      // arm sweeps around a wall point, a pit covers its square.
      Reach reach;
      reach.trap = trap;
      reach.centre = Flat(trap->transform().position());
      _colliders.clear();
      trap->GetComponentsInChildren(_colliders, true);
      for (Engine::Collider* c : _colliders) {
        Engine::ColliderShape shape = c->shape();
        Vector3 scale = c->transform().lossyScale();
        float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
        float extent =
            shape.kind == Engine::ColliderShapeKind::Box
                ? 0.5f * s * Vector3(shape.size.x, 0, shape.size.z).magnitude()
                : s * (shape.radius +
                       (shape.kind == Engine::ColliderShapeKind::Capsule ? 0.5f * shape.height : 0.0f));
        reach.radius = std::max(reach.radius, FlatDistance(c->worldCenter(), reach.centre) + extent);
      }
      // The player's own size and a step of margin.
      reach.radius += 0.8f;
      _trapReach.push_back(reach);
    }
  }
  _shots.clear();
  _projectiles.clear();
  _world.FindObjectsByType(_projectiles);
  for (Projectile* shot : _projectiles) {
    auto* body = shot->GetComponent<Engine::Rigidbody>();
    Vector3 at = Flat(shot->transform().position());
    Vector3 v = body ? Flat(body->velocity()) : Vector3();
    _shots.push_back({at, at + v * 0.6f});
  }
}

float Autoplay::HazardCost(const Vector3& q) const {
  float cost = 0.0f;
  for (const Reach& r : _trapReach) {
    if (!r.trap) continue;
    float d = FlatDistance(q, r.centre);
    if (d < r.radius) cost += 8.0f + 10.0f * (r.radius - d) / r.radius;
  }
  for (const Shot& s : _shots) {
    Vector3 seg = s.to - s.from;
    float len2 = seg.sqrMagnitude();
    float t = len2 > 1e-6f ? std::clamp(Vector3::Dot(Flat(q) - s.from, seg) / len2, 0.0f, 1.0f) : 0.0f;
    float d = FlatDistance(q, s.from + seg * t);
    if (d < 1.1f) cost += 12.0f * (1.1f - d);
  }
  return cost;
}

float Autoplay::ThrowRange() const {
  PlayerWeapon* weapon = _weapon.get();
  if (!weapon) return 5.0f;
  float reach = weapon->weaponReturnSpeed.Value() * weapon->weaponFlightDuration.Value();
  return reach > 0.5f ? reach : 5.0f;
}

Autoplay::Intent Autoplay::InWave() {
  Vector3 p = PlayerPosition();
  _enemies.clear();
  _world.FindObjectsByType(_enemies);
  Enemy* nearest = nullptr;
  float nearestDist = 1e30f;
  int alive = 0;
  for (Enemy* e : _enemies) {
    if (!e->healthComponent || e->healthComponent->value <= 0) continue;
    ++alive;
    float d = FlatDistance(p, e->WorldPos());
    if (d < nearestDist) {
      nearestDist = d;
      nearest = e;
    }
  }
  // The longer nothing falls, the more it presses on: a shooter that outranges the throw is not
  // waited out.
  if (alive < _lastAlive || _now - _lastKillTime > 1e8f) _lastKillTime = _now;
  _lastAlive = alive;
  _aggression = std::clamp((_now - _lastKillTime - 6.0f) / 6.0f, 0.0f, 2.0f);
  float range = ThrowRange();
  Intent intent;
  if (!nearest) {
    // Between two spawns: wait near the start, the joystick held so no weapon leaves.
    if (FlatDistance(p, _home) > 1.5f) return WalkTo(_home, 1.5f);
    intent.kind = Intent::Kind::Hold;
    return intent;
  }
  int inHand = _weapon ? _weapon->weaponCounter() : 1;
  if (_held && inHand > 0 && nearestDist <= range && _now - _lastThrowTime >= kThrowInterval) {
    Vector3 aim = Flat(nearest->WorldPos() - p);
    if (aim.sqrMagnitude() > 1e-6f) {
      _lastThrowTime = _now;
      intent.kind = Intent::Kind::Throw;
      intent.direction = aim.normalized();
      return intent;
    }
  }
  intent.kind = Intent::Kind::Steer;
  intent.direction = Steering(p, range, nearestDist > range * 0.8f);
  _lastSteer = intent.direction;
  return intent;
}

// Picks, among sixteen headings and standing still, the one whose position a moment ahead is
// farthest from harm: inside an enemy's reach is costly, walls and standing traps cost, and
// when nobody is within throwing range, closing in is rewarded.
Vector3 Autoplay::Steering(const Vector3& player, float throwRange, bool engage) {
  const float step = kDefaultSpeed * kLookAhead;
  Vector3 nearestPos;
  float nearestDist = 1e30f;
  for (Enemy* e : _enemies) {
    if (!e->healthComponent || e->healthComponent->value <= 0) continue;
    float d = FlatDistance(player, e->WorldPos());
    if (d < nearestDist) {
      nearestDist = d;
      nearestPos = e->WorldPos();
    }
  }
  Vector3 centre((_minX + _maxX) * 0.5f, 0.0f, (_minZ + _maxZ) * 0.5f);
  Vector3 best;
  float bestCost = 1e30f;
  for (int i = -1; i < kDirections; ++i) {
    Vector3 c = i < 0 ? Vector3() : Directions()[static_cast<size_t>(i)];
    Vector3 q = player + c * step;
    float cost = 0.0f;
    const float margin = 1.5f;
    for (float dist : {q.x - _minX, _maxX - q.x, q.z - _minZ, _maxZ - q.z}) {
      if (dist < margin) cost += (margin - dist) * (margin - dist) * 4.0f;
      if (dist < 0.3f) cost += 50.0f;
    }
    for (Enemy* e : _enemies) {
      if (!e->healthComponent || e->healthComponent->value <= 0) continue;
      Vector3 ep = e->WorldPos();
      Vector3 toward = Flat(q - ep);
      float r = toward.magnitude();
      float speed = e->maxMoveSpeed * e->maxMoveSpeed;
      if (r > 1e-3f) ep = ep + toward / r * std::min(speed * kLookAhead, r);
      r = FlatDistance(q, ep);
      // Out of reach of a fighter; a shooter outranges the throw, so it is closed in on instead.
      float keep = std::min(e->attackStartRange + 1.2f, throwRange * 0.7f);
      if (r < keep) cost += (keep - r) * (keep - r) * 6.0f;
      cost += 0.5f / std::max(r, 0.5f);
    }
    if (engage && nearestDist < 1e29f)
      cost += 0.4f * (1.0f + 2.0f * _aggression) *
              std::max(0.0f, FlatDistance(q, nearestPos) - 0.75f * throwRange);
    cost += HazardCost(q) / (1.0f + _aggression);
    cost += 0.02f * FlatDistance(q, centre);
    cost -= 0.05f * Vector3::Dot(c, _lastSteer);
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// The pointer

Autoplay::Intent Autoplay::ClickWhenReady(Engine::Button* button) {
  Intent intent;
  Vector2 point;
  if (button && ClickPoint(*button, point)) {
    intent.kind = Intent::Kind::Click;
    intent.point = point;
  }
  return intent;
}

bool Autoplay::ClickPoint(Engine::Button& button, Vector2& point) {
  Engine::GameObject& go = button.gameObject();
  auto* rect = go.GetComponent<Engine::RectTransform>();
  if (!rect || !go.activeInHierarchy() || !button.IsInteractable() ||
      Engine::CanvasGroup::GroupAlpha(go) < 0.9f) {
    _clickCandidate.Reset();
    return false;
  }
  Engine::Canvas* canvas = go.GetComponentInParent<Engine::Canvas>();
  const Engine::Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : nullptr;
  Engine::Rect r = Engine::RectTransformUtility::GetScreenRect(*rect, camera);
  // Wait for panels to finish moving in: the same rectangle two frames running.
  bool same = _clickCandidate.get() == &button && std::fabs(r.x - _clickRect.x) < 0.5f &&
              std::fabs(r.y - _clickRect.y) < 0.5f && std::fabs(r.width - _clickRect.width) < 0.5f &&
              std::fabs(r.height - _clickRect.height) < 0.5f;
  if (!same) {
    _clickCandidate = button;
    _clickRect = r;
    _stableFrames = 0;
    return false;
  }
  if (++_stableFrames < 2) return false;
  point = r.center();
  if (point.x < 0 || point.y < 0 || point.x >= Engine::Screen::width() || point.y >= Engine::Screen::height())
    return false;
  Engine::UIModule* ui = _world.FindModule<Engine::UIModule>();
  return ui && IsSelfOrAncestor(&go, ui->RaycastTopmost(point));
}

bool Autoplay::PointerFree(Vector2 point) const {
  Engine::UIModule* ui = _world.FindModule<Engine::UIModule>();
  return !ui || !ui->RaycastTopmost(point);
}

// Where a drag starts: low on the screen, where a thumb rests, away from the HUD.
Vector2 Autoplay::Anchor() const {
  float w = static_cast<float>(Engine::Screen::width());
  float h = static_cast<float>(Engine::Screen::height());
  static constexpr std::array<std::array<float, 2>, 6> kSpots{
      {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.6f}, {0.3f, 0.5f}}};
  for (const auto& s : kSpots) {
    Vector2 p(w * s[0], h * s[1]);
    if (PointerFree(p)) return p;
  }
  return Vector2(w * 0.5f, h * 0.3f);
}

float Autoplay::DragLength(float strength) const {
  float side = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
  float radius = _joystick ? _joystick->maxRadius : 0.0f;
  if (strength < 0.999f && radius > 0.0f) return strength * radius;
  return std::min(std::max(0.2f * side, radius * 1.25f), 0.45f * side);
}

void Autoplay::Apply(const Intent& intent, Engine::InputState& state) {
  switch (intent.kind) {
    case Intent::Kind::Release:
      if (_held) state.ReleasePointer();
      _held = false;
      break;
    case Intent::Kind::Click:
      // A drag in progress ends first; the click comes next frame.
      if (_held) {
        state.ReleasePointer();
        _held = false;
        break;
      }
      state.PressPointer(intent.point);
      _held = true;
      _releaseNext = true;
      break;
    case Intent::Kind::Hold:
    case Intent::Kind::Steer:
    case Intent::Kind::Throw: {
      if (_held && _joystick && !_joystick->isDown() && _levelFrame > 1) {
        // The press landed on something that took it (a panel moving away): try again.
        state.ReleasePointer();
        _held = false;
        break;
      }
      if (!_held) {
        // A press places the joystick; it reads zero until the pointer moves.
        _anchor = Anchor();
        state.PressPointer(_anchor);
        _held = true;
        break;
      }
      Vector2 offset;
      if (intent.kind != Intent::Kind::Hold) {
        Vector2 d(intent.direction.x, intent.direction.z);
        float strength = std::min(d.magnitude(), 1.0f);
        if (strength > 1e-4f) offset = d.normalized() * DragLength(strength);
      }
      state.MovePointer(_anchor + offset);
      // The release throws along the direction held in the frame before it.
      if (intent.kind == Intent::Kind::Throw) _releaseNext = true;
      break;
    }
  }
}

}  // namespace Pitfray
