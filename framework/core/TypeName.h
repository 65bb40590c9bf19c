#pragma once
#include <string>
#include <typeinfo>

namespace Korvelsoft {

// A type's short name, without namespaces or template arguments: "ConsentService" for
// Korvelsoft::UserConsent::ConsentService. Used in messages that name a service type.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Korvelsoft
