// The checker's entry: picks the mode that the command line asks for from
// one table and returns that mode's exit status. Nothing else exits.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console.h"
#include "mode.h"
#include "platform.h"

#ifndef CHECKER_VERSION
#define CHECKER_VERSION "unknown"
#endif

namespace checker {

// Each is defined in its mode's own source file.
extern const Mode kJudgeMode;
extern const Mode kExplainMode;
extern const Mode kTestlibMode;
extern const Mode kKattisMode;
extern const Mode kCmsMode;
extern const Mode kValidateMode;
extern const Mode kSolveMode;

}  // namespace checker

namespace {

using checker::Mode;

constexpr const Mode* kModes[] = {
    &checker::kJudgeMode,  &checker::kExplainMode, &checker::kTestlibMode,
    &checker::kKattisMode, &checker::kCmsMode,    &checker::kValidateMode,
    &checker::kSolveMode,
};

// A drop-in for a judging system is built with the protocol it speaks
// when no mode word is given; otherwise that is the six-argument protocol.
#ifdef CHECKER_DEFAULT_PROTOCOL
constexpr const char* kDefaultWord = "--protocol=" CHECKER_DEFAULT_PROTOCOL;
#else
constexpr const char* kDefaultWord = nullptr;
#endif

constexpr int kMainExitUsage = 2;
constexpr char kProtocolPrefix[] = "--protocol=";

constexpr char kAbout[] =
    "\n"
    "Judges one test case of the half-selection task. Without a mode word it\n"
    "speaks the protocol shown first; --explain runs the same check and\n"
    "prints why; --protocol=NAME speaks another judging system's protocol.\n"
    "Exit statuses and files: see the manual page or the README.\n";

bool same_word(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

const Mode* default_mode() {
  for (const Mode* mode : kModes) {
    if (same_word(mode->word, kDefaultWord)) return mode;
  }
  return nullptr;
}

// Every mode's usage, the default first.
void print_all_usages(std::FILE* stream) {
  const Mode* first = default_mode();
  checker::print_usage(stream, *first);
  for (const Mode* mode : kModes) {
    if (mode == first) continue;
    std::fputs("       ", stream);
    std::fputs(mode->usage, stream);
    std::fputc('\n', stream);
  }
  std::fputs("       checker --help | --version\n", stream);
}

}  // namespace

int main(int argc, char** argv) {
  // Before any file is opened: a result file must never become standard
  // error by taking a descriptor that arrived closed.
  checker::secure_standard_streams();
  if (!checker::utf8_command_line(argc, argv)) {
    std::fputs("checker: cannot read the command line\n", stderr);
    return kMainExitUsage;
  }
  if (argc == 2 && same_word(argv[1], "--help")) {
    print_all_usages(stdout);
    std::fputs(kAbout, stdout);
    return EXIT_SUCCESS;
  }
  if (argc == 2 && same_word(argv[1], "--version")) {
    std::fputs("checker " CHECKER_VERSION "\n", stdout);
    return EXIT_SUCCESS;
  }
  if (argc >= 2) {
    for (const Mode* mode : kModes) {
      if (mode->word != nullptr && same_word(argv[1], mode->word)) {
        return mode->run(argc - 2, argv + 2);
      }
    }
    // A protocol that does not exist is a mistake, not a path.
    if (std::strncmp(argv[1], kProtocolPrefix, sizeof kProtocolPrefix - 1) == 0) {
      checker::report_unknown_mode(argv[1]);
      print_all_usages(stderr);
      return kMainExitUsage;
    }
  }
  return default_mode()->run(argc - 1, argv + 1);
}
