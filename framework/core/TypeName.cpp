#include "framework/core/TypeName.h"

#include "platform/engine/DemangledName.h"

namespace Korvelsoft {

std::string ShortTypeName(const std::type_info& type) {
  std::string full = Engine::DemangledName(type);
  // Drop the template arguments, then everything up to the last scope separator.
  if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace Korvelsoft
