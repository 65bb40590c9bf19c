#pragma once
#include <stdexcept>
#include <string>

namespace Korvelsoft {

// Offered to services: stored data of a version the service cannot read.
class VersionMismatchException : public std::runtime_error {
 public:
  // Without a message the text is the platform's generic one for the type.
  VersionMismatchException()
      : std::runtime_error("Exception of type 'Korvelsoft.VersionMismatchException' was thrown.") {}
  explicit VersionMismatchException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Korvelsoft
