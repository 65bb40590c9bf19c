#pragma once
#include "platform/engine/Debug.h"

namespace Korvelsoft {

// The engine's stack-trace mode for each of the five log types.
struct StackTraceVerbosity {
  Engine::StackTraceLogType log = Engine::StackTraceLogType::ScriptOnly;
  Engine::StackTraceLogType warning = Engine::StackTraceLogType::ScriptOnly;
  Engine::StackTraceLogType error = Engine::StackTraceLogType::ScriptOnly;
  Engine::StackTraceLogType assert = Engine::StackTraceLogType::ScriptOnly;
  Engine::StackTraceLogType exception = Engine::StackTraceLogType::ScriptOnly;

  // Hands the five modes to the engine logger, in log-type order Log, Warning, Error, Assert,
  // Exception.
  void Apply() const {
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Log, log);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Warning, warning);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Error, error);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Assert, assert);
    Engine::Debug::SetStackTraceLogType(Engine::LogType::Exception, exception);
  }
};

}  // namespace Korvelsoft
