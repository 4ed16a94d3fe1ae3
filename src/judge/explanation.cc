#include "explanation.h"

#include "platform.h"
#include "shown_text.h"

namespace checker {
namespace {

struct Ordinal {
  std::uint64_t position;
};

TextBuffer& operator<<(TextBuffer& out, Ordinal ordinal) {
  const std::uint64_t n = ordinal.position;
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return out << n << suffix;
}

struct FileName {
  DataFile file;
  const DataPaths& paths;
};

TextBuffer& operator<<(TextBuffer& out, FileName name) {
  switch (name.file) {
    case DataFile::input:
      return out << "input file '" << ShownPath{name.paths.input.value} << "'";
    case DataFile::reference:
      return out << "reference file '" << ShownPath{name.paths.reference.value} << "'";
    case DataFile::output:
      return out << "contestant's output '" << ShownPath{name.paths.output.shown()} << "'";
  }
  return out;
}

// What the value at a position of a file stands for.
struct ValueRole {
  DataFile file;
  std::uint64_t position;
};

TextBuffer& operator<<(TextBuffer& out, ValueRole role) {
  const std::uint64_t earlier = role.position - 1;
  switch (role.file) {
    case DataFile::input:
      if (role.position == 1) return out << "the item count";
      return out << "the weight of item " << earlier;
    case DataFile::reference:
      return out << (role.position == 1 ? "the first reference total" : "the second reference total");
    case DataFile::output:
      if (role.position == 1) return out << "the selection size";
      return out << "item number " << earlier << " of the selection";
  }
  return out;
}

// ": the system's words for the error", when it is known.
struct SystemReason {
  int error;
};

TextBuffer& operator<<(TextBuffer& out, SystemReason reason) {
  if (reason.error != 0) {
    out << ": ";
    append_error_text(reason.error, out);
  }
  return out;
}

void describe_rejection(const CheckOutcome& outcome, const DataPaths& paths, TextBuffer& out) {
  const std::int64_t n = outcome.item_count;
  const FileName file{outcome.file, paths};
  const ValueRole role{outcome.file, outcome.position};
  const Ordinal ordinal{outcome.position};
  switch (outcome.reason) {
    case Reason::file_unopenable:
      out << "The " << file << " cannot be opened" << SystemReason{outcome.system_error} << ".";
      return;
    case Reason::file_unreadable:
      out << "The " << file << " cannot be read" << SystemReason{outcome.system_error} << ".";
      return;
    case Reason::value_missing:
      out << "The " << file << " ends before its " << ordinal << " value, " << role << ".";
      return;
    case Reason::not_a_number:
    case Reason::out_of_range:
      out << "The token " << outcome.token << ", the " << ordinal << " value of the " << file
          << " (" << role << "), is "
          << (outcome.reason == Reason::not_a_number ? "not a number."
                                                     : "outside the signed 64-bit range.");
      return;
    case Reason::too_many_items:
      out << "The input's " << n << " items (the " << ordinal << " value of the " << file
          << ") exceed the capacity of " << kItemCapacity << ".";
      return;
    case Reason::size_rule: {
      const std::int64_t half = n / 2;
      out << "The selection size " << outcome.value << ", the " << ordinal
          << " value of the contestant's output, is ";
      if (half == n - half) {
        out << "not " << half;
      } else {
        out << "neither " << half << " nor " << n - half;
      }
      out << " for " << n << " items.";
      return;
    }
    case Reason::item_out_of_range:
      out << "Item number " << outcome.value << ", the " << ordinal
          << " value of the contestant's output, is outside 1 to " << n << ".";
      return;
    case Reason::item_repeated:
      out << "Item " << outcome.value << ", the " << ordinal
          << " value of the contestant's output, is named twice.";
      return;
    case Reason::none: break;
  }
  out << "The check was rejected.";
}

}  // namespace

const char* verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::accepted: return "accepted";
    case Verdict::total_mismatch: return "total mismatch";
    case Verdict::rejected: return "rejected";
  }
  return "rejected";
}

void describe_outcome(const CheckOutcome& outcome, const DataPaths& paths, TextBuffer& out) {
  switch (outcome.verdict) {
    case Verdict::accepted:
      out << "The selected weights add up to " << outcome.selected_sum << ", which equals the "
          << (outcome.selected_sum == outcome.first_total ? "first" : "second")
          << " reference total.";
      return;
    case Verdict::total_mismatch:
      out << "The selected weights add up to " << outcome.selected_sum << "; the reference totals are "
          << outcome.first_total << " and " << outcome.second_total << ".";
      return;
    case Verdict::rejected: break;
  }
  describe_rejection(outcome, paths, out);
}

void describe_standard_input_fault(const CheckOutcome& outcome, TextBuffer& out) {
  out << "The standard input that the judge passed, which should hold the contestant's output, "
         "cannot be read"
      << SystemReason{outcome.system_error} << ".";
}

void explain(const CheckOutcome& outcome, const DataPaths& paths, TextBuffer& out) {
  out << verdict_name(outcome.verdict);
  if (outcome.verdict == Verdict::rejected) {
    out << (outcome.test_data_at_fault() ? ": the test data is at fault, not the contestant"
                                         : ": the contestant's output is at fault");
  }
  out << '\n';
  describe_outcome(outcome, paths, out);
  out << '\n';
}

}  // namespace checker
