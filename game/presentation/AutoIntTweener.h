#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Text;
}

namespace Tintmarch::Utility {

// A displayed integer that runs linearly toward its variable over `tweenDuration` seconds; a
// change in the middle of a run starts the next run from the number shown.
class AutoIntTweener : public Engine::Component {
 public:
  Engine::Variable<int>* variable = nullptr;
  Engine::Variable<float>* tweenDuration = nullptr;

  int currentAmount() const { return _currentAmount; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnVariableChanged();

  std::string _originalText;
  Engine::Text* _text = nullptr;
  int _startingAmount = 0;
  int _currentAmount = 0;
  float _lerp = 0.0f;
  Engine::Subscription _subscription;
};

}  // namespace Tintmarch::Utility
