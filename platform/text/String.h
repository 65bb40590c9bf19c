#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CultureInfo.h"
#include "platform/text/FormatArg.h"

namespace Engine {

// Composite formatting as the platform does it: "{index[,alignment][:format]}" items, "{{" and
// "}}" for braces. A malformed item or an index past the arguments throws FormatException; an
// absent format or argument list throws ArgumentNullException.
class String {
 public:
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    return Format(CultureInfo::InvariantCulture(), format, args...);
  }

  template <class... Args>
  static std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatSpan(culture, format, std::span<const FormatArg>(list.data(), list.size()));
  }

  // Null pointers stand for the platform's absent format text or absent argument list.
  static std::string FormatList(const std::string* format, const std::vector<FormatArg>* args,
                                const CultureInfo& culture = CultureInfo::InvariantCulture());
  static std::string FormatList(std::string_view format, const std::vector<FormatArg>* args,
                                const CultureInfo& culture = CultureInfo::InvariantCulture());

  static std::string FormatSpan(const CultureInfo& culture, std::string_view format,
                                std::span<const FormatArg> args);
  static void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format,
                           std::span<const FormatArg> args);
};

}  // namespace Engine
