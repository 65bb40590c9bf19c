#include "app/Report.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/codec/Json.h"

namespace Pitfray {

bool WriteReport(const std::string& target, const Engine::JsonValue& report) {
  std::string text = Engine::Json::Write(report) + "\n";
  if (target == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  // A full disk shows only when the buffer is written out.
  out.close();
  return !out.fail();
}

}  // namespace Pitfray
