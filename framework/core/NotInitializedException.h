#pragma once
#include <stdexcept>
#include <string>

namespace Korvelsoft {

// Offered to services: used before its initialization.
class NotInitializedException : public std::runtime_error {
 public:
  explicit NotInitializedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Korvelsoft
