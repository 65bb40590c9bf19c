/*
 * Plays a level through the systems that the probe finds in the scene. Plays binds the probe and
 * has Begin reset what belongs to one level; Decide then picks a mode each frame, in this order:
 * result screen, trap menu, running wave, pause between waves. Walking goes through the steering,
 * which is handed the hazards gathered at the start of Decide. The count of continued results and
 * the time of the last press outlive a level, and Finished judges by them whether the bot is done.
 */
#include "app/autoplay/LevelPlay.h"

#include <algorithm>

#include "app/autoplay/Ground.h"
#include "app/autoplay/Pointer.h"
#include "game/combat/Enemy.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerWeapon.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapLimitter.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace Pitfray {
namespace {

using Engine::Vector3;
using Kind = PointerIntent::Kind;

// Seconds between throws: the release and the next press each take a frame.
constexpr float kThrowInterval = 0.25f;
// A pressed continue button whose scene change has not come by then is pressed again.
constexpr float kContinueRetry = 1.5f;
// Seconds since the last press after which Finished no longer waits for the scene change.
constexpr float kContinueGiveUp = 6.0f;

}  // namespace

LevelPlay::LevelPlay(BotStyle style) : _style(style) {
  _enemies.reserve(256);
}

bool LevelPlay::Plays(AutoplayFrame& frame) {
  // A missing main object means that no level is bound. Begin runs only when a new search
  // succeeds, so it runs once per level found.
  if (!_probe.main()) {
    _screen.Reset();
    if (_probe.Find(frame.world)) Begin(frame);
  }
  return _probe.main() != nullptr;
}

void LevelPlay::Begin(AutoplayFrame& frame) {
  frame.pointer.ForgetClick();
  _preferredPoint = -1;
  _tutorial = false;
  _levelFrame = 0;
  // Read before the steering and the arena, which are both built around it. Without a player it is
  // the origin.
  _home = PlayerPosition();
  _steering.Reset(_home);
  _hazards.Clear();
  _arena = Arena::Find(frame.world, _home, _probe.buildPoints());
}

// A level that is already gone counts too, since the scene change may be over by the time this is
// asked.
bool LevelPlay::Finished(const Engine::World& world, int levels, float now) const {
  if (_resultsContinued < levels) return false;
  // The continue button's fade ends in a scene load; quit as soon as it is requested, so the
  // report still describes the level that was continued.
  return !world.pendingScene().empty() || !_probe.main() || now - _continuedAt > kContinueGiveUp;
}

Vector3 LevelPlay::PlayerPosition() const {
  Player* player = _probe.player();
  return player ? player->transform().position() : Vector3();
}

PointerIntent LevelPlay::Decide(AutoplayFrame& frame) {
  ++_levelFrame;
  // Gathered before a mode is chosen, because walking and wave steering both weigh positions with
  // it.
  _hazards.Gather(frame.world, _probe.building());
  PointerIntent intent;
  if (GameOverSystem* over = _probe.gameOver(); over && over->gameIsOver()) {
    if (!_screen) _screen = frame.world.FindFirstObjectByType<GameOverScreen>();
    if (GameOverScreen* screen = _screen.get()) intent = OnResultScreen(frame, *screen);
  } else if (TrapBuildMenuUI* menu = _probe.menu();
             menu && menu->currentBuildMode() != TrapBuildMenuUI::TrapBuildMenuMode::None) {
    intent = InMenu(frame, *menu);
  } else {
    EnemyWaveSystem* waves = _probe.waves();
    // A missing system or variable counts as no wave running, and so does an index that has
    // reached the number of waves.
    bool running = waves && waves->waveStarted && waves->waveStarted->Value() && waves->currentWaveIndex &&
                   waves->numberOfWaves && waves->currentWaveIndex->Value() < waves->numberOfWaves->Value();
    intent = running ? InWave(frame) : BetweenWaves(frame);
  }
  // Set here for whichever mode decided, empty intents included. The frame count is already 1 in
  // the level's first decision, so the joystick counts as settled from the second one on.
  intent.joystick = _probe.joystick();
  intent.joystickSettled = _levelFrame > 1;
  return intent;
}

