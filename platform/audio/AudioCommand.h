#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioTypes.h"

namespace Engine {

enum class AudioCommandType : uint8_t {
  Play,
  Stop,
  SetParams,
  PlayMusic,
  StopMusic,
  StopAll,
  SetCategoryVolume,
  SetMasterVolume,
  SetMuted,
  SetPaused,
};

// What the game asks of the mixer: small and trivially copyable, so it crosses threads by value.
struct AudioCommand {
  AudioCommandType type = AudioCommandType::Play;
  AudioCategory category = AudioCategory::Effects;
  bool flag = false;
  int32_t clip = -1;
  SoundHandle handle = 0;
  float volume = 1.0f;
  float pitch = 1.0f;
  float pan = 0.0f;
  float seconds = 0.0f;  // fades
};

// One producer (the game thread), one consumer (the audio callback), no locks: a full queue
// refuses the command instead of making either side wait.
template <size_t Capacity>
class AudioCommandQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  bool Push(const AudioCommand& command) {
    size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == Capacity) return false;
    _items[tail & (Capacity - 1)] = command;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  bool Pop(AudioCommand& command) {
    size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    command = _items[head & (Capacity - 1)];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<AudioCommand, Capacity> _items{};
  alignas(64) std::atomic<size_t> _head{0};
  alignas(64) std::atomic<size_t> _tail{0};
};

}  // namespace Engine
