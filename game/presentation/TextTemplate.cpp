/*
 * Formats with the invariant culture, so numbers read the same in every locale; a standard
 * exception is logged and the raw template returned instead.
 */
#include "game/presentation/TextTemplate.h"

#include <exception>

#include "framework/logging/DevLog.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/String.h"

namespace Pitfray {

std::string TextTemplate::Format(std::string_view format, std::span<const Engine::FormatArg> args) {
  try {
    return Engine::String::FormatSpan(Engine::CultureInfo::InvariantCulture(), format, args);
  } catch (const std::exception& e) {
    Korvelsoft::DevLog::LogWarning(LOG_CATEGORY, "Text template '" + std::string(format) + "': " + e.what());
    return std::string(format);
  }
}

}  // namespace Pitfray
