#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "AudioFixture.h"
#include "platform/engine/Debug.h"

namespace Pitfray::Testing {
namespace {

// Picks SDL's audio driver for one test and puts the environment back afterwards.
class DriverScope {
 public:
  explicit DriverScope(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old, _had = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverScope() {
    if (_had)
      setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string _old;
  bool _had = false;
};

TEST(AudioDeviceTest, MissingDeviceWarnsOnceAndTheGamePlaysOnThroughTheBuffer) {
  DriverScope driver("no_such_driver");
  Engine::Debug::Capture capture;
  Engine::Debug::SetQuiet(true);
  Engine::AudioSystem audio(ToneBank(), Engine::AudioOptions{.openDevice = true});
  EXPECT_FALSE(audio.deviceOpen());
  audio.Play("tone_1k");
  audio.PlayMusic("music_400");
  audio.SetVolume(Engine::AudioCategory::Music, 0.5f);
  std::vector<float> out;
  for (int i = 0; i < 30; ++i) {
    auto s = audio.RenderFrame(1.0 / 60);
    out.insert(out.end(), s.begin(), s.end());
  }
  Engine::Debug::SetQuiet(false);
  ASSERT_EQ(capture.written().size(), 1u);
  EXPECT_EQ(capture.written()[0].rfind("Audio: no audio driver (", 0), 0u) << capture.written()[0];
  EXPECT_NE(capture.written()[0].find("; the game plays on without sound"), std::string::npos);
  EXPECT_EQ(out.size(), 30u * 1600) << "the same mix, into a buffer";
  EXPECT_GT(Peak(out), 0.1f);
}

TEST(AudioDeviceTest, DummyDriverOpensADeviceThatMixesOnItsOwnThread) {
  DriverScope driver("dummy");
  Engine::Debug::Capture capture;
  {
    Engine::AudioSystem audio(ToneBank(), Engine::AudioOptions{.openDevice = true, .deviceBufferFrames = 256});
    if (!audio.deviceOpen()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    EXPECT_TRUE(capture.written().empty());
    EXPECT_EQ(audio.bufferMixer(), nullptr);
    EXPECT_TRUE(audio.RenderFrame(1.0 / 60).empty()) << "the device mixes, not the frame";
    std::string error;
    EXPECT_FALSE(audio.StartRecording("/tmp/x.wav", error));
    // Requests from this thread while the callback runs on SDL's; far more than a frame ever
    // sends, so the queue may fill: that costs sounds, never a wait.
    for (int i = 0; i < 3000; ++i) {
      audio.Play(i % 2 ? "tone_1k" : "click_3k", {0.5f, 1.0f + (i % 5) * 0.1f, 0});
      if (i % 100 == 0) audio.PauseForMenu(i % 200 == 0);
    }
    audio.PlayMusic("music_400");
  }  // closing waits for the callback
  EXPECT_LE(capture.written().size(), 1u) << "the queue kept up or reported once";
  for (const std::string& line : capture.written())
    EXPECT_EQ(line, "Audio: the audio device has stopped taking requests; some sounds are lost");
}

// The queue between the game thread and the audio callback: every command arrives, in order,
// and a full queue refuses instead of waiting.
TEST(AudioCommandQueueTest, CarriesEveryCommandInOrderAcrossThreads) {
  static Engine::AudioCommandQueue<64> queue;
  Engine::AudioCommand probe;
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(queue.Push(probe));
  EXPECT_FALSE(queue.Push(probe)) << "full";
  while (queue.Pop(probe)) {
  }

  constexpr uint32_t kCount = 200000;
  std::thread consumer([] {
    Engine::AudioCommand c;
    uint32_t expected = 1;
    while (expected <= kCount) {
      if (!queue.Pop(c)) continue;
      if (c.handle != expected) {
        ADD_FAILURE() << "got " << c.handle << " expected " << expected;
        return;
      }
      ++expected;
    }
  });
  for (uint32_t i = 1; i <= kCount; ++i) {
    Engine::AudioCommand c;
    c.handle = i;
    while (!queue.Push(c)) std::this_thread::yield();
  }
  consumer.join();
}

}  // namespace
}  // namespace Pitfray::Testing
