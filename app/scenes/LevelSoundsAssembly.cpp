/*
 * Hangs the level's music and its event sounds on one new scene object, the sound component taking
 * the addresses of five of the level's events and the listener, and returns that component for
 * further wiring.
 */
#include "app/scenes/LevelSoundsAssembly.h"

#include "game/audio/LevelSounds.h"
#include "game/audio/SceneMusic.h"

namespace Pitfray {

LevelSounds& BuildLevelSounds(Engine::Scene& scene, LevelAssets& level, const std::string& music,
                              Engine::GameObject* listener) {
  Engine::GameObject& go = scene.CreateObject("LevelSounds");
  go.AddComponent<SceneMusic>().music = music;
  auto& sounds = go.AddComponent<LevelSounds>();
  sounds.waveStartEvent = &level.waveStart;
  sounds.waveEndEvent = &level.waveEnd;
  sounds.allWaveCompleteEvent = &level.allWaveComplete;
  sounds.levelEndEvent = &level.levelEnd;
  sounds.healthWarningEvent = &level.healthWarning;
  sounds.listener = listener;
  return sounds;
}

}  // namespace Pitfray
