// Sounds of the arena: a trap's loop while it stands, quieter away from the hero, silent once
// the level is over.
#include <gtest/gtest.h>

#include "GameAudio.h"
#include "game/audio/LoopingSound.h"
#include "game/audio/SpatialSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Pitfray::Testing {
namespace {

// The hero is the listener and the bank holds one looping 1 kHz tone, so the strength of that
// frequency in the mix tells how loud the loop is.
class SpatialSoundTest : public ::testing::Test {
 protected:
  SpatialSoundTest() : audio({}, {}, {}, {"whirr"}) {
    hero = &audio.tw.Create("Hero");
    SpatialSound::SetListener(hero);
  }
  // The listener and the quiet flag are static. They are reset here, before the members go, so
  // that no pointer to the hero is left behind and the next test hears its arena.
  ~SpatialSoundTest() override {
    SpatialSound::SetListener(nullptr);
    SpatialSound::SetArenaQuiet(false);
  }
  GameAudio audio;
  Engine::GameObject* hero = nullptr;
};

TEST_F(SpatialSoundTest, TheFartherFromTheHeroTheQuieterDownToAFloor) {
  struct Case {
    float distance, volume;
  };
  // Up to the near distance the volume stays at 1. The case at 100 shows that beyond the far
  // distance it holds at the floor instead of falling further.
  const Case cases[] = {{0, 1}, {SpatialSound::NEAR_DISTANCE, 1}, {8.5f, 0.725f},
                        {SpatialSound::FAR_DISTANCE, SpatialSound::FARTHEST_VOLUME}, {100, SpatialSound::FARTHEST_VOLUME}};
  // Away from the origin, so a distance measured from the world's centre instead of the hero would
  // fail.
  hero->transform().SetPosition({5, 0, 5});
  for (const Case& c : cases)
    EXPECT_NEAR(SpatialSound::VolumeAt({5 + c.distance, 0, 5}), c.volume, 1e-4f) << c.distance;
  SpatialSound::SetListener(nullptr);
  EXPECT_EQ(SpatialSound::VolumeAt({100, 0, 0}), 1.0f) << "no hero: heard as it is";
  EXPECT_EQ(SpatialSound::PanAt({100, 0, 0}), 0.0f) << "no camera: centred";
}

TEST_F(SpatialSoundTest, ALoopSoundsWhileItsObjectStandsAndFollowsItsDistance) {
  // The 1 kHz level of a frame mixed after a game frame.
  auto level = [&] {
    // Each call moves the game on by a frame and then mixes one more, so calling it takes time as
    // well as a reading.
    audio.Step();
    return ToneAmplitude(Engine::Audio::system()->RenderFrame(1.0 / 60.0), 1000);
  };
  // Named after it was added, as code may do: it starts all the same.
  Engine::GameObject& trap = audio.tw.Create("Spinner");
  trap.AddComponent<LoopingSound>().sound = "whirr";
  audio.Step(0.1);
  // Measured with the trap at the hero's place. Dividing by it later cancels the loudness of the
  // tone itself and leaves just the effect of distance.
  const double near = level();
  EXPECT_GT(near, 0.2) << "it whirrs from the start";
  trap.transform().SetPosition({SpatialSound::FAR_DISTANCE + 1, 0, 0});
  audio.Step(0.1);
  EXPECT_NEAR(level() / near, SpatialSound::FARTHEST_VOLUME, 0.02) << "across the arena it sits back";

  trap.SetActive(false);
  audio.Step(0.5);
  EXPECT_LT(level(), 1e-4) << "a disabled trap is silent";
  trap.SetActive(true);
  audio.Step(0.1);
  // The bound is low because the trap still stands across the arena, where it plays at the floor
  // volume.
  EXPECT_GT(level(), 0.05) << "and whirrs again when it is back";

  SpatialSound::SetArenaQuiet(true);
  audio.Step(0.5);
  EXPECT_LT(level(), 1e-4) << "the level is over";
  // Switching it off and on while the arena is quiet checks that being enabled does not get round
  // the flag.
  trap.SetActive(false);
  trap.SetActive(true);
  audio.Step(0.2);
  EXPECT_LT(level(), 1e-4) << "and it does not start again";
  // Nothing touches the trap here: the loop comes back by itself once the flag is cleared.
  SpatialSound::SetArenaQuiet(false);
  audio.Step(0.1);
  EXPECT_GT(level(), 0.05) << "until the arena is heard again";
  Engine::Destroy(trap);

  audio.Step(0.5);
  EXPECT_LT(level(), 1e-4) << "a trap taken away stops";
}

}  // namespace
}  // namespace Pitfray::Testing
