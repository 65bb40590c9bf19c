#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// A type's name as the source writes it ("Engine::Vector2", "std::vector<int, ...>"), not the
// compiler's mangled form; the mangled form where it cannot be read. The one place the
// compiler's ABI header is used, so messages above the platform can name types without it.
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
