#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// An absent (null) argument where the platform requires one, e.g. a missing format text or argument
// list. The message follows the platform: "Value cannot be null." and the parameter's name.
class ArgumentNullException : public std::exception {
 public:
  explicit ArgumentNullException(std::string_view paramName)
      : _paramName(paramName), _message("Value cannot be null.\nParameter name: " + _paramName) {}
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const { return _message; }
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
  std::string _message;
};

}  // namespace Engine
