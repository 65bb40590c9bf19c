/*
 * Runs the sink on the process's standard streams and exits with its status.
 */
#include <iostream>

#include "tools/analytics-sink/AnalyticsSink.h"

int main(int argc, char** argv) {
  return Pitfray::RunAnalyticsSink(argc, argv, std::cout, std::cerr);
}
