// The player's volumes and mute: stored in the preference store, heard at once, back at the next
// start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AudioFixture.h"
#include "game/audio/AudioSettings.h"
#include "game/audio/RisingPitchRun.h"
#include "platform/audio/Audio.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace Pitfray::Testing {
namespace {

using Engine::AudioCategory;

// A fresh start of the audio, as the game makes one: nothing applied yet.
struct FreshAudio {
  FreshAudio() {
    // With openDevice false nothing plays by itself: a test pulls the sound out with RenderFrame.
    // Installing a new system for the whole process is what lets a second block in one test act as
    // the next start.
    Engine::Audio::Install(std::make_unique<Engine::AudioSystem>(ToneBank(), Engine::AudioOptions{.openDevice = false}));
  }
  ~FreshAudio() { Engine::Audio::Shutdown(); }
};

// Takes volumes as stored, 0 to 100, and compares them after Gain. Gain squares the fraction, so
// 40 is heard as 0.16 and 25 as 0.0625.
void ExpectHeard(int music, int effects, bool muted) {
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Music), AudioSettings::Gain(music));
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Effects), AudioSettings::Gain(effects));
  EXPECT_FLOAT_EQ(Engine::Audio::volume(AudioCategory::Interface), AudioSettings::Gain(effects))
      << "clicks follow the effects";
  EXPECT_EQ(Engine::Audio::muted(), muted);
}

TEST(AudioSettingsTest, ChangesAreStoredAndHeardAtOnceAndComeBackAtTheNextStart) {
  // The process id keeps test runs that go on side by side out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("pitfray-audio-" + std::to_string(::getpid()));
  // Values left in the folder by an earlier run would break the check of the defaults below.
  std::filesystem::remove_all(dir);
  {
    // Declared before the audio and so destroyed after it: the audio shuts down while the store is
    // still in place.
    Engine::PlayerPrefs::Scope store(std::make_shared<Engine::SqlitePreferenceStore>(dir.string()));
    FreshAudio audio;
    AudioSettings::Apply();
    ExpectHeard(AudioSettings::DEFAULT_MUSIC_VOLUME, AudioSettings::DEFAULT_EFFECTS_VOLUME, false);

    AudioSettings::SetMusicVolume(40);
    AudioSettings::SetEffectsVolume(25);
    AudioSettings::SetMuted(true);
    ExpectHeard(40, 25, true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::MUSIC_VOLUME), 40);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::EFFECTS_VOLUME), 25);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::AUDIO_MUTED), 1);
    Engine::Audio::Play("tone_1k");
    std::vector<float> mix;
    for (int i = 0; i < 10; ++i) {
      auto frame = Engine::Audio::RenderFrame(1.0 / 60.0);
      mix.insert(mix.end(), frame.begin(), frame.end());
    }
    // Ten frames are about 167 ms of sound. The first half is left out, so what is still heard
    // just after the start of the sound does not count.
    EXPECT_LT(Peak(std::span(mix).subspan(mix.size() / 2)), 1e-6f) << "muted is silent";
  }
  {
    // The next start: a new store on the same folder, a new audio.
    Engine::PlayerPrefs::Scope store(std::make_shared<Engine::SqlitePreferenceStore>(dir.string()));
    FreshAudio audio;
    // The store already holds 40, 25 and muted, yet a new audio is at full volume and unmuted.
    // Stored values are heard only after Apply, so a start has to call it.
    ExpectHeard(100, 100, false);
    AudioSettings::Apply();
    ExpectHeard(40, 25, true);
    AudioSettings::SetMuted(false);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioSettings::AUDIO_MUTED, -1), 0);
  }
  // Both stores have gone out of scope by now, so the folder is not removed under an open one.
  std::filesystem::remove_all(dir);
}

TEST(AudioSettingsTest, WhatIsStoredIsHeldToTheRangeAndTheGainIsSquared) {
  auto memory = std::make_shared<Engine::MemoryPreferenceStore>();
  Engine::PlayerPrefs::Scope store(memory);
  struct Case {
    int stored, read;
  };
  for (const Case c : {Case{55, 55}, Case{-5, 0}, Case{250, 100}, Case{0, 0}, Case{100, 100}}) {
    // Written straight into the store, past the setters, so that the range is checked on reading:
    // -5 reads as 0 and 250 as 100.
    memory->SetInt(AudioSettings::MUSIC_VOLUME, c.stored);
    memory->SetInt(AudioSettings::EFFECTS_VOLUME, c.stored);
    EXPECT_EQ(AudioSettings::MusicVolume(), c.read) << c.stored;
    EXPECT_EQ(AudioSettings::EffectsVolume(), c.read) << c.stored;
  }
  // Here read is a flag, not a volume: a stored value other than 0, such as 7, counts as muted.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 1}}) {
    memory->SetInt(AudioSettings::AUDIO_MUTED, c.stored);
    EXPECT_EQ(AudioSettings::Muted(), c.read == 1) << c.stored;
  }
  AudioSettings::SetMusicVolume(140);
  EXPECT_EQ(memory->GetInt(AudioSettings::MUSIC_VOLUME), 100) << "a volume is stored in range";
  EXPECT_FLOAT_EQ(AudioSettings::Gain(50), 0.25f);
  EXPECT_FLOAT_EQ(AudioSettings::Gain(100), 1.0f);
  EXPECT_FLOAT_EQ(AudioSettings::Gain(0), 0.0f);
}

// The window runs from the previous pickup, not from the start of the run: 10.6 is 0.6 s after the
// first but 0.4 s after the last, so it still climbs. The step holds at maxSteps (10.8 stays at
// 3), a gap of 0.7 s before 11.5 starts again at 0, and so does a clock that goes back to 5.0.
// Pitch is 2^(step/12), about 1.189 at step 3.
TEST(RisingPitchRunTest, AQuickRunClimbsASemitoneAPickupAndAPauseStartsItAgain) {
  RisingPitchRun run;
  run.window = 0.5f;
  run.maxSteps = 3;
  struct Case {
    double at;
    int step;
  };
  const Case cases[] = {{10.0, 0}, {10.2, 1}, {10.6, 2}, {10.7, 3}, {10.8, 3}, {11.5, 0}, {11.6, 1}, {5.0, 0}};
  for (const Case& c : cases) {
    const float pitch = run.Next(c.at);
    EXPECT_EQ(run.step(), c.step) << c.at;
    EXPECT_NEAR(pitch, std::exp2(c.step / 12.0), 1e-5) << c.at;
  }
}

}  // namespace
}  // namespace Pitfray::Testing
