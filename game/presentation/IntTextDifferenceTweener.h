#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/vars/Reference.h"

namespace Engine {
class Text;
}

namespace Pitfray {

// A number on its label that counts from an old value (endValue - difference) to a new one,
// e.g. the coin total after a level. The label's text is the template: "{0}" is the number.
class IntTextDifferenceTweener : public Engine::Component {
 public:
  Engine::Reference<int> endValue;
  Engine::Reference<int> difference;
  float tweenDuration = 2.0f;
  Engine::Ease tweenEase = Engine::Ease::OutExpo;

  void StartTween();

 protected:
  void Awake() override;

 private:
  void ShowValue(int value);

  std::string _originalText;
  Engine::Text* _text = nullptr;
  Engine::Tween _tween;
};

}  // namespace Pitfray
