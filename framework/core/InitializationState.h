/*
 * Numbers the stages of Core's life; a restart returns from Restarting to Initialized.
 */
#pragma once
#include <cstdint>

namespace Korvelsoft {

enum class InitializationState : int32_t {
  NotInitialized = 0,
  Initializing = 1,
  Restarting = 2,
  Initialized = 3,
  ShuttingDown = 4,
  ShutDown = 5,
};

}  // namespace Korvelsoft
