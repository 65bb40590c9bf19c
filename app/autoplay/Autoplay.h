#pragma once
#include <memory>
#include <vector>

#include "app/autoplay/AutoplayBehaviour.h"
#include "app/autoplay/BotStyle.h"
#include "app/autoplay/Pointer.h"
#include "platform/engine/Input.h"

namespace Engine {
class World;
}

namespace Pitfray {

class LevelPlay;
class MenuPlay;

// The built-in player for --autoplay. It plays only through the input path, as a person would:
// it presses, drags and releases the pointer at screen points (the floating joystick) and clicks
// buttons by pressing and releasing over their screen rectangles. What it does in a scene is
// that scene's behaviour (the level's is LevelPlay); it is deterministic: the same game state
// gives the same input.
class Autoplay : public Engine::InputSource {
 public:
  // `levels`: after that many results have been continued the bot is finished. `passThrough`,
  // when given, is still polled (a window's quit and focus events), but its pointer is ignored.
  Autoplay(Engine::World& world, int levels, Engine::InputSource* passThrough = nullptr,
           BotStyle style = BotStyle::Full());
  ~Autoplay() override;

  // Adds the behaviour of another kind of scene, asked after those added before it.
  void Add(std::unique_ptr<AutoplayBehaviour> behaviour);

  void Poll(Engine::InputState& state) override;

  // The last result to play has been continued and its scene change is under way (or did not
  // come within a few seconds).
  bool finished() const;
  int resultsContinued() const;
  // The menu's behaviour: whether the bot buys upgrades is switched there.
  MenuPlay& menu() { return *_menu; }
  const BotStyle& style() const { return _style; }

 private:
  Engine::World& _world;
  int _levels;
  BotStyle _style;
  Engine::InputSource* _passThrough;
  Engine::InputState _scratch;
  Pointer _pointer;
  LevelPlay* _level = nullptr;  // one of the behaviours
  MenuPlay* _menu = nullptr;    // another
  std::vector<std::unique_ptr<AutoplayBehaviour>> _behaviours;
  float _now = 0.0f;
  float _dt = 0.0f;
};

}  // namespace Pitfray
