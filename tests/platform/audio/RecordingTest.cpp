/*
 * Follows audio from frame durations to bytes on disk. FrameClock turns seconds into whole sample
 * counts, RenderFrame renders that many, and WavWriter stores the mix as 16-bit stereo. Counts and
 * file sizes are compared exactly, at 48000 sample frames per second with two samples each, so a
 * 1/60 s game frame is 800 sample frames or 1600 floats. The files are read back whole and taken
 * apart with the small byte helpers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "AudioFixture.h"
#include "platform/audio/FrameClock.h"
#include "platform/audio/WavWriter.h"

namespace Pitfray::Testing {
namespace {

// ---------------------------------------------------------------------------------------------
// One game frame's samples per call, exactly

struct FrameCase {
  const char* name;
  double seconds;
  int frames;
  // Sample frames expected over the whole run, written as an exact integer so that no
  // floating-point rounding enters the expectation.
  uint64_t total;
};

class FrameClockTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameClockTest, RunsOfFramesAddUpExactly) {
  const FrameCase& c = GetParam();
  Engine::FrameClock clock(48000);
  uint64_t sum = 0;
  // Starting from the opposite extremes makes the first call set both values.
  size_t smallest = SIZE_MAX, largest = 0;
  for (int i = 0; i < c.frames; ++i) {
    size_t n = clock.Advance(c.seconds);
    sum += n;
    smallest = std::min(smallest, n);
    largest = std::max(largest, n);
  }
  EXPECT_EQ(sum, c.total);
  EXPECT_EQ(clock.total(), c.total);
  // At 1/144 s a frame is worth 333.33 samples, so the calls may return 333 or 334 but nothing
  // further apart, and 86400 of them must still total 28,800,000.
  EXPECT_LE(largest - smallest, 1u) << "the remainder is spread, not saved up";
}

INSTANTIATE_TEST_SUITE_P(Audio, FrameClockTest,
                         ::testing::Values(FrameCase{"Sixtieths", 1.0 / 60, 216000, 216000ull * 800},
                                           FrameCase{"Thirtieths", 1.0 / 30, 9000, 9000ull * 1600},
                                           FrameCase{"PhysicsSteps", 0.02, 50000, 50000ull * 960},
                                           FrameCase{"HundredFortyFourths", 1.0 / 144, 144 * 600, 48000ull * 600},
                                           FrameCase{"Tenths", 0.1, 30000, 30000ull * 4800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClockTest, UnevenFramesKeepTheirFractionsAndBadDurationsGiveNothing) {
  Engine::FrameClock clock(48000);
  // The first call returns 480 and keeps the half; the second adds it to its own, 480.5 + 0.5 =
  // 481.
  EXPECT_EQ(clock.Advance(480.5 / 48000), 480u);
  EXPECT_EQ(clock.Advance(480.5 / 48000), 481u);
  EXPECT_EQ(clock.Advance(0), 0u);
  EXPECT_EQ(clock.Advance(-1), 0u);
  EXPECT_EQ(clock.Advance(std::nan("")), 0u);
  // Only the two valid calls count, 480 + 481; zero, negative and NaN durations leave the total
  // alone.
  EXPECT_EQ(clock.total(), 961u);
}

TEST(RenderFrameTest, EachFrameRendersItsSamplesAndLongFramesArriveInPieces) {
  HeadlessAudio h;
  for (int i = 0; i < 120; ++i) ASSERT_EQ(h.audio.RenderFrame(1.0 / 60).size(), 1600u) << i;
  EXPECT_EQ(h.audio.renderedFrames(), 96000u);
  // 1.5 s is 72000 frames, rendered as 48000 and then 24000. The returned span covers just the
  // last piece, while renderedFrames counts both.
  EXPECT_EQ(h.audio.RenderFrame(1.5).size(), 24000u * 2) << "the last of two pieces";
  EXPECT_EQ(h.audio.renderedFrames(), 96000u + 72000u);
}

// ---------------------------------------------------------------------------------------------
// WAV files

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  // A file that can't be opened gives an empty vector, so callers check the size before they index
  // into it.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Little-endian. The top byte is widened to unsigned before its shift, because as a promoted int a
// value of 128 or more would be shifted into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
// The index counts samples, not stereo frames, from the end of the 44-byte header: index 1 is the
// first right sample, at byte 46.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) { return static_cast<int16_t>(U16(b, 44 + 2 * index)); }

class WavTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pitfray-wav-" + std::to_string(::getpid()) + ".wav");
};

TEST_F(WavTest, HeaderDescribesSixteenBitStereoAtTheMixRateAndItsLength) {
  Engine::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.Open(path.string(), error)) << error;
  const float samples[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
  ASSERT_TRUE(wav.Write(samples, 3));
  ASSERT_TRUE(wav.Close());

  auto b = ReadFile(path);
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 44 + 12 - 8 = 48.
  EXPECT_EQ(U32(b, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1) << "PCM";
  EXPECT_EQ(U16(b, 22), 2);
  EXPECT_EQ(U32(b, 24), 48000u);
  EXPECT_EQ(U32(b, 28), 48000u * 4);
  EXPECT_EQ(U16(b, 32), 4);
  EXPECT_EQ(U16(b, 34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(U32(b, 40), 12u);
  // Full scale is 32767 on both sides, so -1 becomes -32767. The half gives 16383.5 and is rounded
  // to 16384, and 2 and -3 clamp.
  const int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Sample(b, i), expected[i]) << i << " (beyond full scale clamps)";
}

TEST_F(WavTest, ARecordingHoldsEveryRenderedFrameAndTheMixItself) {
  HeadlessAudio h;
  std::string error;
  h.audio.Play("tone_1k");
  h.audio.RenderFrame(1.0 / 60);  // before the recording: not in it
  ASSERT_TRUE(h.audio.StartRecording(path.string(), error)) << error;
  EXPECT_TRUE(h.audio.recording());
  std::vector<float> heard;
  for (int i = 0; i < 90; ++i) {
    auto s = h.audio.RenderFrame(1.0 / 60);
    heard.insert(heard.end(), s.begin(), s.end());
  }
  ASSERT_TRUE(h.audio.StopRecording());
  h.audio.RenderFrame(1.0 / 60);  // after it: not in it either

  auto b = ReadFile(path);
  // Exactly 90 game frames of 800 stereo pairs at 4 bytes each, so the frames rendered before and
  // after the recording can't have slipped in.
  ASSERT_EQ(b.size(), 44u + 90u * 800 * 4);
  EXPECT_EQ(U32(b, 40), 90u * 800 * 4);
  // The odd stride lands on left and right samples in turn. The tolerance is one 16-bit step,
  // which covers the rounding.
  for (size_t i = 0; i < heard.size(); i += 997)
    EXPECT_NEAR(Sample(b, i) / 32767.0, heard[i], 1.0 / 32767) << i;
}

TEST_F(WavTest, AnUnwritablePathIsRefusedWithItsName) {
  Engine::WavWriter wav;
  std::string error;
  EXPECT_FALSE(wav.Open("/nonexistent-dir/out.wav", error));
  EXPECT_EQ(error.rfind("/nonexistent-dir/out.wav: cannot be written", 0), 0u) << error;
  EXPECT_FALSE(wav.isOpen());
  EXPECT_FALSE(wav.Write(nullptr, 0));
}

}  // namespace
}  // namespace Pitfray::Testing
