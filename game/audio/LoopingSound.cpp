#include "game/audio/LoopingSound.h"

#include <cmath>

#include "game/audio/SpatialSound.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Pitfray {
namespace {

// Parameter changes smaller than these are not worth a message to the mixer.
constexpr float kVolumeStep = 0.01f;
constexpr float kPanStep = 0.01f;

}  // namespace

float LoopingSound::CurrentVolume() const {
  return volume * SpatialSound::VolumeAt(transform().position());
}

void LoopingSound::OnEnable() {
  Begin();
}

void LoopingSound::Begin() {
  if (SpatialSound::arenaQuiet() || sound.empty() || _handle != 0) return;
  _sentVolume = CurrentVolume();
  _sentPan = SpatialSound::PanAt(transform().position());
  _handle = Engine::Audio::Play(sound, {_sentVolume, 1.0f, _sentPan});
}

void LoopingSound::LateUpdate() {
  if (_handle == 0) {
    // Not sounding while it stands: named after it was enabled, or the arena was quiet.
    Begin();
    return;
  }
  if (SpatialSound::arenaQuiet()) {
    Stop();
    return;
  }
  const float v = CurrentVolume();
  const float pan = SpatialSound::PanAt(transform().position());
  if (std::fabs(v - _sentVolume) < kVolumeStep && std::fabs(pan - _sentPan) < kPanStep) return;
  _sentVolume = v;
  _sentPan = pan;
  Engine::Audio::SetParams(_handle, {v, 1.0f, pan});
}

void LoopingSound::OnDisable() {
  Stop();
}

void LoopingSound::Stop() {
  if (_handle == 0) return;
  Engine::Audio::Stop(_handle, 0.3f);
  _handle = 0;
}

}  // namespace Pitfray
