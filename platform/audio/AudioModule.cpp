/*
 * Feeds the clock's unscaled frame time to the installed audio.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/Audio.h"

namespace Engine {

void AudioModule::OnFrameEnd() {
  Audio::RenderFrame(Clock::ToSeconds(_world.clock().unscaledDelta));
}

}  // namespace Engine
