#pragma once
#include <cstddef>
#include <string>

#include "platform/codec/CodecError.h"

namespace Engine {

// Text that is not JSON. `byte` counts the bytes read up to and including the one the parser
// stopped at, so a caller can point at the place without quoting the text around it.
class JsonSyntaxError : public CodecError {
 public:
  JsonSyntaxError(const std::string& message, size_t byte) : CodecError(message), _byte(byte) {}
  size_t byte() const { return _byte; }

 private:
  size_t _byte;
};

}  // namespace Engine
