#pragma once
#include <stdexcept>

namespace Engine {

// Raised by the decoders for input they cannot read, and by the XML writer for text it cannot store.
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
