#pragma once
#include <cstdint>

namespace Korvelsoft::Analytics {

// Ordinary events and properties go to Standard platforms; Special ones get only what is sent
// to them explicitly.
enum class PlatformType : int32_t { Standard = 0, Special = 1 };

}  // namespace Korvelsoft::Analytics
