/*
 * Fills a label's template from a list of variables. A change in one of them rebuilds the whole
 * text from the template saved in Awake.
 */
#include "game/presentation/AutoTextMultiple.h"

#include "game/presentation/TextTemplate.h"
#include "platform/ui/Text.h"

namespace Tintmarch::Utility {

void AutoTextMultiple::Awake() {
  _text = GetComponent<Engine::Text>();
  if (_text) _originalText = _text->text;
  _variableCount = static_cast<int>(variables.size());
  _strings.assign(static_cast<size_t>(_variableCount), std::string());
  Show();
  _subscriptions.clear();
  for (Engine::VariableBase* v : variables)
    if (v) _subscriptions.push_back(v->AddChangeListener([this] { Show(); }));
}

void AutoTextMultiple::OnDestroy() {
  _subscriptions.clear();
}

void AutoTextMultiple::Show() {
  _args.clear();
  // The count is fixed in Awake, so the list must not shrink afterwards.
  for (int i = 0; i < _variableCount; ++i) {
    Engine::VariableBase* v = variables[static_cast<size_t>(i)];
    // A null entry becomes empty text but keeps its place, so "{2}" still means the third
    // variable.
    _strings[static_cast<size_t>(i)] = v ? v->ToText() : std::string();
    _args.emplace_back(_strings[static_cast<size_t>(i)]);
  }
  if (_text) _text->text = Pitfray::TextTemplate::Format(_originalText, _args);
}

}  // namespace Tintmarch::Utility
