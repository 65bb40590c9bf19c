#pragma once
#include "platform/engine/World.h"

namespace Engine {

// The audio's part of the frame: at its end, the installed audio mixes the frame's real
// duration (headless: exactly 1/60 s, 800 samples), so a recording lasts as long as the game and
// a paused game still runs its clock. With a device the mix happens there and this does nothing.
class AudioModule final : public WorldModule {
 public:
  explicit AudioModule(World& world) : _world(world) {}
  void OnFrameEnd() override;

 private:
  World& _world;
};

}  // namespace Engine
