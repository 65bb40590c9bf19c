/*
 * Mirrors one variable into a label, redrawing from the text saved in Awake so the "{0}"
 * placeholder survives each Show.
 */
#include "game/presentation/AutoTextSingle.h"

#include "game/presentation/TextTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Tintmarch::Utility {

void AutoTextSingle::Awake() {
  _text = GetComponent<Engine::Text>();
  if (_text) _originalText = _text->text;
  Show();
  if (variable) _subscription = variable->AddChangeListener([this] { Show(); });
}

void AutoTextSingle::OnDestroy() {
  _subscription.Reset();
}

void AutoTextSingle::Show() {
  if (!_text) return;
  // Without a variable the value is empty text, which still replaces the authored label.
  const std::string value = variable ? variable->ToText() : std::string();
  _text->text =
      replaceFullText ? value : Pitfray::TextTemplate::Format(_originalText, Engine::FormatArg(value));
}

}  // namespace Tintmarch::Utility
