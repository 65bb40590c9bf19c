#include "app/Report.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace Pitfray {

bool WriteReport(const std::string& target, const nlohmann::ordered_json& report) {
  std::string text = report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (target == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace Pitfray
