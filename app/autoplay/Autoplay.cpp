/*
 * Turns the state of the game into pointer input, once per Poll. A press that is still under way
 * is finished first; otherwise the first behaviour that plays the current scene decides an intent,
 * and the pointer writes it into the input state. The list owns the behaviours, while _level and
 * _menu only point into it.
 */
#include "app/autoplay/Autoplay.h"

#include <algorithm>

#include "app/autoplay/BootPlay.h"
#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/MenuPlay.h"
#include "app/autoplay/TutorialPlay.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Pitfray {

Autoplay::Autoplay(Engine::World& world, int levels, Engine::InputSource* passThrough, BotStyle style)
    : _world(world), _levels(std::max(levels, 1)), _style(style), _passThrough(passThrough), _pointer(world) {
  auto level = std::make_unique<LevelPlay>(style);
  _level = level.get();
  auto menu = std::make_unique<MenuPlay>();
  menu->buyUpgrades = style.buyUpgrades;
  _menu = menu.get();
  // The boot's dialog, then the tutorial, which plays through the level's behaviour, then levels
  // with the menu between them.
  Add(std::make_unique<BootPlay>());
  // The reference stays good after the move below, which hands over ownership but leaves the
  // object where it is.
  Add(std::make_unique<TutorialPlay>(*_level));
  Add(std::move(level));
  Add(std::move(menu));
}

Autoplay::~Autoplay() = default;

void Autoplay::Add(std::unique_ptr<AutoplayBehaviour> behaviour) {
  _behaviours.push_back(std::move(behaviour));
}

bool Autoplay::finished() const {
  return _level->Finished(_world, _levels, _now);
}

int Autoplay::resultsContinued() const {
  return _level->resultsContinued();
}

void Autoplay::Poll(Engine::InputState& state) {
  if (_passThrough) {
    _scratch.BeginFrame();
    _passThrough->Poll(_scratch);
  }
  float now = static_cast<float>(Engine::Clock::ToSeconds(_world.clock().time));
  _dt = now - _now;
  _now = now;
  // The clock is advanced before this return, so the next _dt covers one poll and not two.
  if (_pointer.FinishPress(state)) return;
  AutoplayFrame frame{_world, _pointer, _now, _dt};
  PointerIntent intent;  // boot and scenes without a behaviour: nothing to play
  for (auto& behaviour : _behaviours) {
    if (!behaviour->Plays(frame)) continue;
    intent = behaviour->Decide(frame);
    break;
  }
  _pointer.Apply(intent, state);
}

}  // namespace Pitfray
