#pragma once
#include <exception>
#include <string_view>
#include <utility>

#include "platform/engine/Debug.h"

namespace Engine {

// Runs game code on the engine's behalf (a component hook, a callback, a routine's condition).
// What it throws is logged as an exception under the caller's tag and goes no further, so one
// faulty hook never ends a frame. `unknown` is the text for a throw that is no std::exception.
// True when the hook returned normally.
template <class Hook>
bool CallHook(std::string_view tag, std::string_view unknown, Hook&& hook) {
  try {
    std::forward<Hook>(hook)();
    return true;
  } catch (const std::exception& e) {
    Debug::Log(LogType::Exception, tag, e.what());
  } catch (...) {
    Debug::Log(LogType::Exception, tag, unknown);
  }
  return false;
}

}  // namespace Engine
