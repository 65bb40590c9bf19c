#pragma once
#include "app/Options.h"

namespace Pitfray {

// Runs the game to its end and returns the process exit status.
int RunGame(const Options& options, const char* executablePath);

}  // namespace Pitfray
