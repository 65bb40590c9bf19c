#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Image;
}

namespace Pitfray {

// The rounds of the level as a row of pips: the cleared ones filled, the one being fought lit,
// those to come faint. The row is made when the level's round count is known and again if it
// changes; the pips' colours change only when the rounds do.
class WaveProgress : public Engine::Component {
 public:
  Engine::Reference<int> rounds;   // the level's number of waves
  Engine::Reference<int> cleared;  // the wave system's index: waves cleared so far
  Engine::Reference<bool> waveStarted;
  float pipSize = 22, pipGap = 18;
  Engine::Color done, current, ahead;

  int pipCount() const { return static_cast<int>(_pips.size()); }
  // The pip's colour, for whoever checks what the row says.
  Engine::Color PipColor(int index) const;

 protected:
  void LateUpdate() override;

 private:
  void Rebuild(int count);

  std::vector<Engine::Ref<Engine::Image>> _pips;
  int _shownCleared = -1;
  bool _shownStarted = false;
};

}  // namespace Pitfray
