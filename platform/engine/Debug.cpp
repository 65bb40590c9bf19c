/*
 * Formats log lines for standard error and copies them to the captures that are alive. Those form
 * a linked list from the innermost outwards through previous_, headed by g_capture. Log adds its
 * finished line to each of them, while Trace adds a record to each and prints nothing.
 */
#include "platform/engine/Debug.h"

#include <array>
#include <cstdio>

namespace Engine {
namespace {
Debug::Capture* g_capture = nullptr;
bool g_quiet = false;
// Indexed by the numeric value of LogType, so the entries must keep matching its values 0 to 4.
std::array<StackTraceLogType, 5> g_traceModes = {StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                 StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                 StackTraceLogType::ScriptOnly};
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Debug::Log(LogType type, std::string_view tag, std::string_view message) {
  std::string line;
  // Room for the tag, the two separator characters and the message: "World" and "hi" need 5 + 2 +
  // 2 = 9.
  line.reserve(tag.size() + message.size() + 2);
  line.append(tag).append(": ").append(message);
  // Runs before the newline is added and before the quiet check, so captures hold bare lines even
  // when nothing is printed.
  for (Capture* c = g_capture; c; c = c->previous_) c->written_.push_back(line);
  if (!g_quiet) {
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void Debug::Trace(LogType type, std::string_view prefix, std::string_view text) {
  for (Capture* c = g_capture; c; c = c->previous_)
    c->traced_.push_back(LogRecord{type, std::string(prefix), std::string(text)});
}

void Debug::SetStackTraceLogType(LogType type, StackTraceLogType mode) {
  g_traceModes[static_cast<size_t>(type)] = mode;
}

StackTraceLogType Debug::GetStackTraceLogType(LogType type) { return g_traceModes[static_cast<size_t>(type)]; }

void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }

// Becomes the head of the list; the outer captures behind it go on receiving entries.
Debug::Capture::Capture() : previous_(g_capture) { g_capture = this; }

Debug::Capture::~Capture() {
  // Captures are scoped, so the innermost is always the one ending.
  g_capture = previous_;
}

bool Debug::Capture::Contains(std::string_view text) const {
  for (auto& r : traced_)
    if (r.text == text) return true;
  return false;
}

bool Debug::Capture::ContainsSubstring(std::string_view part) const {
  for (auto& r : traced_)
    if (r.text.find(part) != std::string::npos) return true;
  return false;
}

// Looks at traced records only; written lines carry no type to count by.
size_t Debug::Capture::Count(LogType type) const {
  size_t n = 0;
  for (auto& r : traced_) n += r.type == type;
  return n;
}

void Debug::Capture::Clear() {
  traced_.clear();
  written_.clear();
}

}  // namespace Engine
