// pitfray-save: inspect, export, import and clear the game's save.
#include <iostream>

#include "platform/engine/Debug.h"
#include "tools/pitfray-save/SaveTool.h"

int main(int argc, char** argv) {
  // The tool reports its own errors, one line each; the framework's log would repeat them.
  Engine::Debug::SetQuiet(true);
  return Pitfray::RunSaveTool(argc, argv, std::cout, std::cerr);
}
