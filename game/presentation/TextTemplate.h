#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.h"

namespace Pitfray {

// A label's own text used as a composite format ("Coins: {0}"). A designer's malformed template
// must not throw out of a frame: it is then shown as written, and a warning says why.
class TextTemplate {
 public:
  static constexpr const char* LOG_CATEGORY = "UI";
  static std::string Format(std::string_view format, std::span<const Engine::FormatArg> args);
  static std::string Format(std::string_view format, const Engine::FormatArg& arg) {
    return Format(format, std::span<const Engine::FormatArg>(&arg, 1));
  }
};

}  // namespace Pitfray
