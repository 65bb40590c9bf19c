/*
 * Asks for the scene's loop once, at Start; an empty name requests no change of music.
 */
#include "game/audio/SceneMusic.h"

#include "platform/audio/Audio.h"

namespace Pitfray {

void SceneMusic::Start() {
  if (!music.empty()) Engine::Audio::PlayMusic(music, crossFadeSeconds);
}

}  // namespace Pitfray
