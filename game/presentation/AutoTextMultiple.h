#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/text/FormatArg.h"
#include "platform/vars/Subscription.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Text;
}

namespace Tintmarch::Utility {

// Several shared variables of any type shown through the label's template: "{0}" is the first.
class AutoTextMultiple : public Engine::Component {
 public:
  std::vector<Engine::VariableBase*> variables;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show();

  int _variableCount = 0;
  std::vector<std::string> _strings;
  std::string _originalText;
  Engine::Text* _text = nullptr;
  std::vector<Engine::FormatArg> _args;  // reused by every Show
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Tintmarch::Utility
