// --validate: the test data's own check, for problem setters.

#include "mode_validate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_source.h"
#include "heap_array.h"
#include "mode.h"
#include "result_files.h"
#include "shown_text.h"
#include "text_buffer.h"
#include "validate_platform.h"
#include "validation.h"
#include "validation_report.h"

namespace checker {
namespace {

// Exit statuses of --validate; a folder takes the worst of its tests, in
// the order invalid, undecided, warnings.
constexpr int kValidateValid = EXIT_SUCCESS;
constexpr int kValidateWarnings = 1;
constexpr int kValidateUsage = 2;
constexpr int kValidateInvalid = 3;
constexpr int kValidateUndecided = 4;

// The usage lines, with the program's name for each %s.
constexpr char kValidateUsageText[] =
    "usage: %s --validate [--answer FILE] [--time-limit SECONDS] INPUT REFERENCE\n"
    "       %s --validate [--time-limit SECONDS] DIR\n";

// Seconds a test may search when no --time-limit is given.
constexpr std::uint64_t kDefaultTimeLimitNanoseconds = 10ULL * 1000000000ULL;
// The search tables of all tests running at once share this much memory.
constexpr std::size_t kValidateMemoryBytes = std::size_t{200} << 20;
// Floor for one test's search memory when the shared budget is split among workers: 200 MiB over 8
// workers gives 25 MiB, which is raised to 32 MiB.
constexpr std::size_t kSmallestSearchMemory = std::size_t{32} << 20;
// Folders nested deeper than this are not entered (a link loop ends here).
constexpr int kDeepestFolder = 24;

// Prints the problem, then both usage lines, and returns status 2.
int validate_usage_error(const char* program, const char* problem) {
  std::fprintf(stderr, "%s: %s\n", program, problem);
  std::fprintf(stderr, kValidateUsageText, program, program);
  return kValidateUsage;
}

int exit_status_for(TestVerdict verdict) {
  switch (verdict) {
    case TestVerdict::valid: return kValidateValid;
    case TestVerdict::warnings: return kValidateWarnings;
    case TestVerdict::undecided: return kValidateUndecided;
    case TestVerdict::invalid: return kValidateInvalid;
  }
  // Reached only when the verdict holds a value outside the four listed cases; it then counts as
  // invalid.
  return kValidateInvalid;
}

// A positive number of seconds with an optional fraction, as nanoseconds.
bool parse_seconds(const char* text, std::uint64_t& nanoseconds) {
  // Example: "1.25" gives whole 1 and fraction 250000000, so 1250000000 ns. The whole part is
  // capped at 1000000, so multiplying it by 10^9 stays within 64 bits. Fraction digits past the
  // ninth are read but dropped once scale reaches 1.
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  std::uint64_t scale = 1000000000U;
  const char* at = text;
  // The text must start with a digit, so ".5", "+1" and "" are refused.
  if (*at < '0' || *at > '9') return false;
  for (; *at >= '0' && *at <= '9'; ++at) {
    whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
    if (whole > 1000000) return false;
  }
  if (*at == '.') {
    ++at;
    for (; *at >= '0' && *at <= '9'; ++at) {
      if (scale >= 10) {
        scale /= 10;
        fraction += static_cast<std::uint64_t>(*at - '0') * scale;
      }
    }
  }
  // Any trailing character, such as a unit suffix, makes the value invalid. "0" or "0.000" parse
  // but give zero, which is refused below.
  if (*at != '\0') return false;
  nanoseconds = whole * 1000000000U + fraction;
  return nanoseconds > 0;
}

// One path means a folder of tests; two mean an input and its reference.
struct ValidateOptions {
  const char* program = "checker";  // as invoked, for messages
  const char* answer = nullptr;
  std::uint64_t time_limit = kDefaultTimeLimitNanoseconds;
  const char* paths[2] = {nullptr, nullptr};
  int path_count = 0;
};

// Options may come before, between or after the paths.
int parse_validate_options(int argc, char** argv, ValidateOptions& options) {
  for (int i = 0; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--answer") == 0 || std::strcmp(argument, "--time-limit") == 0) {
      if (i + 1 >= argc) return validate_usage_error(options.program, "an option lacks its value");
      const char* value = argv[++i];
      // Both options matched exactly above, so the third character is enough to tell --answer from
      // --time-limit.
      if (argument[2] == 'a') {
        options.answer = value;
      } else if (!parse_seconds(value, options.time_limit)) {
        return validate_usage_error(options.program, "--time-limit takes a positive number of seconds");
      }
    } else if (argument[0] == '-' && argument[1] == '-' && argument[2] != '\0') {
      return validate_usage_error(options.program, "unknown option");
    } else if (options.path_count == 2) {
      return validate_usage_error(options.program, "too many paths");
    } else {
      options.paths[options.path_count++] = argument;
    }
  }
  // kValidateValid (0) is returned here only to mean the options parsed; the caller checks for any
  // other value.
  if (options.path_count == 0) return validate_usage_error(options.program, "no test given");
  return kValidateValid;
}

// The end is fixed when the object is built, so each test's clock starts when validate_paths
// begins that test.
class ClockDeadline final : public Deadline {
 public:
  explicit ClockDeadline(std::uint64_t limit) : end_(monotonic_nanoseconds() + limit) {}
  bool passed() override { return monotonic_nanoseconds() >= end_; }

