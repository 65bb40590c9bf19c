/*
 * Plays, mixes and records three seconds of busy game audio and expects the allocation count to
 * stay at zero from the first counted request to the last rendered frame.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "CountingAllocator.h"

#include <filesystem>

namespace Pitfray::Testing {
namespace {

TEST(AudioAllocationTest, PlayingAndRenderingFramesAllocateNothing) {
  HeadlessAudio h(GameBank());
  std::string error;
  auto path = std::filesystem::temp_directory_path() / "pitfray-alloc.wav";
  ASSERT_TRUE(h.audio.StartRecording(path.string(), error)) << error;
  h.audio.Play("coin_pickup");
  h.audio.RenderFrame(1.0 / 60);  // warm

  // Counting starts after the recording is open and one sound has been played and rendered, so
  // whatever that first use allocates is left out.
  CountAllocations count;
  h.audio.PlayMusic("level_theme", 0.5f);
  for (int frame = 0; frame < 180; ++frame) {
    h.audio.Play("enemy_hit", {1, 1.0f + 0.01f * frame, 0.3f});
    if (frame % 10 == 0) h.audio.Play("barrel_explosion");
    if (frame == 60) h.audio.PauseForMenu(true);
    if (frame == 90) h.audio.PauseForMenu(false);
    if (frame == 100) h.audio.SetVolume(Engine::AudioCategory::Effects, 0.5f);
    if (frame == 120) h.audio.PlayMusic("menu_theme", 1.0f);
    h.audio.RenderFrame(1.0 / 60);
  }
  h.audio.StopAll();
  h.audio.RenderFrame(0.1);
  // The count is read before StopRecording and the file removal, which may allocate.
  EXPECT_EQ(count.count(), 0);
  h.audio.StopRecording();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace Pitfray::Testing
