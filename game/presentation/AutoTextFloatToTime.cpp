/*
 * Keeps a label showing a float of seconds as formatted time. Awake stores the label's authored
 * text before Show first overwrites it, then the variable's listener redraws through Show until
 * OnDestroy drops the subscription.
 */
#include "game/presentation/AutoTextFloatToTime.h"

#include <cmath>
#include <exception>

#include "framework/logging/DevLog.h"
#include "game/presentation/TextTemplate.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Tintmarch::Utility {

void AutoTextFloatToTime::Awake() {
  _text = GetComponent<Engine::Text>();
  if (_text) _originalText = _text->text;
  Show();
  if (variable) _subscription = variable->AddListener([this] { Show(); });
}

void AutoTextFloatToTime::OnDestroy() {
  _subscription.Reset();
}

void AutoTextFloatToTime::Show() {
  if (!_text || !variable) return;
  std::string time;
  try {
    // Rounding up keeps a countdown off zero until it has run out: with the default pattern 61.2
    // becomes 62 and shows 01:02, and 0.1 still shows 00:01.
    const double seconds = std::ceil(static_cast<double>(variable->Value()));
    time =
        Engine::TimeSpan::FromSeconds(seconds).ToString(timeFormat, Engine::CultureInfo::InvariantCulture());
  } catch (const std::exception& e) {
    // A bad pattern or an absurd value leaves the label as it was.
    Korvelsoft::DevLog::LogWarning(Pitfray::TextTemplate::LOG_CATEGORY,
                                   "Time text '" + timeFormat + "': " + e.what());
    return;
  }
  _text->text =
      replaceFullText ? time : Pitfray::TextTemplate::Format(_originalText, Engine::FormatArg(time));
}

}  // namespace Tintmarch::Utility
