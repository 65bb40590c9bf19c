// One game frame of the mix (800 frames at 60 Hz) with N effect voices and the music loop, as
// the headless game renders it; and loading the game's sound bank (synthesis at start-up).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"

namespace {

std::shared_ptr<const Engine::SoundBank> GameBank() {
  static auto bank =
      Engine::SoundBank::Load(std::string(PITFRAY_SOURCE_DIR) + "/content/sounds.json", "content/sounds.json");
  return bank;
}

void BM_AudioMixFrame(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto bank = GameBank();
  Engine::AudioSystem audio(bank, Engine::AudioOptions{.openDevice = false, .voices = 64});
  audio.PlayMusic("level_theme", 0);
  // Every kind of effect, so the per-sound limit does not cap the count.
  int started = 0;
  for (size_t i = 0; started < voices - 1 && i < 1000; ++i) {
    const Engine::AudioClip& clip = bank->clip(static_cast<int>(i % bank->size()));
    if (clip.category == Engine::AudioCategory::Music) continue;
    audio.Play(clip.name, {0.3f, 1.0f + 0.013f * static_cast<float>(started % 9), -0.5f + 0.1f * (started % 11)});
    ++started;
  }
  for (auto _ : state) {
    // Keep the voices up: one-shots end, so replace what ended every frame.
    if (audio.bufferMixer()->ActiveVoices() < voices) {
      const Engine::AudioClip& clip = bank->clip(started++ % static_cast<int>(bank->size()));
      if (clip.category != Engine::AudioCategory::Music) audio.Play(clip.name, {0.3f, 1.0f, 0.0f});
    }
    auto out = audio.RenderFrame(1.0 / 60);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = audio.bufferMixer()->ActiveVoices();
  state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_AudioMixFrame)->Arg(8)->Arg(32)->Arg(64);

void BM_AudioLoadSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    auto bank = Engine::SoundBank::Load(std::string(PITFRAY_SOURCE_DIR) + "/content/sounds.json", "content/sounds.json");
    benchmark::DoNotOptimize(bank.get());
  }
}
BENCHMARK(BM_AudioLoadSoundBank)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
