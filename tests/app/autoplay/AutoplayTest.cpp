/*
 * Polls the bot by hand, without stepping the world, to see which behaviour it asks and how a
 * click becomes input. One click intent takes two polls, the press and then the release, and no
 * behaviour is asked during the second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayBehaviour.h"
#include "platform/engine/World.h"

namespace Pitfray::Testing {
namespace {

// A scene the level's behaviour does not play, say a dialog: one click on its button.
class ClickOnce : public AutoplayBehaviour {
 public:
  int asked = 0;
  // Claims whatever frame it is offered and counts the asking, which shows the test when the bot
  // makes a decision.
  bool Plays(AutoplayFrame&) override {
    ++asked;
    return true;
  }
  // Clicks on the first call only; later calls return the default intent, which must leave the
  // pointer up.
  PointerIntent Decide(AutoplayFrame&) override {
    PointerIntent intent;
    if (!_clicked) {
      intent.kind = PointerIntent::Kind::Click;
      intent.point = {300, 400};
    }
    _clicked = true;
    return intent;
  }

 private:
  bool _clicked = false;
};

TEST(Autoplay, AnAddedBehaviourPlaysTheScenesTheLevelsDoesNotAndItsClickIsAPressThenARelease) {
  Engine::World world(Engine::WorldOptions{true, 1});
  Autoplay bot(world, 1);
  auto behaviour = std::make_unique<ClickOnce>();
  // Taken before the move below empties the pointer; the object then lives on in the bot.
  ClickOnce& dialog = *behaviour;
  bot.Add(std::move(behaviour));

  Engine::InputState state;
  state.BeginFrame();
  bot.Poll(state);
  EXPECT_EQ(dialog.asked, 1) << "no level is up: the next behaviour is asked";
  EXPECT_TRUE(state.pointerDown);
  EXPECT_EQ(state.pointerPosition, Engine::Vector2(300, 400));

  state.BeginFrame();
  bot.Poll(state);
  EXPECT_TRUE(state.pointerUp) << "the click's release comes the next frame";
  EXPECT_EQ(dialog.asked, 1) << "and nothing else is decided in it";

  state.BeginFrame();
  bot.Poll(state);
  EXPECT_EQ(dialog.asked, 2);
  EXPECT_FALSE(state.pointerDown || state.pointerHeld);
  EXPECT_FALSE(bot.finished()) << "no level result was continued";
}

}  // namespace
}  // namespace Pitfray::Testing
