/*
 * Gives a back-end its default log name; typeid on a polymorphic object yields the derived class.
 */
#include "framework/analytics/IAnalyticsPlatform.h"

#include <typeinfo>

#include "platform/engine/DemangledName.h"

namespace Korvelsoft::Analytics {

std::string IAnalyticsPlatform::ToString() const {
  return Engine::DemangledName(typeid(*this));
}

}  // namespace Korvelsoft::Analytics
