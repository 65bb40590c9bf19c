#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Text;
}

namespace Pitfray {

class SimpleUITweener;

// While the first round waits for its minimum of traps, says so ("Build 2 traps to start",
// counting down as they are built) and makes the build points' rings pulse; once the gate opens
// the line goes and the rings rest. Reads the shared variables, draws nothing at random.
class BuildGateHint : public Engine::Component {
 public:
  Engine::Ref<SimpleUITweener> element;
  Engine::Ref<Engine::Text> label;
  Engine::Reference<bool> gate;  // the minimum-traps gate
  Engine::Reference<bool> waveStarted;
  Engine::Reference<int> trapsBuilt;
  Engine::Reference<int> minimumTraps;
  std::string oneLeft;   // "Build 1 trap to start"
  std::string someLeft;  // "Build {0} traps to start"
  // The tween id of the rings' pulse, restarted while the gate waits and rewound after.
  std::string pulseAnim = "RingPulse";

  bool showing() const { return _showing; }

 protected:
  void LateUpdate() override;

 private:
  bool _showing = false;
  int _shownLeft = -1;
};

}  // namespace Pitfray
