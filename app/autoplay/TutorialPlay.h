#pragma once
#include <string>

#include "app/autoplay/AutoplayBehaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Scene;
}

namespace Pitfray {

class LevelPlay;
class TutorialSystem;

// The bot in the tutorial level: it plays it as a level (LevelPlay), and does what the narrator
// asks. It taps a skippable text once it is typed out and read, builds on the one ring opened for
// the first trap (the only one the level lets it use), and when told to swap a trap walks onto the
// ring that holds one instead of an empty ring.
class TutorialPlay : public AutoplayBehaviour {
 public:
  // Seconds a typed-out text is read before it is tapped away.
  static constexpr float kReadingTime = 1.0f;

  explicit TutorialPlay(LevelPlay& level) : _level(level) {}

  bool Plays(AutoplayFrame& frame) override;
  PointerIntent Decide(AutoplayFrame& frame) override;

  int textsSkipped() const { return _skipped; }

 private:
  bool TextToSkip(float now);
  int PointToSwap() const;

  LevelPlay& _level;
  Engine::Ref<TutorialSystem> _sequencer;
  const Engine::Scene* _looked = nullptr;  // as BootPlay looks
  std::string _reading;                    // the speech text last seen typed out
  float _readSince = 0.0f;
  int _skipped = 0;
};

}  // namespace Pitfray
