#pragma once
#include <string>

#include "platform/codec/JsonValue.h"

namespace Pitfray {

// Writes one JSON object to the file, or to standard output for "-". False when the file
// cannot be written.
bool WriteReport(const std::string& target, const Engine::JsonValue& report);

}  // namespace Pitfray
