#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/vars/Reference.h"

namespace Pitfray {

// Replays an authored animation of its own object ("Bump" by default) whenever an int changes.
class IntTweenListener : public Engine::Component {
 public:
  Engine::Reference<int> variable;
  std::string animationName = "Bump";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnVariableChanged();
};

}  // namespace Pitfray
