// A level's events as the player hears them.
#include <gtest/gtest.h>

#include "GameAudio.h"
#include "game/audio/LevelSounds.h"
#include "game/audio/SoundNames.h"
#include "game/audio/SpatialSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Pitfray::Testing {
namespace {

using S = SoundNames;

// A level's events and its sounds, nothing else.
struct Level {
  Level()
      : audio({S::ROUND_START, S::ROUND_END, S::VICTORY, S::DEFEAT, S::LOW_HEALTH_WARNING, S::THROW},
              {S::LEVEL_THEME, S::MENU_THEME}, {S::VICTORY_STING, S::DEFEAT_STING}) {
    // The level theme has to be playing before the events come, so that a test can see it give way
    // to the calm loop.
    Engine::Audio::PlayMusic(S::LEVEL_THEME, 0.0f);
    sounds = &audio.tw.Create("LevelSounds").AddComponent<LevelSounds>();
    // The events are wired before the first Step below, so the component has them from its first
    // frame.
    sounds->waveStartEvent = &waveStart;
    sounds->waveEndEvent = &waveEnd;
    sounds->allWaveCompleteEvent = &allWavesComplete;
    sounds->levelEndEvent = &levelEnd;
    sounds->healthWarningEvent = &healthWarning;
    audio.Step();
  }

  // The events outlive the world, whose objects let go of them when it ends.
  Engine::GameEvent waveStart, waveEnd, allWavesComplete;
  LevelEndDataGameEvent levelEnd;
  Engine::GameEventOf<bool> healthWarning;
  // Members are destroyed in reverse order, so standing below the events is what makes the world
  // end before them.
  GameAudio audio;
  // Belongs to its game object in the world of audio, and is valid as long as that world stands.
  LevelSounds* sounds = nullptr;
};

TEST(LevelSoundsTest, RoundsSoundAndTheLastEndsInTheResultWithItsStingOverTheCalmLoop) {
  struct Case {
    bool won;
    const char *result, *sting, *other;
  };
  for (const Case c : {Case{true, S::VICTORY, S::VICTORY_STING, S::DEFEAT},
                       Case{false, S::DEFEAT, S::DEFEAT_STING, S::VICTORY}}) {
    // A new level for each case starts the play counts at zero. In the second case it also follows
    // a level that ended quiet, so the arenaQuiet check below shows that a new level is heard.
    Level level;
    GameAudio& a = level.audio;
    level.waveStart.Raise();
    a.Step(0.5);
    level.waveEnd.Raise();
    a.Step(0.5);
    EXPECT_EQ(a.Plays(S::ROUND_START), 1);
    EXPECT_EQ(a.Plays(S::ROUND_END), 1);
    EXPECT_FALSE(SpatialSound::arenaQuiet());

    level.waveStart.Raise();
    a.Step(0.5);
    // As the waves raise them when the last round is cleared: its end is the result's.
    if (c.won) level.allWavesComplete.Raise();
    // The result comes before the wave end in the same frame. That order keeps ROUND_END at the
    // one play from the first round, since a wave end after the result makes no sound.
    level.levelEnd.Raise(LevelEndData{c.won, {}});
    level.waveEnd.Raise();
    a.Step(0.2);
    EXPECT_EQ(a.Plays(S::ROUND_END), 1) << c.result;
    EXPECT_EQ(a.Plays(c.result), 1);
    EXPECT_EQ(a.Plays(c.sting), 1);
    EXPECT_EQ(a.Plays(c.other), 0);
    EXPECT_EQ(a.Voices(S::MENU_THEME), 1) << "the calm loop comes in under the result";
    // Long enough for the level theme to fade out. Just after the result both loops may still be
    // sounding, so its absence is not checked earlier.
    a.Step(2.5);
    EXPECT_EQ(a.Voices(S::LEVEL_THEME), 0) << "and the level's has gone";
    EXPECT_TRUE(SpatialSound::arenaQuiet());
    // 0 is what Play returns when it starts nothing.
    EXPECT_EQ(SpatialSound::Play(S::THROW, {}), 0u) << "nothing of the arena is heard any more";
    level.levelEnd.Raise(LevelEndData{c.won, {}});
    a.Step();
    EXPECT_EQ(a.Plays(c.result), 1) << "one result per level";
  }
  // The flag is static and outlives a Level. The last one ended quiet, so false here means that
  // taking the level down cleared it.
  EXPECT_FALSE(SpatialSound::arenaQuiet()) << "the next level is heard again";
}

TEST(LevelSoundsTest, TheHeartbeatGoesOnWhileHealthIsLowAndStopsWithTheGameOrTheLevel) {
  Level level;
  GameAudio& audio = level.audio;
  Engine::GameEventOf<bool>& healthWarning = level.healthWarning;
  healthWarning.Raise(true);
  audio.Step();
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 1) << "the first beat comes with the warning";
  // Three intervals bring three more beats, 1 + 3 = 4. The extra 0.05 s is three frames of margin,
  // as Step rounds to whole frames and the third beat could otherwise fall just outside.
  audio.Step(level.sounds->heartbeatInterval * 3 + 0.05);
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 4);
  healthWarning.Raise(true);  // said again: the rhythm goes on
  // Frames still run at scale 0, only game time stands still. The scale is global, so it has to go
  // back to 1 for the steps after it and for later tests.
  Engine::Time::SetTimeScale(0.0f);
  audio.Step(3.0);
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 4) << "a paused game does not beat";
  Engine::Time::SetTimeScale(1.0f);
  healthWarning.Raise(false);
  audio.Step(3.0);
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 4);
  // A warning after an all-clear beats at once instead of waiting out an interval: 0.1 s is enough
  // for the fifth beat.
  healthWarning.Raise(true);
  audio.Step(0.1);
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 5);
  // The warning is still on, so the silence that follows comes from the level's end and not from
  // an all-clear.
  level.levelEnd.Raise(LevelEndData{false, {}});
  audio.Step(3.0);
  EXPECT_EQ(audio.Plays(S::LOW_HEALTH_WARNING), 5) << "the level is over";
}

}  // namespace
}  // namespace Pitfray::Testing
