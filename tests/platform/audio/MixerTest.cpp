/*
 * Drives an AudioSystem through its in-memory mixer and judges the result by the amplitude of
 * known tones, by peaks and by voice counts. A typical test makes requests, renders some tenths of
 * a second with Run, and measures a window that starts after any fade has finished. The test tones
 * sit at different frequencies, so several sounds can be told apart in one mix. Voice state is
 * read only after rendering, so that the requests have reached the mixer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AudioFixture.h"
#include "platform/audio/Limiter.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

using Engine::AudioCategory;
using Engine::SoundParams;

// Half a second of the mix, a little after the start (the limiter's look-ahead delays
// everything by a couple of milliseconds): 24000 frames hold whole periods of every test tone.
std::vector<float> Window(const std::vector<float>& out, double from = 0.1) {
  // Seconds become frames at 48 kHz and then interleaved stereo samples: 0.1 s is frame 4800,
  // sample 9600. Nothing checks the length, so the input must hold at least from + 0.5 s; the 0.7
  // s runs leave 0.1 s to spare.
  auto start = out.begin() + static_cast<ptrdiff_t>(from * 48000) * 2;
  return std::vector<float>(start, start + 24000 * 2);
}

// ---------------------------------------------------------------------------------------------
// What is heard and how loud

TEST(MixerTest, StartedSoundIsHeardInItsOwnBand) {
  HeadlessAudio h;
  EXPECT_NE(h.audio.Play("tone_1k"), 0u);
  auto out = h.Run(0.7);
  auto w = Window(out);
  EXPECT_NEAR(ToneAmplitude(w, 1000, 0), 0.25, 0.005);
  EXPECT_NEAR(ToneAmplitude(w, 1000, 1), 0.25, 0.005) << "centred: both sides at the clip's level";
  EXPECT_LT(ToneAmplitude(w, 3000), 0.002);
  EXPECT_LT(ToneAmplitude(w, 400), 0.002);
}

// One sound played after setup, with the amplitude expected at hz on each side. The three params
// are volume, pitch and pan, with pan running from -1 (left) to 1 (right).
struct LevelCase {
  const char* name;
  std::function<void(Engine::AudioSystem&)> setup;
  const char* sound;
  SoundParams params;
  double hz;
  double left, right;
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, ScalesTheSound) {
  const LevelCase& c = GetParam();
  HeadlessAudio h;
  // Setup runs before Play, so a volume or mute is already in force when the sound starts.
  c.setup(h.audio);
  h.audio.Play(c.sound, c.params);
  auto out = h.Run(0.7);
  auto w = Window(out);
  EXPECT_NEAR(ToneAmplitude(w, c.hz, 0), c.left, 0.005);
  EXPECT_NEAR(ToneAmplitude(w, c.hz, 1), c.right, 0.005);
}

// Unscaled, the tones measure 0.25, and each expected level is that times the gains in force: an
// effects volume of 0.4 gives 0.4 * 0.25 = 0.1. The "Leaves" cases set one category to zero and
// expect another to stay at 0.25. Pitch 2 turns the 1000 Hz tone into 2000 Hz, so that case
// measures there.
INSTANTIATE_TEST_SUITE_P(
    Mixer, LevelTest,
    ::testing::Values(
        LevelCase{"PlayVolume", [](auto&) {}, "tone_1k", {0.5f, 1, 0}, 1000, 0.125, 0.125},
        LevelCase{"PanLeft", [](auto&) {}, "tone_1k", {1, 1, -1}, 1000, 0.25, 0.0},
        LevelCase{"EffectsVolume", [](auto& a) { a.SetVolume(AudioCategory::Effects, 0.4f); }, "tone_1k", {}, 1000,
                  0.1, 0.1},
        LevelCase{"EffectsVolumeLeavesInterface", [](auto& a) { a.SetVolume(AudioCategory::Effects, 0); },
                  "click_3k", {}, 3000, 0.25, 0.25},
        LevelCase{"InterfaceVolume", [](auto& a) { a.SetVolume(AudioCategory::Interface, 0.5f); }, "click_3k", {},
                  3000, 0.125, 0.125},
        LevelCase{"MusicVolumeLeavesEffects", [](auto& a) { a.SetVolume(AudioCategory::Music, 0); }, "tone_1k", {},
                  1000, 0.25, 0.25},
        LevelCase{"Muted", [](auto& a) { a.SetMuted(true); }, "tone_1k", {}, 1000, 0.0, 0.0},
        LevelCase{"MutedThenNot", [](auto& a) { a.SetMuted(true), a.SetMuted(false); }, "tone_1k", {}, 1000, 0.25,
                  0.25},
        LevelCase{"PitchOctaveUp", [](auto&) {}, "tone_1k", {1, 2, 0}, 2000, 0.25, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixerTest, MusicVolumeScalesTheLoopAndMuteSilencesEverything) {
  HeadlessAudio h;
  h.audio.SetVolume(AudioCategory::Music, 0.5f);
  h.audio.PlayMusic("music_400", 0);
  h.audio.Play("click_3k");
  auto w = Window(h.Run(0.7));
  EXPECT_NEAR(ToneAmplitude(w, 400), 0.125, 0.005);
  EXPECT_NEAR(ToneAmplitude(w, 3000), 0.25, 0.005);
  h.audio.SetMuted(true);
  // This tenth of a second is thrown away: the limiter still holds a little of the sound from
  // before the mute. The click lasts two seconds, so without the mute it would still be heard in
  // the part measured next.
  h.Run(0.1);
  EXPECT_LT(Peak(h.Run(0.5)), 1e-6f);
}

TEST(MixerTest, UnknownNameWarnsOncePerNameAndPlaysNothing) {
  Engine::Debug::Capture capture;
  Engine::Debug::SetQuiet(true);
  HeadlessAudio h;
  EXPECT_EQ(h.audio.Play("no_such_sound"), 0u);
  EXPECT_EQ(h.audio.Play("no_such_sound"), 0u);
  h.audio.PlayMusic("no_such_music");
  Engine::Debug::SetQuiet(false);
  // Three failed requests give two warnings: one for the sound name asked for twice and one for
  // the music name.
  EXPECT_EQ(capture.written().size(), 2u);
  EXPECT_EQ(capture.written()[0], "Audio: no sound named \"no_such_sound\"");
  EXPECT_LT(Peak(h.Run(0.2)), 1e-6f);
  EXPECT_EQ(h.audio.timesPlayed("no_such_sound"), 0u);
}

TEST(MixerTest, EveryPlayAndMusicRequestIsCountedByName) {
  HeadlessAudio h;
  h.audio.Play("tone_1k");
  h.audio.Play("tone_1k");
  h.audio.PlayMusic("music_400");
  h.audio.PlayMusic("music_400");  // already playing: asked for all the same
  EXPECT_EQ(h.audio.timesPlayed("tone_1k"), 2u);
  EXPECT_EQ(h.audio.timesPlayed("music_400"), 2u);
  EXPECT_EQ(h.audio.timesPlayed("click_3k"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Voices

TEST(MixerTest, AFifthVoiceOfOneSoundReplacesTheOldestAndOtherSoundsKeepTheirs) {
  HeadlessAudio h;
  const int clip = h.audio.bank().Find("tone_1k");
  std::vector<Engine::SoundHandle> handles;
  for (int i = 0; i < 4; ++i) handles.push_back(h.audio.Play("tone_1k"));
  for (int i = 0; i < 3; ++i) h.audio.Play("click_3k");
  h.Run(1.0 / 60);
  const Engine::Mixer& mixer = *h.audio.bufferMixer();
  EXPECT_EQ(mixer.PlayingVoices(clip), 4);

  handles.push_back(h.audio.Play("tone_1k"));
  // Two frames are rendered before counting, so the replaced voice has gone: four tones and three
  // clicks make exactly 7 active voices.
  h.Run(2.0 / 60);
  EXPECT_EQ(mixer.PlayingVoices(clip), 4);
  EXPECT_FALSE(mixer.IsPlaying(handles[0])) << "the oldest went";
  for (size_t i = 1; i < handles.size(); ++i) EXPECT_TRUE(mixer.IsPlaying(handles[i])) << i;
  EXPECT_EQ(mixer.PlayingVoices(h.audio.bank().Find("click_3k")), 3);
  EXPECT_EQ(mixer.ActiveVoices(), 7);

  // A burst of requests within one frame must not get past the limit of four either.
  for (int i = 0; i < 20; ++i) h.audio.Play("tone_1k");
  h.Run(2.0 / 60);
  EXPECT_EQ(mixer.PlayingVoices(clip), 4);
}

TEST(MixerTest, StopFadesOneVoiceAndOneShotsEndByThemselves) {
  HeadlessAudio h;
  auto a = h.audio.Play("tone_1k");
  auto b = h.audio.Play("click_3k");
  h.Run(0.2);
  h.audio.Stop(a, 0.05f);
  // The window opens 0.1 s into this run, after the 0.05 s fade, so nothing of the stopped tone
  // may be left while the click keeps its full level.
  auto w = Window(h.Run(0.7));
  EXPECT_LT(ToneAmplitude(w, 1000), 0.002);
  EXPECT_NEAR(ToneAmplitude(w, 3000), 0.25, 0.005);
  // By now 0.2 + 0.7 + 1.5 = 2.4 s have been rendered, which is past the end of the two-second
  // click.
  h.Run(1.5);
  EXPECT_FALSE(h.audio.bufferMixer()->IsPlaying(b)) << "a two-second clip ends";
  EXPECT_EQ(h.audio.bufferMixer()->ActiveVoices(), 0);
}

TEST(MixerTest, SetParamsFollowsAPlayingVoice) {
  HeadlessAudio h;
  auto a = h.audio.Play("tone_1k");
  h.Run(0.1);
  // Half volume and full right pan: 0.5 * 0.25 = 0.125 on the right and nothing on the left.
  h.audio.SetParams(a, {0.5f, 1, 1});
  auto w = Window(h.Run(0.7));
  EXPECT_NEAR(ToneAmplitude(w, 1000, 0), 0.0, 0.005);
  EXPECT_NEAR(ToneAmplitude(w, 1000, 1), 0.125, 0.005);
}

// ---------------------------------------------------------------------------------------------
// Levels: nothing clips

TEST(MixerTest, FiftyLoudVoicesAreLimitedBelowFullScale) {
  HeadlessAudio h;
  for (int i = 0; i < 50; ++i) h.audio.Play(i % 2 ? "loud" : "tone_1k", {1, 1 + 0.01f * (i % 7), 0});
  auto out = h.Run(1.0);
  // Built only to read the default threshold, so that the bound isn't repeated here as a number.
  Engine::Limiter reference;
  EXPECT_LE(Peak(out), reference.threshold() + 1e-6f);
  EXPECT_GT(Peak(out), 0.5f) << "limited, not silenced";
}

TEST(MixerTest, FiftyOfTheGamesEffectsAtOnceStayBelowFullScale) {
  HeadlessAudio h(GameBank());
  const Engine::SoundBank& bank = h.audio.bank();
  h.audio.PlayMusic("level_theme", 0);
  int started = 0;
  // The index goes round the bank as often as needed, but only clips that aren't music count
  // towards the 50. The bank must therefore hold at least one such clip, or the loop would not
  // end.
  for (size_t i = 0; started < 50; ++i) {
    const Engine::AudioClip& clip = bank.clip(static_cast<int>(i % bank.size()));
    if (clip.category == AudioCategory::Music) continue;
    // Five pans in turn: started % 5 runs from 0 to 4, which gives -1, -0.5, 0, 0.5 and 1.
    h.audio.Play(clip.name, {1, 1, (started % 5 - 2) / 2.0f});
    ++started;
  }
  auto out = h.Run(2.0);
  EXPECT_LE(Peak(out), Engine::Limiter().threshold() + 1e-6f);
  EXPECT_GT(Rms(out), 0.05) << "loud, as it should be";
}

TEST(LimiterTest, PassesQuietSignalsUntouchedOnlyDelayed) {
  Engine::Limiter limiter;
  std::vector<float> in(4800 * 2), out;
  for (size_t i = 0; i < in.size() / 2; ++i) in[2 * i] = in[2 * i + 1] = 0.5f * std::sin(i * 0.05f);
  // Process works in place, so the input is kept apart for the comparison.
  out = in;
  limiter.Process(out.data(), out.size() / 2);
  // Output frame i must equal input frame i - kDelay, so the comparison starts at the first frame
  // that has a partner.
  for (size_t i = Engine::Limiter::kDelay; i < in.size() / 2; ++i)
    ASSERT_FLOAT_EQ(out[2 * i], in[2 * (i - Engine::Limiter::kDelay)]) << i;
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Music

TEST(MixerTest, MusicCrossFadesToTheNextLoopAndKeepsTheSameOne) {
  HeadlessAudio h;
  h.audio.PlayMusic("music_400", 0);
  h.Run(0.5);
  h.audio.PlayMusic("music_400", 0.5f);  // already playing: no restart, no second voice
  h.Run(0.1);
  EXPECT_EQ(h.audio.bufferMixer()->ActiveVoices(), 1);

  h.audio.PlayMusic("music_800", 1.0f);
  auto middle = h.Run(1.0);
  // Half-way through the cross-fade both are heard at about half level.
  auto half = std::span<const float>(middle).subspan(static_cast<size_t>(0.45 * 48000) * 2, 4800 * 2);
  // The slice runs from 0.45 s to 0.55 s of the one-second fade, centred on its middle, where half
  // of 0.25 is 0.125. The wide tolerance leaves room for the gains changing within the slice.
  EXPECT_NEAR(ToneAmplitude(half, 400), 0.125, 0.02);
  EXPECT_NEAR(ToneAmplitude(half, 800), 0.125, 0.02);
  // The fade ended with the previous run, so the old loop must be inaudible here and its voice
  // released.
  auto w = Window(h.Run(0.8));
  EXPECT_LT(ToneAmplitude(w, 400), 0.002);
  EXPECT_NEAR(ToneAmplitude(w, 800), 0.25, 0.005);
  EXPECT_EQ(h.audio.bufferMixer()->ActiveVoices(), 1);

  h.audio.StopMusic(0.2f);
  h.Run(0.3);
  EXPECT_LT(Peak(h.Run(0.2)), 1e-6f);
}

TEST(MixerTest, AStingDucksTheLoopWhileItPlays) {
  HeadlessAudio h;
  h.audio.PlayMusic("music_400", 0);
  h.Run(0.2);
  h.audio.Play("sting_600");
  auto during = h.Run(0.45);
  // The slice covers 0.2 s to 0.4 s after the sting starts. Its 9600 frames hold whole periods of
  // both tones, 80 of 400 Hz and 120 of 600 Hz, so neither leaks into the other's measurement.
  auto w = std::span<const float>(during).subspan(static_cast<size_t>(0.2 * 48000) * 2, 9600 * 2);
  // The loop's usual 0.25 is ducked to a quarter, 0.0625, while the sting itself plays at full
  // level.
  EXPECT_NEAR(ToneAmplitude(w, 400), 0.25 * 0.25, 0.005);
  EXPECT_NEAR(ToneAmplitude(w, 600), 0.25, 0.005);
  h.Run(0.5);
  EXPECT_NEAR(ToneAmplitude(Window(h.Run(0.7)), 400), 0.25, 0.005) << "back once the sting is over";
}

// ---------------------------------------------------------------------------------------------
// Pause

TEST(MixerTest, PauseMenuHoldsMusicAndEffectsButNotInterfaceAndResumesWhereItWas) {
  HeadlessAudio h;
  h.audio.PlayMusic("music_400", 0);
  auto effect = h.audio.Play("tone_1k");  // two seconds long
  h.Run(1.0);
  h.audio.PauseForMenu(true);
  // A short run lets the hold take effect before the click is played and the measured stretch
  // begins.
  h.Run(0.05);
  h.audio.Play("click_3k");
  auto paused = Window(h.Run(3.0));
  EXPECT_LT(ToneAmplitude(paused, 400), 0.001);
  EXPECT_LT(ToneAmplitude(paused, 1000), 0.001);
  EXPECT_NEAR(ToneAmplitude(paused, 3000), 0.25, 0.005) << "the menu's own clicks are heard";

  // Three paused seconds later the two-second effect still has a second to go.
  h.audio.PauseForMenu(false);
  auto resumed = h.Run(0.7);
  EXPECT_NEAR(ToneAmplitude(Window(resumed), 400), 0.25, 0.005);
  EXPECT_NEAR(ToneAmplitude(Window(resumed), 1000), 0.25, 0.005);
  // The effect had played for about 1 s before the pause, so after 0.7 s more it is still going,
  // and another 0.5 s takes it past its two seconds.
  EXPECT_TRUE(h.audio.bufferMixer()->IsPlaying(effect));
  h.Run(0.5);
  EXPECT_FALSE(h.audio.bufferMixer()->IsPlaying(effect));
}

TEST(MixerTest, FocusLossSilencesEverythingAndRegainingItKeepsTheMenusPause) {
  HeadlessAudio h;
  h.audio.PlayMusic("music_400", 0);
  h.audio.Play("click_3k");
  h.audio.PauseForFocus(true);
  h.Run(0.05);
  EXPECT_LT(Peak(h.Run(0.5)), 1e-6f);

  // The menu's pause is set while the focus pause is still on. Lifting the focus pause must then
  // uncover it, which works only if the two are kept as separate states.
  h.audio.PauseForMenu(true);
  h.audio.PauseForFocus(false);
  auto w = Window(h.Run(0.7));
  EXPECT_LT(ToneAmplitude(w, 400), 0.001) << "still under the pause menu";
  EXPECT_NEAR(ToneAmplitude(w, 3000), 0.25, 0.005);
  h.audio.PauseForMenu(false);
  EXPECT_NEAR(ToneAmplitude(Window(h.Run(0.7)), 400), 0.25, 0.005);
}

}  // namespace
}  // namespace Pitfray::Testing
