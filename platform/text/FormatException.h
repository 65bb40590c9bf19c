#pragma once
#include <exception>
#include <string>

namespace Engine {

// A composite or numeric format the platform rejects. The default message is the platform's own,
// so logs that embed it read the same on every build.
class FormatException : public std::exception {
 public:
  FormatException() : _message("Input string was not in a correct format.") {}
  explicit FormatException(std::string message) : _message(std::move(message)) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const { return _message; }

  static FormatException IndexOutOfRange() {
    return FormatException(
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
        "list.");
  }
  static FormatException InvalidSpecifier() { return FormatException("Format specifier was invalid."); }

 private:
  std::string _message;
};

}  // namespace Engine
