// pitfray: the game's executable.
#include <iostream>

#include "app/GameRunner.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  Pitfray::ParseResult parsed = Pitfray::ParseOptions(argc, argv);
  // A negative exit code means go on and run the game; zero or more prints the output and ends
  // here.
  if (parsed.exitCode >= 0) {
    (parsed.toStderr ? std::cerr : std::cout) << parsed.output;
    return parsed.exitCode;
  }
  return Pitfray::RunGame(parsed.options, argv[0]);
}
