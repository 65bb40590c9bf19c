#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Text;
}

namespace Tintmarch::Utility {

// Seconds shown as a duration (a countdown, a timer), rounded up to whole seconds.
class AutoTextFloatToTime : public Engine::Component {
 public:
  Engine::Variable<float>* variable = nullptr;
  bool replaceFullText = true;
  // A custom duration pattern: "mm", "ss" two-digit minutes and seconds, literals escaped with a
  // backslash or quoted.
  std::string timeFormat = "mm\\:ss";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show();

  std::string _originalText;
  Engine::Text* _text = nullptr;
  Engine::Subscription _subscription;
};

}  // namespace Tintmarch::Utility
