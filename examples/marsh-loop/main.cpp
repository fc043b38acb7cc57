// Marsh Loop: a single line with a passing loop, signalled from the cell screen.
#include "MarshLoopGame.h"
#include "platform/simulation/RunSimulation.h"

using namespace zarn;

int main(int argc, char* argv[]) {
  return RunSimulation(argc, argv, marsh::MarshLoopSettings(),
                       [] { return std::make_unique<marsh::MarshLoopGame>(); });
}
