#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

const char* LogTypeName(LogType type);

struct LogRecord {
  LogType type;
  std::string prefix;  // e.g. "[PITFRAY][Game]"
  std::string text;    // the message without its prefix
};

// The engine logger. Writes "tag: message" to standard error. A facade that filters messages
// (DevLog) first hands every message to Trace, so tests can see what the filter drops.
class Debug {
 public:
  static void Log(LogType type, std::string_view tag, std::string_view message);
  static void Trace(LogType type, std::string_view prefix, std::string_view text);

  static void SetStackTraceLogType(LogType type, StackTraceLogType mode);
  static StackTraceLogType GetStackTraceLogType(LogType type);

  // Everything written or traced while a capture lives; captures nest.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogRecord>& traced() const { return traced_; }
    // Lines the engine logger wrote, as "tag: message".
    const std::vector<std::string>& written() const { return written_; }
    bool Contains(std::string_view text) const;          // any traced text equal to `text`
    bool ContainsSubstring(std::string_view part) const;  // any traced text containing `part`
    size_t Count(LogType type) const;
    void Clear();

   private:
    friend class Debug;
    std::vector<LogRecord> traced_;
    std::vector<std::string> written_;
    Capture* previous_ = nullptr;
  };

  // Silences standard error while tests run noisy paths; the captures still see everything.
  static void SetQuiet(bool quiet);
};

}  // namespace Engine
