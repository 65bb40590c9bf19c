#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Text;
}

namespace Tintmarch::Utility {

// One shared variable of any type as the whole text, or through the label's "{0}" template.
class AutoTextSingle : public Engine::Component {
 public:
  Engine::VariableBase* variable = nullptr;
  bool replaceFullText = true;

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
