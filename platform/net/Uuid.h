#pragma once
#include <string>

namespace Engine {

class Uuid {
 public:
  // A random (version 4) UUID in its lower-case 36-character text form, from the kernel's
  // random source.
  static std::string NewRandom();
  static bool IsValid(const std::string& text);
};

}  // namespace Engine
