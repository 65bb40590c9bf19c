/*
 * Renders a whole bank of sounds and music in parallel and hands it out as a read-only object.
 * Render first sets up the result slots and queues the tasks; RunAll then works through them and
 * waits, and only after that does the calling thread add the clips. The order of adding fixes the
 * ids: sounds come first, then music.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/audio/SoundBankReader.h"
#include "platform/audio/Synth.h"

namespace Engine {
namespace {

// Notes per rendering task: small enough that a long pad track spreads over the cores.
constexpr size_t kNotesPerTask = 8;

// Runs the tasks on a few threads; each task writes only its own slot.
void RunAll(const std::vector<std::function<void()>>& tasks) {
  // hardware_concurrency may return 0 when the count is unknown; the clamp makes that one thread.
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  threads = std::min(threads, tasks.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The shared counter gives each index to one thread, which takes the next as soon as it is
    // free, so long and short tasks balance out.
    for (size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too; with no tasks, no thread starts and work
  // returns at once.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace

std::shared_ptr<const SoundBank> SoundBank::Load(const std::string& fullPath, const std::string& display) {
  return Render(SoundBankReader::Read(fullPath, display));
}

std::shared_ptr<const SoundBank> SoundBank::Render(const SoundBankDefinition& definition) {
  // Synthesis dominates start-up, so every sound and every few notes of music is its own task.
  std::vector<AudioClip> sounds(definition.sounds.size());
  std::vector<std::vector<Synth::MusicStems>> stems(definition.music.size());
  std::vector<std::function<void()>> tasks;
  for (size_t i = 0; i < definition.sounds.size(); ++i)
    tasks.emplace_back([&, i] { sounds[i] = Synth::RenderSound(definition.sounds[i]); });
  for (size_t m = 0; m < definition.music.size(); ++m) {
    const MusicDefinition& music = definition.music[m];
    for (size_t t = 0; t < music.tracks.size(); ++t) {
      const InstrumentDefinition& instrument = definition.instruments.at(music.tracks[t].instrument);
      for (size_t first = 0; first < music.tracks[t].events.size(); first += kNotesPerTask) {
        // Twenty events make three slots, starting at events 0, 8 and 16; RenderNotes cuts the
        // last range to the event count. The task keeps an index, not a pointer, because stems[m]
        // may reallocate as later slots are added.
        size_t slot = stems[m].size();
        stems[m].emplace_back();
        tasks.emplace_back([&, m, t, first, slot] {
          Synth::RenderNotes(definition.music[m], t, instrument, first, first + kNotesPerTask, stems[m][slot]);
        });
      }
    }
  }
  RunAll(tasks);

  auto bank = std::make_shared<SoundBank>();
  for (AudioClip& clip : sounds) bank->Add(std::move(clip));
  for (size_t m = 0; m < definition.music.size(); ++m) bank->Add(Synth::MixMusic(definition.music[m], stems[m]));
  return bank;
}

int SoundBank::Add(AudioClip clip) {
  auto it = _ids.find(clip.name);
  if (it != _ids.end()) {
    // A replacement keeps its id, so ids handed out earlier still fit.
    _clips[static_cast<size_t>(it->second)] = std::move(clip);
    return it->second;
  }
  int id = static_cast<int>(_clips.size());
  // The map copies the name before the next line moves the clip away.
  _ids.emplace(clip.name, id);
  _clips.push_back(std::move(clip));
  return id;
}

int SoundBank::Find(std::string_view name) const {
  auto it = _ids.find(name);
  return it == _ids.end() ? -1 : it->second;
}

}  // namespace Engine
