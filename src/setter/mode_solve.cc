// --solve: the reference file for an input, made by the engine that
// --validate proves references with, so that --validate accepts what it
// writes.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "explanation.h"
#include "file_source.h"
#include "mode.h"
#include "os_services.h"
#include "result_files.h"
#include "search_budget.h"
#include "setter_modes.h"
#include "shown_text.h"
#include "solve.h"
#include "text_buffer.h"
#include "time_limit.h"
#include "validation.h"
#include "validation_report.h"

namespace checker {
namespace {

// The usage line, with the program's name for %s.
constexpr char kSolveUsageText[] = "usage: %s --solve [--answer FILE] [--time-limit SECONDS] INPUT\n";


int solve_usage_error(const char* program, const char* problem) {
  std::fprintf(stderr, "%s: %s\n", program, problem);
  std::fprintf(stderr, kSolveUsageText, program);
  return kSolveUsage;
}

struct SolveOptions {
  const char* program = "checker";  // as invoked, for messages
  const char* input = nullptr;
  const char* answer = nullptr;
  std::uint64_t time_limit = kDefaultTimeLimitNanoseconds;
};

// Options may come before or after the input.
int parse_solve_options(int argc, char** argv, SolveOptions& options) {
  for (int i = 0; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--answer") == 0 || std::strcmp(argument, "--time-limit") == 0) {
      if (i + 1 >= argc) return solve_usage_error(options.program, "an option lacks its value");
      const char* value = argv[++i];
      if (argument[2] == 'a') {
        options.answer = value;
      } else if (const char* problem = parse_time_limit(value, options.time_limit)) {
        return solve_usage_error(options.program, problem);
      }
    } else if (argument[0] == '-' && argument[1] == '-' && argument[2] != '\0') {
      return solve_usage_error(options.program, "unknown option");
    } else if (options.input != nullptr) {
      return solve_usage_error(options.program, "one input only");
    } else {
      options.input = argument;
    }
  }
  if (options.input == nullptr) return solve_usage_error(options.program, "no input given");
  return kSolveMostEven;
}

// The total as the check adds it: modulo 2^64, read back as a signed value.
std::int64_t check_total(const Items& items, const ItemSet& side) {
  const std::uint64_t sum = modular_sum(items, side);
  if (sum <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(sum);
  return -static_cast<std::int64_t>(~sum) - 1;
}

// Why an input cannot be solved, in the check's own words where the check
// would reject it; empty when it can be.
bool describe_unsolvable(const TestValidation& test, const char* input_path, TextBuffer& out) {
  if (test.input_fault.present) {
    const DataPaths paths{InputPath(input_path), OutputPath::standard_input(), ReferencePath("")};
    out << "error: ";
    describe_fault(test.input_fault, DataFile::input, test, paths, out);
    out << '\n';
    return true;
  }
  // --validate warns about both; a reference for them would not pass as valid.
  if (test.n <= 0) {
    out << "error: the input file '" << ShownPath{input_path} << "' has no items (n is " << test.n
        << ").\n";
    return true;
  }
  if (test.input_has_more) {
    out << "error: the input file '" << ShownPath{input_path} << "' holds more after its "
        << test.n << " weights.\n";
    return true;
  }
  return false;
}

void describe_proofs(unsigned proofs, TextBuffer& out) {
  if ((proofs & kProofParity) != 0) {
    out << "the parity bound (two sides differ by the total's parity at least)";
  } else if ((proofs & kProofMeetInMiddle) != 0) {
    out << "exhaustive meet-in-the-middle enumeration";
  } else if ((proofs & kProofDynamic) != 0) {
    out << "exhaustive dynamic programming over (count, sum)";
  } else {
    out << "the search";
  }
}

int exit_status_for(SolveResult result) {
  switch (result) {
    case SolveResult::most_even: return kSolveMostEven;
    case SolveResult::wraps: return kSolveNotJudged;
    case SolveResult::undecided: return kSolveUndecided;
  }
  return kSolveUndecided;
}

}  // namespace

int run_solve(const Invocation& invocation, int argc, char** argv) {
  SolveOptions options;
  options.program = invocation.program;
  const int parsed = parse_solve_options(argc, argv, options);
  if (parsed != kSolveMostEven) return parsed;

  TestValidation test;
  FileByteSource input;
  if (!input.open(options.input)) {
    test.input_fault.present = true;
    test.input_fault.reason = Reason::file_unopenable;
  } else {
    read_test_input(input, test);
  }
  test.input_fault.system_error = input.error();
  TextBuffer findings;
  if (describe_unsolvable(test, options.input, findings)) {
    std::fputs(findings.c_str(), stderr);
    return kSolveInvalid;
  }

  ClockDeadline deadline(options.time_limit);
  PlatformWorkers workers;
  SearchLimits limits = platform_search_limits(1, workers);
  limits.deadline = &deadline;
  const Items items = test.items();
  const SolvedSplit split = solve_most_even(items, limits);

  // The smaller total first; --answer names the items of that side.
  ItemSet first_side = split.side;
  ItemSet second_side = other_side(items, split.side);
  if (check_total(items, second_side) < check_total(items, first_side)) {
    const ItemSet swap = first_side;
    first_side = second_side;
    second_side = swap;
  }
  TextBuffer line;
  line << check_total(items, first_side) << ' ' << check_total(items, second_side) << '\n';
  if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: the reference line could not be written to standard output\n",
                 options.program);
    return kSolveInvalid;
  }

  switch (split.result) {
    case SolveResult::most_even:
      findings << "most even: no split has sides closer than these (which differ by "
               << static_cast<std::int64_t>(split.difference) << "), proved by ";
      describe_proofs(split.proofs, findings);
      findings << ".\n";
      break;
    case SolveResult::undecided:
      findings << "undecided: the most even split found (sides differ by "
               << static_cast<std::int64_t>(split.difference)
               << "); no proof within the time limit that none is more even.\n";
      break;
    case SolveResult::wraps:
      findings << "note: sums can exceed 64 bits, where \"more even\" has no exact meaning: "
                  "these are the totals of one split, not judged for evenness.\n";
      break;
  }
  std::fputs(findings.c_str(), stderr);

  if (options.answer != nullptr) {
    TextBuffer answer;
    answer << static_cast<std::int64_t>(first_side.count()) << '\n';
    bool first = true;
    for (int i = 0; i < items.n; ++i) {
      if (!first_side.has(i)) continue;
      answer << (first ? "" : " ") << static_cast<std::int64_t>(i + 1);
      first = false;
    }
    answer << '\n';
    const WriteResult written = write_whole_file(options.answer, answer.c_str());
    if (!written.ok) {
      TextBuffer problem;
      describe_write_failure(written, problem);
      std::fprintf(stderr, "%s: %s\n", options.program, problem.c_str());
      return kSolveInvalid;
    }
  }
  return exit_status_for(split.result);
}

}  // namespace checker
