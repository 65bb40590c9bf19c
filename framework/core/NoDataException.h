#pragma once
#include <stdexcept>
#include <string>

namespace Korvelsoft {

// Offered to services: data that should be there is missing.
class NoDataException : public std::runtime_error {
 public:
  explicit NoDataException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Korvelsoft