PointerIntent LevelPlay::OnResultScreen(AutoplayFrame& frame, GameOverScreen& screen) {
  // Comparing the screen itself makes each result count once: a repeated press on the same screen
  // renews _continuedAt but leaves _resultsContinued alone.
  if (_continuedScreen.get() == &screen) {
    // Pressed already: wait for the fade's scene change, pressing again if the press was lost.
    if (frame.world.pendingScene().empty() && frame.now - _continuedAt > kContinueRetry) {
      PointerIntent again = frame.pointer.ClickWhenReady(screen.continueButton.get());
      if (again.kind == Kind::Click) _continuedAt = frame.now;
      return again;
    }
    return {};
  }
  PointerIntent click = frame.pointer.ClickWhenReady(screen.continueButton.get());
  // Until the button takes the click nothing is recorded, and the next frame tries again from
  // here.
  if (click.kind == Kind::Click) {
    _continuedScreen = screen;
    _continuedAt = frame.now;
    ++_resultsContinued;
  }
  return click;
}

PointerIntent LevelPlay::InMenu(AutoplayFrame& frame, TrapBuildMenuUI& menu) {
  if (menu.currentBuildMode() == TrapBuildMenuUI::TrapBuildMenuMode::Replacement) {
    // Replace only to bring a kind that stands nowhere yet.
    bool wanted = menu.replacementTrapId() != TrapId::None && !KindBuilt(menu.replacementTrapId());
    return frame.pointer.ClickWhenReady(wanted ? menu.replaceButton : menu.keepOldButton);
  }
  TrapChoiceButton* best = nullptr;
  for (TrapChoiceButton* choice : menu.choiceButtons) {
    if (!choice || choice->storedTrap() == TrapId::None || !choice->trapButton) continue;
    if (!choice->trapButton->IsInteractable() || !choice->gameObject().activeInHierarchy()) continue;
    // The first usable choice is taken, and a later one replaces it only if the held kind already
    // stands and the later kind does not. With A standing and B and C new, the order A, B, C ends
    // on B.
    if (!best || (KindBuilt(best->storedTrap()) && !KindBuilt(choice->storedTrap()))) best = choice;
  }
  // With nothing usable to pick, the menu is cancelled so that it does not hold the bot up.
  if (!best) return frame.pointer.ClickWhenReady(menu.choiceCancelButton);
  return frame.pointer.ClickWhenReady(best->trapButton);
}

// An entry whose trap object is gone does not count, so its point is free to build on again.
// TrapsStanding and KindBuilt apply the same test.
bool LevelPlay::HoldsTrap(int pointIndex) const {
  TrapBuildingSystem* building = _probe.building();
  if (!building) return false;
  for (const TrapsBuilt& t : building->trapsBuilt())
    if (t.index == pointIndex && t.trapObject) return true;
  return false;
}

int LevelPlay::TrapsStanding() const {
  TrapBuildingSystem* building = _probe.building();
  if (!building) return 0;
  int count = 0;
  for (const TrapsBuilt& t : building->trapsBuilt())
    if (t.trapObject) ++count;
  return count;
}

bool LevelPlay::KindBuilt(TrapId id) const {
  TrapBuildingSystem* building = _probe.building();
  if (!building) return false;
  for (const TrapsBuilt& t : building->trapsBuilt())
    if (t.trapId == id && t.trapObject) return true;
  return false;
}

// Tells whether the point could bring a kind that stands nowhere yet. A trap position above height
// 0 marks a wall point, which selects the cards to look through. `pointIndex` must be a valid
// index into buildPoints, as it is not checked here.
bool LevelPlay::OffersNewKind(int pointIndex) const {
  TrapBuildingSystem* building = _probe.building();
  TrapBuildPointSystem* points = _probe.buildPoints();
  if (!building || !points || !points->buildPoints) return false;
  bool wall = (*points->buildPoints)[static_cast<size_t>(pointIndex)].trapPosition.y > 0.0f;
  const auto& table = building->trapDataTable();
  auto it = table.find(wall ? TrapType::Wall : TrapType::Floor);
  if (it == table.end()) return false;
  for (const TrapCardData* card : it->second)
    if (card && !KindBuilt(card->id)) return true;
  return false;
}

