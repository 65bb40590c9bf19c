#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The text with its control characters escaped ("\n", "\t", "\r", others as "\xNN"), so a name
// from outside (a path, an option's value, a member of designer data) cannot break a one-line
// error message in two.
std::string OneLine(std::string_view text);

}  // namespace Engine