 private:
  std::uint64_t end_;
};

// A file that could not be opened reads as a failed source; the fault is
// then marked as one of opening.
class UnopenedSource final : public ByteSource {
 protected:
  // The first read fails, so validate_test treats the file as a failed source; validate_paths
  // afterwards relabels the fault as one of opening.
  bool refill() override {
    mark_failed();
    return false;
  }
};

// limits arrives as a copy, so setting its deadline here leaves the caller's SearchLimits
// untouched; in folder mode that copy is shared by all workers.
void validate_paths(const char* input_path, const char* reference_path, SearchLimits limits,
                    std::uint64_t time_limit, TestValidation& test) {
  ClockDeadline deadline(time_limit);
  limits.deadline = &deadline;
  FileByteSource input;
  FileByteSource reference;
  UnopenedSource unopened_input;
  UnopenedSource unopened_reference;
  const bool input_open = input.open(input_path);
  const bool reference_open = reference.open(reference_path);
  validate_test(input_open ? static_cast<ByteSource&>(input) : unopened_input,
                reference_open ? static_cast<ByteSource&>(reference) : unopened_reference, limits,
                test);
  // These assignments come after validate_test so they overwrite the reason that the failed read
  // produced.
  if (!input_open) test.input_fault.reason = Reason::file_unopenable;
  if (!reference_open) test.reference_fault.reason = Reason::file_unopenable;
  // The system error is copied from both file sources, whether or not they opened.
  test.input_fault.system_error = input.error();
  test.reference_fault.system_error = reference.error();
}

int validate_one(const ValidateOptions& options) {
  SearchLimits limits;
  limits.memory_bytes = kValidateMemoryBytes;
  limits.threads = processor_count();
  TestValidation test;
  validate_paths(options.paths[0], options.paths[1], limits, options.time_limit, test);
  TextBuffer report;
  // The report is printed and flushed before the answer is written, so any later message on
  // standard error follows it.
  describe_validation(test, options.paths[0], options.paths[1], report);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  if (options.answer != nullptr) {
    TextBuffer answer;
    // Having no witness only draws a warning, and the test's verdict still decides the status. A
    // failed write returns invalid whatever the verdict.
    if (!witness_answer(test, answer)) {
      TextBuffer problem;
      problem << options.program << ": no witness to write to '" << ShownPath{options.answer}
              << "': no total was reached";
      std::fprintf(stderr, "%s\n", problem.c_str());
    } else {
      const WriteResult written = write_whole_file(options.answer, answer.c_str());
      if (!written.ok) {
        TextBuffer problem;
        describe_write_failure(written, problem);
        std::fprintf(stderr, "%s: %s\n", options.program, problem.c_str());
        return kValidateInvalid;
      }
    }
  }
  return exit_status_for(verdict_of(test));
}

// Text that only grows, strings kept by offset so that growing may move it.
class TextPool {
 public:
  TextPool() = default;
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;
  ~TextPool() { std::free(text_); }

