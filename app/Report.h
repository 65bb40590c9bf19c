#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Pitfray {

// Writes one JSON object to the file, or to standard output for "-". False when the file
// cannot be written.
bool WriteReport(const std::string& target, const nlohmann::ordered_json& report);

}  // namespace Pitfray
