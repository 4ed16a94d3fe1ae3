// --validate and --solve in the judging executable: hand the command line
// to the companion program that holds the test-data search engine. The engine is
// about twice the size of everything else, and an executable's pages are
// mapped in at every start whether they run or not, so keeping it out of
// the program that judges keeps every judged run at its small size.

#include <cstdio>

#include "mode.h"
#include "platform.h"

namespace checker {
namespace {

constexpr int kLauncherExitNoCompanion = 2;
constexpr char kCompanionSuffix[] = "-validate";

int launch_validate(int argc, char** argv);
int launch_solve(int argc, char** argv);

}  // namespace

extern const Mode kValidateMode{
    "--validate", "checker --validate [--answer FILE] [--time-limit SECONDS] INPUT REFERENCE | DIR",
    launch_validate};
extern const Mode kSolveMode{
    "--solve", "checker --solve [--answer FILE] [--time-limit SECONDS] INPUT", launch_solve};

namespace {

int launch(const Mode& mode, int argc, char** argv) {
  const int status = run_companion(kCompanionSuffix, mode.word, argc, argv);
  if (status >= 0) return status;
  std::fprintf(stderr, "checker: %s needs the companion program installed beside this one, with "
               "\"-validate\" added to its name; it cannot be started\n",
               mode.word);
  return kLauncherExitNoCompanion;
}

int launch_validate(int argc, char** argv) { return launch(kValidateMode, argc, argv); }
int launch_solve(int argc, char** argv) { return launch(kSolveMode, argc, argv); }

}  // namespace
}  // namespace checker