PointerIntent LevelPlay::WalkTo(AutoplayFrame& frame, Vector3 target, float arriveRadius) {
  return _steering.WalkTo(PlayerPosition(), target, arriveRadius, _hazards, frame.pointer.held(), frame.dt);
}

PointerIntent LevelPlay::BetweenWaves(AutoplayFrame& frame) {
  // Holding the kill clock at the present keeps a pause from counting as time without a kill, so
  // the next wave starts with an aggression of 0.
  _lastKillTime = frame.now;
  _lastAlive = 0;
  TrapBuildPointSystem* points = _probe.buildPoints();
  TrapBuildingSystem* building = _probe.building();
  EnemyWaveSystem* waves = _probe.waves();
  Vector3 p = PlayerPosition();
  if (!points || !building || !points->buildPoints || points->buildPoints->Empty())
    return WalkTo(frame, _home, 1.0f);
  if (points->pickingTrapToBuild.Value()) return {};  // the menu is on its way
  const auto& list = *points->buildPoints;
  float radius = points->detectionRadius.Value();
  int current = points->CurrentBuildPointIndex();

  // After a cancel (every wave start is one) the point must be left before any can be found.
  if (points->needToReenter() && current >= 0 && static_cast<size_t>(current) < list.Count()) {
    Vector3 spot = list[static_cast<size_t>(current)].triggerPosition;
    if (FlatDistance(p, spot) <= radius * 1.1f) {
      // A player right on the spot gives no direction to leave by, so the way home is used, and a
      // fixed direction if home is there as well. With a radius of 2 the target lies 4.5 units
      // out, well past the 2.2 at which this branch lets go.
      Vector3 away = Flat(p - spot);
      if (away.sqrMagnitude() < 1e-4f) away = Flat(_home - spot);
      if (away.sqrMagnitude() < 1e-4f) away = Vector3(0, 0, -1);
      return WalkTo(frame, spot + away.normalized() * (radius * 2.0f + 0.5f), 0.2f);
    }
  }

  TrapLimitter* limitter = _probe.limitter();
  // The style's own cap is waived in the tutorial and when it is negative. A cap of 2 stops the
  // building once two traps stand, and resumes it if one is lost.
  bool limited = (limitter && limitter->HasReachedLimit()) ||
                 (!_tutorial && _style.maxTraps >= 0 && TrapsStanding() >= _style.maxTraps);
  // While the gate is closed no countdown limits the choice, so the time left is set high enough
  // for every point to pass.
  bool gateOpen = waves && waves->hasSetMinimumTraps && waves->hasSetMinimumTraps->Value();
  float timeLeft = gateOpen && waves->timeToNextSpawnStart ? waves->timeToNextSpawnStart->Value() : 1e9f;
  float delay = points->delayBeforeTriggeringBuildMenu.Value();
  int best = -1;
  float bestCost = 1e30f;
  const auto& excluded = points->trapsEntered();
  const int preferred = _preferredPoint;
  // A preferred point skips the comparison of time and cost below. If it is out of range, already
  // entered or still has to be left, the ordinary search takes over.
  if (!limited && preferred >= 0 && static_cast<size_t>(preferred) < list.Count() &&
      std::find(excluded.begin(), excluded.end(), preferred) == excluded.end() &&
      !(points->needToReenter() && preferred == current)) {
    // Half the detection radius brings the player well inside it, and the floor of 0.05 keeps the
    // arrival distance above zero for a tiny radius.
    const float arrive = std::max(0.05f, radius * 0.5f);
    return WalkTo(frame, list[static_cast<size_t>(preferred)].triggerPosition, arrive);
  }
  if (!limited) {
    const auto& entered = points->trapsEntered();
    for (int i = static_cast<int>(list.Count()) - 1; i >= 0; --i) {
      if (std::find(entered.begin(), entered.end(), i) != entered.end()) continue;
      if (HoldsTrap(i)) continue;
      if (points->needToReenter() && i == current) continue;
      float d = FlatDistance(p, list[static_cast<size_t>(i)].triggerPosition);
      // Reach it, dwell, and pick, with a margin, before the wave starts.
      float eta = std::max(0.0f, d - radius) / Steering::kDefaultSpeed + delay + 1.5f;
      if (eta > timeLeft) continue;
      // The surcharge puts new kinds first as long as distances stay below 1000: a point 30 away
      // with a new kind costs 30, one 5 away without costs 1005.
      float cost = d + (OffersNewKind(i) ? 0.0f : 1000.0f);
      if (cost < bestCost) {
        bestCost = cost;
        best = i;
      }
    }
  }
  if (best < 0) return WalkTo(frame, _home, 1.0f);
  Vector3 spot = list[static_cast<size_t>(best)].triggerPosition;
  float arrive = std::max(0.05f, radius * 0.5f);
  return WalkTo(frame, spot, arrive);
}

