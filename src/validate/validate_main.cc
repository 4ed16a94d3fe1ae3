// The entry of checker-validate, the companion program that holds the
// test-data search engine: it validates test data and never judges, so
// every command line it takes starts with one of its mode words. Nothing
// else exits.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console.h"
#include "mode.h"
#include "platform.h"
#include "validate_mode.h"

#ifndef CHECKER_VERSION
#define CHECKER_VERSION "unknown"
#endif

namespace {

using checker::Mode;

constexpr const Mode* kModes[] = {&checker::kValidateMode};

constexpr int kValidateMainExitUsage = 2;

void print_all_usages(std::FILE* stream) {
  for (const Mode* mode : kModes) checker::print_usage(stream, *mode);
}

}  // namespace

int main(int argc, char** argv) {
  checker::secure_standard_streams();
  if (!checker::utf8_command_line(argc, argv)) {
    std::fputs("checker: cannot read the command line\n", stderr);
    return kValidateMainExitUsage;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_all_usages(stdout);
    return EXIT_SUCCESS;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("checker " CHECKER_VERSION "\n", stdout);
    return EXIT_SUCCESS;
  }
  if (argc >= 2) {
    for (const Mode* mode : kModes) {
      if (std::strcmp(argv[1], mode->word) == 0) return mode->run(argc - 2, argv + 2);
    }
  }
  // The six judging arguments, or anything else: this program only
  // validates.
  std::fputs("checker: this program validates test data and does not judge; judge with the "
             "checker itself\n",
             stderr);
  print_all_usages(stderr);
  return kValidateMainExitUsage;
}
