#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/text/FormatArg.h"

namespace Engine {
class Object;
}

namespace Korvelsoft {

// Variadic logging takes one or more values that make FormatArgs; a pointer to an argument list
// is not one, so it picks the list overloads.
template <class... Args>
concept FormatArguments = sizeof...(Args) > 0 &&
                          (std::is_constructible_v<Engine::FormatArg, const Args&> && ...);

// Receives every message that passes the severity filter and every logged exception.
using LogEvent =
    std::function<void(Engine::LogType logType, const std::string& tag, const std::string& message)>;

// The one logging facade of the framework and the game. Every message is prefixed
// "[TAG][category]"; only Error, Assert and Exception messages reach the engine logger and
// OnSevereLog, Log and Warning messages are dropped (the engine's test sink still sees them).
// Formatting never throws for a bad format or a missing argument list: the fault becomes part
// of the text. Pass a null `const std::vector<Engine::FormatArg>*` (DevLog::NoArgs) to log a
// format without an argument list; a `nullptr` among variadic arguments is a null argument.
class DevLog {
 public:
  static constexpr const std::vector<Engine::FormatArg>* NoArgs = nullptr;

  static LogEvent OnSevereLog;

  // The last dot-separated part of the application identifier, upper case; read once.
  static const std::string& Tag();
  // Forgets the cached tag, so a test can change the identifier.
  static void ResetTagCache();

  static void Log(Engine::LogType type, std::string_view category, std::string_view message);
  static void Log(const Engine::Object* context, Engine::LogType type, std::string_view category,
                  std::string_view message);
  static void Log(Engine::LogType type, std::string_view category, std::string_view format,
                  const std::vector<Engine::FormatArg>* args);
  static void Log(Engine::LogType type, std::string_view category, const std::string* format,
                  const std::vector<Engine::FormatArg>* args);
  template <class... Args>
  requires FormatArguments<Args...>
  static void Log(Engine::LogType type, std::string_view category, std::string_view format,
                  const Args&... args) {
    const std::vector<Engine::FormatArg> list{Engine::FormatArg(args)...};
    Log(type, category, format, &list);
  }

  static void Log(std::string_view category, std::string_view message) {
    Log(Engine::LogType::Log, category, message);
  }
  static void Log(std::string_view category, std::string_view format,
                  const std::vector<Engine::FormatArg>* args) {
    Log(Engine::LogType::Log, category, format, args);
  }
  template <class... Args>
  requires FormatArguments<Args...>
  static void Log(std::string_view category, std::string_view format, const Args&... args) {
    Log(Engine::LogType::Log, category, format, args...);
  }

  static void LogWarning(std::string_view category, std::string_view message) {
    Log(Engine::LogType::Warning, category, message);
  }
  static void LogWarning(const Engine::Object* context, std::string_view category, std::string_view message) {
    Log(context, Engine::LogType::Warning, category, message);
  }

  static void LogError(std::string_view category, std::string_view message) {
    Log(Engine::LogType::Error, category, message);
  }
  static void LogError(std::string_view category, std::string_view format,
                       const std::vector<Engine::FormatArg>* args) {
    Log(Engine::LogType::Error, category, format, args);
  }
  template <class... Args>
  requires FormatArguments<Args...>
  static void LogError(std::string_view category, std::string_view format, const Args&... args) {
    Log(Engine::LogType::Error, category, format, args...);
  }

  // Exceptions bypass the severity filter.
  static void LogException(std::string_view category, const std::exception& exception);

  // The format composed with the arguments, or the format and the fault when composing fails.
  static std::string FormatSafely(const std::string* format, const std::vector<Engine::FormatArg>* args);
  static std::string FormatSafely(std::string_view format, const std::vector<Engine::FormatArg>* args);

  // An exception as text: its type and its message.
  static std::string ExceptionText(const std::exception& exception);

 private:
  static std::string Prefix(std::string_view category);
};

}  // namespace Korvelsoft