  // Appends the concatenation of the parts and a terminator; returns its
  // offset, or SIZE_MAX when memory runs out.
  std::size_t add(const char* a, const char* b = "", const char* c = "") {
    const std::size_t lengths[3] = {std::strlen(a), std::strlen(b), std::strlen(c)};
    const std::size_t need = lengths[0] + lengths[1] + lengths[2] + 1;
    // Callers test for SIZE_MAX to detect that memory ran out.
    if (!reserve(need)) return SIZE_MAX;
    const std::size_t at = size_;
    std::memcpy(text_ + size_, a, lengths[0]);
    std::memcpy(text_ + size_ + lengths[0], b, lengths[1]);
    std::memcpy(text_ + size_ + lengths[0] + lengths[1], c, lengths[2]);
    size_ += need;
    text_[size_ - 1] = '\0';
    return at;
  }
  // Appends the first `length` bytes of `text` and a terminator.
  std::size_t add_prefix(const char* text, std::size_t length) {
    if (!reserve(length + 1)) return SIZE_MAX;
    const std::size_t at = size_;
    std::memmove(text_ + size_, text, length);
    size_ += length + 1;
    text_[size_ - 1] = '\0';
    return at;
  }
  const char* at(std::size_t offset) const { return text_ + offset; }

 private:
  bool reserve(std::size_t more) {
    if (size_ + more <= capacity_) return true;
    // Capacity starts at 4096 and doubles until the request fits: with 4000 bytes used and 200
    // more needed, it grows to 8192.
    std::size_t capacity = capacity_ == 0 ? 4096 : capacity_;
    while (capacity < size_ + more) capacity *= 2;
    void* grown = std::realloc(text_, capacity);
    if (grown == nullptr) return false;
    text_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return true;
  }

  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// A list of plain values that grows.
template <class T>
class GrowingList {
 public:
  // Capacity doubles from 64, and the old items are copied with std::copy. When allocation fails,
  // the list is left as it was and push returns false.
  bool push(const T& value) {
    if (size_ == items_.size()) {
      HeapArray<T> grown;
      if (!grown.allocate(items_.size() == 0 ? 64 : items_.size() * 2)) return false;
      std::copy(items_.data(), items_.data() + size_, grown.data());
      items_ = static_cast<HeapArray<T>&&>(grown);
    }
    items_[size_++] = value;
    return true;
  }
  std::size_t size() const { return size_; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  T& operator[](std::size_t i) { return items_[i]; }

 private:
  HeapArray<T> items_;
  std::size_t size_ = 0;
};

struct FolderWalk {
  TextPool& pool;
  GrowingList<std::size_t>& files;
  bool ok = true;
};

struct FolderListing {
  TextPool& pool;
  std::size_t folder;
  GrowingList<std::size_t> entries;
  bool ok = true;
};

// list_folder calls this once per entry name; the path stored is folder + "/" + name. Once ok
// turns false, the && stops any later entry from being stored.
void collect_entry(void* context, const char* name) {
  auto& listing = *static_cast<FolderListing*>(context);
  const std::size_t at = listing.pool.add(listing.pool.at(listing.folder), "/", name);
  listing.ok = listing.ok && at != SIZE_MAX && listing.entries.push(at);
}

// Every file under `folder`, recursively; false when memory runs out.
bool walk_folder(FolderWalk& walk, std::size_t folder, int depth) {
  // Past the depth limit a folder is skipped without error, so the walk continues elsewhere.
  if (depth > kDeepestFolder) return true;
  FolderListing listing{walk.pool, folder, {}, true};
  // A folder that cannot be listed is also skipped; only running out of memory makes the walk
  // fail.
  if (!list_folder(walk.pool.at(folder), collect_entry, &listing)) return true;
  if (!listing.ok) return false;
  for (std::size_t entry : listing.entries) {
    switch (path_kind(walk.pool.at(entry))) {
      case PathKind::file:
        if (!walk.files.push(entry)) return false;
        break;
      case PathKind::folder:
        if (!walk_folder(walk, entry, depth + 1)) return false;
        break;
      // Entries that are neither files nor folders are ignored.
      default: break;
    }
  }
  return true;
}

bool ends_with(const char* text, const char* tail) {
  const std::size_t length = std::strlen(text);
  const std::size_t tail_length = std::strlen(tail);
  return length >= tail_length && std::strcmp(text + length - tail_length, tail) == 0;
}

// Names compared with runs of digits taken as numbers, so test 2 comes
// before test 10.
bool natural_less(const char* a, const char* b) {
  // Example: with "test2" and "test10" the digit runs have lengths 1 and 2, so test2 sorts first.
  // Leading zeros are skipped, so the runs in "07" and "7" compare equal.
  while (*a != '\0' && *b != '\0') {
    const bool digit_a = *a >= '0' && *a <= '9';
    const bool digit_b = *b >= '0' && *b <= '9';
    if (digit_a && digit_b) {
      while (*a == '0') ++a;
      while (*b == '0') ++b;
      std::size_t length_a = 0;
      std::size_t length_b = 0;
      while (a[length_a] >= '0' && a[length_a] <= '9') ++length_a;
      while (b[length_b] >= '0' && b[length_b] <= '9') ++length_b;
      if (length_a != length_b) return length_a < length_b;
      const int order = std::strncmp(a, b, length_a);
      if (order != 0) return order < 0;
      a += length_a;
      b += length_b;
      continue;
    }
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
    ++a;
    ++b;
  }
  // a is less only when it ends first; equal names give false.
  return *a == '\0' && *b != '\0';
}

struct TestCase {
  std::size_t name;       // the test's path without its extension
  std::size_t input;      // NAME.in or NAME
  std::size_t reference;  // NAME.ans or NAME.a
};

struct TestRecord {
  TestValidation validation;
  std::uint64_t nanoseconds;
  // Summaries are cut to 199 characters when copied in.
  char summary[200];
};

struct FolderRun {
  const TextPool& pool;
  TestCase* tests;
  TestRecord* records;
  unsigned count;
  // Shared by the workers and changed only through atomic adds, so each index is taken by exactly
  // one worker.
  unsigned next;  // the next test to take, shared by the workers
  unsigned done;
  bool progress;
  SearchLimits limits;
  std::uint64_t time_limit;
  const char* program;
};

void folder_worker(void* context, unsigned) {
  auto& run = *static_cast<FolderRun*>(context);
  for (;;) {
    // Relaxed ordering is enough here, since the counter only hands out indices and each record is
    // written by the worker that took it.
    const unsigned index = __atomic_fetch_add(&run.next, 1U, __ATOMIC_RELAXED);
    if (index >= run.count) return;
    TestRecord& record = run.records[index];
    // The record is reset before the test runs, so nothing from an earlier use remains in it.
    record.validation = TestValidation{};
    const std::uint64_t start = monotonic_nanoseconds();
    validate_paths(run.pool.at(run.tests[index].input), run.pool.at(run.tests[index].reference),
                   run.limits, run.time_limit, record.validation);
    record.nanoseconds = monotonic_nanoseconds() - start;
    TextBuffer summary;
    summarize_validation(record.validation, summary);
    std::snprintf(record.summary, sizeof record.summary, "%s", summary.c_str());
    const unsigned done = __atomic_add_fetch(&run.done, 1U, __ATOMIC_RELAXED);
    // The progress line is rewritten in place with \r, and only when standard error is a terminal.
    if (run.progress) std::fprintf(stderr, "\r%s: validated %u of %u tests", run.program, done, run.count);
  }
}

int validate_folder(const ValidateOptions& options) {
  const char* root = options.paths[0];
  TextPool pool;
  GrowingList<std::size_t> files;
  const std::size_t root_at = pool.add(root);
  FolderWalk walk{pool, files, true};
  if (root_at == SIZE_MAX || !walk_folder(walk, root_at, 0)) {
    std::fprintf(stderr, "%s: out of memory while listing the tests\n", options.program);
    return kValidateInvalid;
  }
  // Sorted byte-wise by strcmp so that has_file can binary-search it.
  std::sort(files.begin(), files.end(), [&](std::size_t a, std::size_t b) {
    return std::strcmp(pool.at(a), pool.at(b)) < 0;
  });
  // SIZE_MAX stands for the probed path inside the comparator, so a path that is not in the pool
  // can be searched for among pool offsets.
  const auto has_file = [&](const char* path) {
    return std::binary_search(files.begin(), files.end(), SIZE_MAX, [&](std::size_t a, std::size_t b) {
      const char* left = a == SIZE_MAX ? path : pool.at(a);
      const char* right = b == SIZE_MAX ? path : pool.at(b);
      return std::strcmp(left, right) < 0;
    });
  };

  GrowingList<TestCase> tests;
  const std::size_t file_count = files.size();
  for (std::size_t f = 0; f < file_count; ++f) {
    const std::size_t path = files[f];
    // NAME.in with NAME.ans (problem packages).
    if (ends_with(pool.at(path), ".in")) {
      const std::size_t length = std::strlen(pool.at(path)) - 3;
      const std::size_t name = pool.add_prefix(pool.at(path), length);
      if (name == SIZE_MAX) return kValidateInvalid;
      const std::size_t answer = pool.add(pool.at(name), ".ans");
      if (answer == SIZE_MAX) return kValidateInvalid;
      if (has_file(pool.at(answer)) && !tests.push(TestCase{name, path, answer})) return kValidateInvalid;
    }
    // NAME with NAME.a (Polygon).
    const std::size_t answer = pool.add(pool.at(path), ".a");
    if (answer == SIZE_MAX) return kValidateInvalid;
    if (has_file(pool.at(answer)) && !tests.push(TestCase{path, path, answer})) return kValidateInvalid;
  }
  // A folder without any pair counts as invalid rather than as a usage error.
  if (tests.size() == 0) {
    TextBuffer problem;
    problem << options.program << ": no tests under '" << ShownPath{root}
            << "' (NAME.in with NAME.ans, or NAME with NAME.a)";
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kValidateInvalid;
  }
  std::sort(tests.begin(), tests.end(), [&](const TestCase& a, const TestCase& b) {
    return natural_less(pool.at(a.name), pool.at(b.name));
  });

  HeapArray<TestRecord> records;
  if (!records.allocate(tests.size())) {
    std::fprintf(stderr, "%s: out of memory for the test table\n", options.program);
    return kValidateInvalid;
  }
  const auto count = static_cast<unsigned>(tests.size());
  // No more workers than tests, so none starts without work.
  const unsigned workers = std::min(processor_count(), count);
  FolderRun run{pool, tests.begin(), records.data(), count, 0, 0,
                standard_error_is_terminal(), SearchLimits{}, options.time_limit, options.program};
  // Example: 200 MiB over 4 workers gives each test 50 MiB.
  run.limits.memory_bytes = std::max(kSmallestSearchMemory, kValidateMemoryBytes / workers);
  // Cores that no test of their own keeps busy help the searches.
  run.limits.threads = std::max(1U, processor_count() / workers);
  // Because the index counter is shared, this thread picks up only the tests no worker took, and
  // no test runs twice.
  if (!run_in_parallel(workers, folder_worker, &run)) {
    // Threads that could not start left their share to the others; finish here.
    folder_worker(&run, 0);
  }
  // "\r\033[K" returns to the start of the line and clears the progress text.
  if (run.progress) std::fputs("\r\033[K", stderr);

  // The table: test, verdict, time, then the reason or the witness. Names
  // are shown as a terminal can show them safely.
  const std::size_t skip = std::strlen(root) + 1;
  // The width starts at 4, the length of the header "test".
  std::size_t width = 4;
  for (const TestCase& test : tests) {
    TextBuffer name;
    name << ShownPath{pool.at(test.name) + skip};
    width = std::max(width, name.size());
  }
  int tallies[4] = {};
  int status = kValidateValid;
  const auto print_row = [&](const char* name, const char* verdict, const char* time,
                             const char* reason) {
    TextBuffer row;
    row << name;
    // The name is padded to width + 2 and the verdict to 21 characters; the time is right-aligned
    // in 8.
    for (std::size_t pad = row.size(); pad < width + 2; ++pad) row << ' ';
    row << verdict;
    for (std::size_t pad = std::strlen(verdict); pad < 21; ++pad) row << ' ';
    for (std::size_t pad = std::strlen(time); pad < 8; ++pad) row << ' ';
    row << time << "  " << reason;
    std::printf("%s\n", row.c_str());
  };
  print_row("test", "verdict", "time", "reason or witness");
  for (unsigned i = 0; i < count; ++i) {
    const TestVerdict verdict = verdict_of(records[i].validation);
    // Tallies are indexed by the verdict's integer value and printed below as valid, warnings,
    // undecided and invalid, for indices 0 to 3.
    ++tallies[static_cast<int>(verdict)];
    TextBuffer name;
    name << ShownPath{pool.at(tests[i].name) + skip};
    TextBuffer time;
    // Milliseconds are truncated, not rounded.
    time << records[i].nanoseconds / 1000000U << " ms";
    print_row(name.c_str(), test_verdict_name(verdict), time.c_str(), records[i].summary);
  }
  std::printf("%u tests: %d valid, %d with warnings, %d undecided, %d invalid\n", count,
              tallies[0], tallies[1], tallies[2], tallies[3]);
  // The folder's status is that of its worst test: invalid, then undecided, then warnings.
  if (tallies[static_cast<int>(TestVerdict::invalid)] > 0) {
    status = kValidateInvalid;
  } else if (tallies[static_cast<int>(TestVerdict::undecided)] > 0) {
    status = kValidateUndecided;
  } else if (tallies[static_cast<int>(TestVerdict::warnings)] > 0) {
    status = kValidateWarnings;
  }
  return status;
}

}  // namespace

// This entry names run_validate as the handler for --validate and carries exit statuses 2 and 3.
extern const Mode kValidateMode{
    "--validate", "[--answer FILE] [--time-limit SECONDS] INPUT REFERENCE | DIR", run_validate,
    kValidateUsage, kValidateInvalid};

int run_validate(const Invocation& invocation, int argc, char** argv) {
  ValidateOptions options;
  options.program = invocation.program;
  const int parsed = parse_validate_options(argc, argv, options);
  if (parsed != kValidateValid) return parsed;
  // A single path must be a folder. --answer is refused there because one file cannot hold the
  // witnesses of many tests.
  if (options.path_count == 1) {
    if (options.answer != nullptr) {
      return validate_usage_error(options.program, "--answer needs one test (INPUT REFERENCE), not a folder");
    }
    // A single path that is not a folder prints the usage lines but returns invalid (3), not the
    // usage status.
    if (path_kind(options.paths[0]) != PathKind::folder) {
      TextBuffer problem;
      problem << options.program << ": '" << ShownPath{options.paths[0]} << "' is not a folder";
      std::fprintf(stderr, "%s\n", problem.c_str());
      std::fprintf(stderr, kValidateUsageText, options.program, options.program);
      return kValidateInvalid;
    }
    return validate_folder(options);
  }
  // Two paths mean one test, read from an input file and a reference file.
  return validate_one(options);
}

}  // namespace checker
