/*
 * Checks synthesis from a single layer up to the game's finished sound bank. The layer tests
 * render one layer alone and measure tone levels or peaks in slices chosen by time. Others check
 * that rendering repeats exactly, that it leaves the game's random generator alone, and that note
 * patterns parse into the right events. The last group takes the bank from GameBank and checks
 * that its clips are present and audible and that its loops join without a jump.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/MusicPattern.h"
#include "platform/audio/SoundBankReader.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Random.h"

namespace Pitfray::Testing {
namespace {

using Engine::FilterType;
using Engine::SynthLayer;
using Engine::Waveform;

// One layer rendered alone, as a stereo span for the measurements.
std::vector<float> RenderStereo(const SynthLayer& layer, double seconds) {
  std::vector<float> mono(static_cast<size_t>(seconds * 48000), 0.0f);
  // A fixed seed, so a noise layer comes out the same on each run.
  Engine::AudioRandom random(1);
  Engine::Synth::RenderLayer(layer, 1.0, -1, 1.0f, random, mono.data(), mono.size());
  std::vector<float> stereo;
  // Each mono sample is written twice, because the measurements expect interleaved left and right.
  for (float s : mono) stereo.insert(stereo.end(), {s, s});
  return stereo;
}

// With no attack or release and full sustain the envelope stays flat, so a measured level reflects
// the waveform, sweep or filter alone. Tests that are about the envelope override these fields.
SynthLayer Held(Waveform waveform, float hz) {
  SynthLayer l;
  l.waveform = waveform;
  l.frequency = hz;
  l.attack = 0;
  l.sustain = 1;
  l.duration = 1.0f;
  l.release = 0;
  return l;
}

struct FilterCase {
  const char* name;
  FilterType type;
  float cutoff;
  // Frequency of the sine sent through the filter, and the one measured afterwards. The measured
  // half second holds whole periods only of even frequencies, so a new probe should be a multiple
  // of 2 Hz.
  float probe;
  bool passes;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, PassesItsBandAndStopsTheRest) {
  const FilterCase& c = GetParam();
  SynthLayer l = Held(Waveform::Sine, c.probe);
  l.filter = c.type;
  l.cutoff = c.cutoff;
  auto out = RenderStereo(l, 0.6);
  // After the filter has settled: 24000 frames are whole periods of every probe.
  double level = ToneAmplitude(std::span<const float>(out).subspan(4800 * 2, 24000 * 2), c.probe);
  // The unfiltered sine has amplitude 1, so passing means losing no more than about 3 dB and
  // stopping means losing at least 20 dB.
  if (c.passes)
    EXPECT_GT(level, 0.7);
  else
    EXPECT_LT(level, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Synth, FilterTest,
                         ::testing::Values(FilterCase{"LowPassKeepsLow", FilterType::LowPass, 600, 200, true},
                                           FilterCase{"LowPassStopsHigh", FilterType::LowPass, 600, 6000, false},
                                           FilterCase{"HighPassStopsLow", FilterType::HighPass, 3000, 250, false},
                                           FilterCase{"HighPassKeepsHigh", FilterType::HighPass, 3000, 8000, true},
                                           FilterCase{"BandPassKeepsCentre", FilterType::BandPass, 1000, 1000, true},
                                           FilterCase{"BandPassStopsBelow", FilterType::BandPass, 1000, 80, false},
                                           FilterCase{"BandPassStopsAbove", FilterType::BandPass, 1000, 12000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SynthTest, PitchSweepsFromStartToEnd) {
  SynthLayer l = Held(Waveform::Sine, 500);
  l.frequencyEnd = 2000;
  l.sweepTime = 0.5f;
  auto out = RenderStereo(l, 1.0);
  // From 0.75 s to 0.95 s, well after the sweep ended at 0.5 s, so only the end pitch should be
  // left.
  auto late = std::span<const float>(out).subspan(36000 * 2, 9600 * 2);
  EXPECT_GT(ToneAmplitude(late, 2000), 0.9) << "holds the end pitch after the sweep";
  EXPECT_LT(ToneAmplitude(late, 500), 0.05);
  // Just the first 20 ms. The pitch is already moving away from 500 Hz here, so the bound is
  // looser than for the held end pitch.
  auto early = std::span<const float>(out).subspan(0, 960 * 2);
  EXPECT_GT(ToneAmplitude(early, 500), 0.5);
}

TEST(SynthTest, EnvelopeShapesTheLayerAndItEndsSilent) {
  SynthLayer l = Held(Waveform::Square, 440);
  l.attack = 0.1f;
  l.decay = 0.1f;
  l.sustain = 0.5f;
  l.duration = 0.4f;
  l.release = 0.2f;
  // Release is added after duration: (0.4 + 0.2) * 48000 = 28800 frames.
  EXPECT_EQ(Engine::Synth::LayerFrames(l, -1), 28800u);
  auto out = RenderStereo(l, 0.6);
  // Peak of the 2.5 ms from time s: 240 samples are 120 stereo frames. A square wave sits at its
  // extremes, so its peak follows the envelope.
  auto at = [&](double s) { return Peak(std::span<const float>(out).subspan(static_cast<size_t>(s * 48000) * 2, 240)); };
  // The four times fall at the start of the attack, just before its top at 0.1 s, on the sustain
  // level between 0.2 s and 0.4 s, and in the last 3 ms of the release.
  EXPECT_LT(at(0.0), 0.1f);
  EXPECT_GT(at(0.099), 0.85f);
  EXPECT_NEAR(at(0.3), 0.5f, 0.06f);
  EXPECT_LT(at(0.597), 0.01f);
}

TEST(SynthTest, RendersTheSameEveryTimeAndEachSoundHasItsOwnNoise) {
  Engine::SoundDefinition a;
  a.name = "hiss";
  a.layers.push_back(Held(Waveform::Noise, 3000));
  // A copy that differs only in name, so different noise can come from nothing but the name.
  Engine::SoundDefinition b = a;
  b.name = "other_hiss";
  auto first = Engine::Synth::RenderSound(a), again = Engine::Synth::RenderSound(a), other = Engine::Synth::RenderSound(b);
  EXPECT_EQ(first.samples, again.samples);
  EXPECT_NE(first.samples, other.samples);
  // With peakDb left at its default the peak is -6 dB, about 0.501 of full scale.
  EXPECT_NEAR(Peak(first.samples), std::pow(10.0f, -6.0f / 20), 1e-5f) << "normalised to its peak";
}

TEST(SynthTest, NothingDrawsFromTheGamesGenerator) {
  Engine::Random::InitState(1234);
  const float expected = Engine::Random::value();
  // Seeding again rewinds the generator to the draw just recorded. If reading, rendering or
  // playing took even one value from it, the last line would see a later draw.
  Engine::Random::InitState(1234);

  auto definition = Engine::SoundBankReader::Read(std::string(PITFRAY_SOURCE_DIR) + "/content/sounds.json", "s");
  // Must come before Render, which would otherwise synthesise the music too.
  definition.music.clear();  // the rest is the same code
  HeadlessAudio h(Engine::SoundBank::Render(definition));
  for (int i = 0; i < 20; ++i) h.audio.Play("enemy_hit");  // pitch varies per play
  h.Run(0.5);
  EXPECT_EQ(Engine::Random::value(), expected);
}

// ---------------------------------------------------------------------------------------------
// Music patterns

TEST(MusicPatternTest, ReadsNotesChordsHoldsRestsAndHits) {
  std::vector<Engine::NoteEvent> events;
  int steps = 0;
  std::string error;
  ASSERT_TRUE(Engine::MusicPattern::Parse("A4+C#5 - | . x o Bb2 -", events, steps, error)) << error;
  // The bar line takes no step: chord, hold, rest, x, o, Bb2 and hold make 7. The chord gives two
  // events on one step, so there are five events in all.
  EXPECT_EQ(steps, 7);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].step, 0);
  EXPECT_EQ(events[0].length, 2);
  EXPECT_FLOAT_EQ(events[0].frequency, 440.0f);
  EXPECT_EQ(events[1].length, 2) << "a hold extends every note of the chord";
  // C#5 is four semitones above A4: 440 * 2^(4/12) = 554.37.
  EXPECT_NEAR(events[1].frequency, 554.37f, 0.01f);
  EXPECT_EQ(events[2].step, 3);
  // A hit has no pitch of its own and is marked by frequency 0; the "o" that follows is a hit at
  // half velocity.
  EXPECT_EQ(events[2].frequency, 0.0f);
  EXPECT_EQ(events[3].velocity, 0.5f);
  EXPECT_NEAR(events[4].frequency, 116.54f, 0.01f);
  EXPECT_EQ(events[4].length, 2);

  // The hold follows a rest, so there is no note to lengthen. Messages count steps from 1, while
  // the events' step counts from 0.
  EXPECT_FALSE(Engine::MusicPattern::Parse("C4 . -", events, steps, error));
  EXPECT_EQ(error, "step 3: \"-\" holds nothing");
  EXPECT_FALSE(Engine::MusicPattern::Parse("C4 H2", events, steps, error));
  EXPECT_EQ(error, "step 2: \"H2\" is not a note");
}

// ---------------------------------------------------------------------------------------------
// The game's sounds

TEST(GameSoundsTest, EverySoundTheGameNamesIsThereAndAudible) {
  const char* names[] = {"throw", "weapon_return", "weapon_catch", "enemy_hit", "enemy_death_grunt",
                         "enemy_death_shaman", "enemy_death_minotaur", "player_hurt", "low_health_warning",
                         "coin_drop", "coin_pickup", "build_point_enter", "card_pick", "trap_built",
                         "trap_replaced", "spinner_whirr", "fire_pit_warning", "fire_pit_burst", "barrel_fuse",
                         "barrel_explosion", "round_start", "round_end", "victory", "defeat", "button_click",
                         "pause", "menu_theme", "level_theme", "victory_sting", "defeat_sting"};
  auto bank = GameBank();
  for (const char* name : names) {
    int id = bank->Find(name);
    // Find gives a negative id for an unknown name, so the test has to stop here before using it
    // as an index.
    ASSERT_GE(id, 0) << name;
    const Engine::AudioClip& clip = bank->clip(id);
    EXPECT_GT(clip.seconds(), 0.03) << name;
    EXPECT_GT(Rms(clip.samples), 0.003) << name;
    // At most -1 dB, about 0.891 of full scale.
    EXPECT_LE(Peak(clip.samples), std::pow(10.0f, -1.0f / 20)) << name << " leaves headroom";
  }
  EXPECT_TRUE(bank->clip(bank->Find("spinner_whirr")).loop);
  EXPECT_TRUE(bank->clip(bank->Find("level_theme")).loop);
  EXPECT_TRUE(bank->clip(bank->Find("menu_theme")).loop);
  EXPECT_TRUE(bank->clip(bank->Find("victory_sting")).sting);
  EXPECT_EQ(bank->clip(bank->Find("button_click")).category, Engine::AudioCategory::Interface);
  EXPECT_EQ(bank->clip(bank->Find("menu_theme")).category, Engine::AudioCategory::Music);
}

// A loop's seam is no rougher than the loop itself: the step from its last frame to its first
// is within the largest step between neighbours inside it, and even within the largest of the
// 10 ms on either side of the seam.
TEST(GameSoundsTest, EveryLoopIsSeamless) {
  auto bank = GameBank();
  int loops = 0;
  for (size_t id = 0; id < bank->size(); ++id) {
    const Engine::AudioClip& clip = bank->clip(static_cast<int>(id));
    if (!clip.loop) continue;
    ++loops;
    // Samples are interleaved, so frame i of channel c is at i * ch + c, and each channel is
    // compared only with itself.
    const size_t n = clip.frames(), ch = static_cast<size_t>(clip.channels);
    for (size_t c = 0; c < ch; ++c) {
      float inside = 0;
      for (size_t i = 1; i < n; ++i)
        inside = std::max(inside, std::abs(clip.samples[i * ch + c] - clip.samples[(i - 1) * ch + c]));
      float nearby = 0;
      // Walks the first and last 480 frames together, 10 ms each. The last pass reads frame n -
      // 480, so a loop must be at least that long.
      for (size_t i = 1; i < 480; ++i) {
        nearby = std::max(nearby, std::abs(clip.samples[i * ch + c] - clip.samples[(i - 1) * ch + c]));
        nearby = std::max(nearby, std::abs(clip.samples[(n - i) * ch + c] - clip.samples[(n - i - 1) * ch + c]));
      }
      float seam = std::abs(clip.samples[c] - clip.samples[(n - 1) * ch + c]);
      EXPECT_LE(seam, inside) << clip.name << " channel " << c;
      EXPECT_LE(seam, nearby) << clip.name << " channel " << c;
      // A constant channel would pass both seam checks with steps of zero, so some movement is
      // required.
      EXPECT_GT(inside, 0.0f) << clip.name;
    }
  }
  // The whirr and the level and menu themes. Adding a loop to the game's sounds means raising this
  // number.
  EXPECT_EQ(loops, 3);

  // And the mixer plays on across it: three times round the whirr, still sounding.
  HeadlessAudio h(bank);
  auto whirr = h.audio.Play("spinner_whirr");
  auto out = h.Run(3.2);
  EXPECT_TRUE(h.audio.bufferMixer()->IsPlaying(whirr));
  // Looks only at the last 9600 samples, the final 0.1 s, so sound from earlier rounds can't hide
  // a voice that has gone silent.
  EXPECT_GT(Rms(std::span<const float>(out).subspan(out.size() - 9600)), 0.01);
}

}  // namespace
}  // namespace Pitfray::Testing
