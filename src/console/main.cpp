// The console build tool's entry point: the heap settings (platform/heap.h:
// a build pays for the second start that takes huge pages), the signals that
// stop a build, then the tool itself (console_build.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "console/console_build.h"
#include "platform/heap.h"

namespace {

extern "C" void onStopSignal(int) { vkt::console::requestStop(); }

}  // namespace

int main(int argc, char** argv) {
  plat::restartWithHeapSettings(argv);
  plat::applyHeapSettings();
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vkt::console::run(args, std::cout, std::cerr);
}