// Range is speed times flight time: 12 units a second for 0.5 seconds reach 6. With no weapon, or
// a product of 0.5 or less, 5 stands in so that the bot still approaches and throws.
float LevelPlay::ThrowRange() const {
  PlayerWeapon* weapon = _probe.weapon();
  if (!weapon) return 5.0f;
  float reach = weapon->weaponReturnSpeed.Value() * weapon->weaponFlightDuration.Value();
  return reach > 0.5f ? reach : 5.0f;
}

PointerIntent LevelPlay::InWave(AutoplayFrame& frame) {
  const float now = frame.now;
  Vector3 p = PlayerPosition();
  _enemies.clear();
  frame.world.FindObjectsByType(_enemies);
  Enemy* nearest = nullptr;
  float nearestDist = 1e30f;
  int alive = 0;
  for (Enemy* e : _enemies) {
    // Enemies without health left may still be in the scene. Skipping them keeps them from being
    // aimed at and lets a kill show as a drop in the count.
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
  if (alive < _lastAlive || now - _lastKillTime > 1e8f) _lastKillTime = now;
  _lastAlive = alive;
  // Stays 0 for the first 6 seconds without a kill, reaches 1 after 12 and stops at 2 after 18.
  _aggression = std::clamp((now - _lastKillTime - 6.0f) / 6.0f, 0.0f, 2.0f);
  float range = ThrowRange();
  PointerIntent intent;
  if (!nearest) {
    // Between two spawns: wait near the start, the joystick held so no weapon leaves.
    if (FlatDistance(p, _home) > 1.5f) return WalkTo(frame, _home, 1.5f);
    intent.kind = Kind::Hold;
    return intent;
  }
  PlayerWeapon* weapon = _probe.weapon();
  int inHand = weapon ? weapon->weaponCounter() : 1;
  // Letting go of the joystick is what throws, so it has to be held already; if it is not, the
  // frame goes on to standing or steering.
  if (frame.pointer.held() && inHand > 0 && nearestDist <= range && now - _lastThrowTime >= kThrowInterval) {
    Vector3 aim = Flat(nearest->WorldPos() - p);
    // An enemy exactly on the player's position gives no direction to normalize, so no throw is
    // made.
    if (aim.sqrMagnitude() > 1e-6f) {
      _lastThrowTime = now;
      intent.kind = Kind::Throw;
      intent.direction = aim.normalized();
      return intent;
    }
  }
  if (!_style.dodge) return StandAndThrow(frame, *nearest, nearestDist);
  // The comparison turns true beyond 80 percent of the range, past 4 units for a range of 5, the
  // same bound that StandAndThrow walks up to.
  return PointerIntent::Steer(
      _steering.Heading(p, _enemies, _arena, _hazards, range, nearestDist > range * 0.8f, _aggression));
}

// No dodging: out of reach it walks straight at the nearest enemy, within reach it stands with
// the joystick held, so that the next throw can leave, and lets the enemies come.
PointerIntent LevelPlay::StandAndThrow(AutoplayFrame& frame, const Enemy& nearest, float nearestDist) {
  // The arrival radius is 0 because the range test on this line ends the walk, not reaching the
  // enemy.
  if (nearestDist > ThrowRange() * 0.8f) return WalkTo(frame, nearest.WorldPos(), 0.0f);
  PointerIntent hold;
  hold.kind = Kind::Hold;
  return hold;
}

}  // namespace Pitfray
