/*
 * Turns a world position into a pan and a volume and passes both to the audio system with the
 * sound's name. Play works them out once per call, from where the listener and camera are then.
 * The listener and the quiet flag are shared by the whole process and hold until a setter changes
 * them.
 */
#include "game/audio/SpatialSound.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Pitfray {
namespace {

bool quietArena = false;

Engine::Ref<Engine::GameObject>& Listener() {
  static Engine::Ref<Engine::GameObject> listener;
  return listener;
}

}  // namespace

void SpatialSound::SetListener(Engine::GameObject* listener) {
  Listener().Reset(listener);
}

void SpatialSound::SetArenaQuiet(bool quiet) {
  quietArena = quiet;
}

bool SpatialSound::arenaQuiet() {
  return quietArena;
}

float SpatialSound::PanAt(Engine::Vector3 worldPosition) {
  const Engine::Camera* camera = Engine::Camera::main();
  const int width = Engine::Screen::width();
  if (!camera || width <= 0) return 0.0f;
  const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
  if (screen.z <= 0.0f) return 0.0f;  // behind the camera: no side to hear it from
  // Maps the pixel range 0 to width onto -1 to 1: at width 1920, x = 1440 gives 0.5, which pans
  // 0.3. The clamp holds points off the screen at the edge's pan.
  const float x = screen.x / static_cast<float>(width) * 2.0f - 1.0f;
  return std::clamp(x, -1.0f, 1.0f) * PAN_WIDTH;
}

float SpatialSound::VolumeAt(Engine::Vector3 worldPosition) {
  const Engine::GameObject* ear = Listener().get();
  if (!ear || ear->isDestroyed()) return 1.0f;
  const float d = Engine::Vector3::Distance(ear->transform().position(), worldPosition);
  // Distance 8.5 is halfway between the limits: t = 5.5 / 11 = 0.5, so the volume is 1 - 0.55 *
  // 0.5 = 0.725.
  const float t = Engine::Mathf::Clamp01((d - NEAR_DISTANCE) / (FAR_DISTANCE - NEAR_DISTANCE));
  return 1.0f + (FARTHEST_VOLUME - 1.0f) * t;
}

Engine::SoundHandle SpatialSound::Play(std::string_view name, Engine::Vector3 worldPosition, float volume,
                                       float pitch) {
  if (quietArena || !Engine::Audio::system()) return 0;
  return Engine::Audio::Play(name, {volume * VolumeAt(worldPosition), pitch, PanAt(worldPosition)});
}

}  // namespace Pitfray
