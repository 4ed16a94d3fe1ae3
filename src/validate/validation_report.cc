#include "validation_report.h"

#include "explanation.h"
#include "shown_text.h"

namespace checker {
namespace {

// Exact sums and differences are at most 71 bits; they are printed through
// their sign and the two 64-bit halves of the magnitude when they do not
// fit 64 bits.
struct Wide {
  WideSum value;
};

TextBuffer& operator<<(TextBuffer& out, Wide wide) {
  WideSum value = wide.value;
  if (value >= INT64_MIN && value <= INT64_MAX) return out << static_cast<std::int64_t>(value);
  if (value < 0) {
    out << '-';
    value = -value;
  }
  char digits[48];
  int length = 0;
  while (value > 0) {
    digits[length++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  }
  while (length > 0) out << digits[--length];
  return out;
}

struct ItemList {
  const Items& items;
  const ItemSet& set;
  int limit;  // items shown before "..."; 0 shows all
};

TextBuffer& operator<<(TextBuffer& out, ItemList list) {
  int shown = 0;
  for (int i = 0; i < list.items.n; ++i) {
    if (!list.set.has(i)) continue;
    if (list.limit != 0 && shown == list.limit) return out << " ...";
    out << (shown == 0 ? "" : " ") << static_cast<std::int64_t>(i + 1);
    ++shown;
  }
  if (shown == 0) out << "none (the empty selection)";
  return out;
}

struct ProofNames {
  unsigned proofs;
  bool brief = false;  // the names alone, for a table
};

TextBuffer& operator<<(TextBuffer& out, ProofNames names) {
  static constexpr struct {
    unsigned flag;
    const char* name;
    const char* why;
  } kNames[] = {
      {kProofRange, "the range bound", " (sums of the lightest and the heaviest items)"},
      {kProofModular, "the modular bound", " (every reachable sum has another residue)"},
      {kProofParity, "the parity bound", " (two sides differ by the total's parity at least)"},
      {kProofDynamic, "exhaustive dynamic programming", " over (count, sum)"},
      {kProofMeetInMiddle, "exhaustive meet-in-the-middle", " enumeration"},
      {kProofEmpty, "no items", " (only the empty selection, total 0)"},
      {kProofSchroeppelShamir, "exhaustive Schroeppel-Shamir enumeration",
       " (four lists, residue by residue)"},
  };
  bool first = true;
  for (const auto& entry : kNames) {
    if ((names.proofs & entry.flag) == 0) continue;
    out << (first ? "" : " and ") << entry.name << (names.brief ? "" : entry.why);
    first = false;
  }
  return out;
}

const char* ordinal_total(int index) { return index == 0 ? "first" : "second"; }

void describe_fault(const ReadFault& fault, DataFile file, const TestValidation& test,
                    const DataPaths& paths, TextBuffer& out) {
  CheckOutcome outcome;
  outcome.verdict = Verdict::rejected;
  outcome.reason = fault.reason;
  outcome.file = file;
  outcome.position = fault.position;
  outcome.value = fault.value;
  outcome.token = fault.token;
  outcome.n = fault.reason == Reason::too_many_items ? fault.value : test.n;
  describe_outcome(outcome, paths, out);
}

int warnings_of(const TestValidation& test) {
  int count = 0;
  count += test.input_has_more ? 1 : 0;
  count += test.reference_has_more ? 1 : 0;
  count += test.n <= 0 ? 1 : 0;
  const Search first = test.totals[0].answer.result;
  const Search second = test.totals[1].answer.result;
  count += (first == Search::absent) != (second == Search::absent) ? 1 : 0;
  count += !test.one_split ? 1 : 0;
  count += test.evenness == Evenness::more_even ? 1 : 0;
  return count;
}

WideSum weight_of(const TestValidation& test) {
  WideSum total = 0;
  for (std::int64_t i = 0; i < test.n; ++i) total += test.w[i];
  return total;
}

void more_even_sentence(const TestValidation& test, TextBuffer& out) {
  const Items items = test.items();
  const WideSum side = exact_sum(items, test.split.witness);
  out << "a split more even than the reference's: totals " << Wide{side} << " and "
      << Wide{weight_of(test) - side} << " (sides differ by " << Wide{test.split.difference}
      << ", the reference's by " << Wide{test.reference_difference} << "), one side items "
      << ItemList{items, test.split.witness, 0};
}

}  // namespace

const char* test_verdict_name(TestVerdict verdict) {
  switch (verdict) {
    case TestVerdict::valid: return "valid";
    case TestVerdict::warnings: return "valid with warnings";
    case TestVerdict::undecided: return "undecided";
    case TestVerdict::invalid: return "invalid";
  }
  return "invalid";
}

void describe_validation(const TestValidation& test, const char* input_path,
                         const char* reference_path, TextBuffer& out) {
  const DataPaths paths{InputPath(input_path), OutputPath::standard_input(),
                        ReferencePath(reference_path)};
  int errors = 0;
  if (test.input_fault.present) {
    out << "error: ";
    describe_fault(test.input_fault, DataFile::input, test, paths, out);
    out << '\n';
    ++errors;
  }
  if (test.reference_fault.present) {
    out << "error: ";
    describe_fault(test.reference_fault, DataFile::reference, test, paths, out);
    out << '\n';
    ++errors;
  }
  if (test.input_has_more) {
    out << "warning: the input file '" << ShownPath{input_path} << "' holds more after its "
        << test.n << " weights; the check never reads it.\n";
  }
  if (test.reference_has_more) {
    out << "warning: the reference file '" << ShownPath{reference_path}
        << "' holds more after its two totals; the check never reads it.\n";
  }
  if (!test.readable()) {
    out << "invalid: " << static_cast<std::int64_t>(errors) << (errors == 1 ? " error" : " errors") << '\n';
    return;
  }
  if (test.n <= 0) {
    out << "warning: the test has " << test.n
        << " items; every answer is the empty selection, which adds up to 0.\n";
  }

  const Items items = test.items();
  for (int t = 0; t < 2; ++t) {
    const TotalStatus& status = test.totals[t];
    const TotalAnswer& answer = status.answer;
    out << (answer.result == Search::found    ? "reachable: "
            : answer.result == Search::absent ? "unreachable: "
                                              : "undecided: ")
        << "the " << ordinal_total(t) << " total, " << status.total;
    if (status.via == TotalStatus::Via::same_as_first) {
      out << ", is the first total again.\n";
      continue;
    }
    switch (answer.result) {
      case Search::found:
        out << ", is the sum of items " << ItemList{items, answer.witness, 0}
            << (answer.found_by == Finder::representation      ? " (found by the representation technique)"
                : answer.found_by == Finder::schroeppel_shamir ? " (found by Schroeppel-Shamir enumeration)"
                                                               : "")
            << (status.via == TotalStatus::Via::other_side_of_first
                    ? " (the other side of the first total's split).\n"
                    : ".\n");
        break;
      case Search::absent:
        out << ": no " << test.n / 2;
        if (test.n / 2 != test.n - test.n / 2) out << " or " << test.n - test.n / 2;
        out << " items add up to it, proved by " << ProofNames{answer.proofs}
            << (status.via == TotalStatus::Via::other_side_of_first
                    ? " (for the first total: this one is its other side).\n"
                    : ".\n");
        break;
      case Search::unknown:
        out << ": neither a witness nor a proof within the limits.\n";
        break;
    }
  }

  const Search first = test.totals[0].answer.result;
  const Search second = test.totals[1].answer.result;
  if (first == Search::absent && second == Search::absent) {
    out << "error: no half reaches either total; every answer would be rejected.\n";
    ++errors;
  } else if ((first == Search::absent) != (second == Search::absent)) {
    out << "warning: the " << ordinal_total(first == Search::absent ? 0 : 1)
        << " total can never be reached; only the other one can be.\n";
  }
  if (!test.one_split) {
    std::uint64_t weight = 0;
    for (int i = 0; i < items.n; ++i) weight += static_cast<std::uint64_t>(items.w[i]);
    out << "warning: the totals are not the two sides of one split: they add up to "
        << static_cast<std::int64_t>(static_cast<std::uint64_t>(test.totals[0].total) +
                                     static_cast<std::uint64_t>(test.totals[1].total))
        << ", the weights to " << static_cast<std::int64_t>(weight) << " (modulo 2^64).\n";
  }
  switch (test.evenness) {
    case Evenness::not_asked: break;
    case Evenness::wraps:
      out << "note: sums of these weights can exceed 64 bits, so the evenness of the "
             "reference's split is not judged.\n";
      break;
    case Evenness::most_even:
      out << "most even: no split has sides closer than the reference's (which differ by "
          << Wide{test.reference_difference} << "), proved by " << ProofNames{test.split.proofs}
          << ".\n";
      break;
    case Evenness::more_even:
      out << "warning: ";
      more_even_sentence(test, out);
      out << ".\n";
      break;
    case Evenness::unknown:
      out << "undecided: whether a split has sides closer than the reference's (which differ by "
          << Wide{test.reference_difference} << ").\n";
      break;
  }

  const TestVerdict verdict = verdict_of(test);
  out << test_verdict_name(verdict);
  if (verdict == TestVerdict::invalid) {
    out << ": " << static_cast<std::int64_t>(errors) << (errors == 1 ? " error" : " errors");
  } else if (verdict == TestVerdict::warnings) {
    const int warnings = warnings_of(test);
    out << ": " << static_cast<std::int64_t>(warnings) << (warnings == 1 ? " warning" : " warnings");
  }
  out << '\n';
}

void summarize_validation(const TestValidation& test, TextBuffer& out) {
  const Search first = test.totals[0].answer.result;
  const Search second = test.totals[1].answer.result;
  if (test.input_fault.present || test.reference_fault.present) {
    const bool input = test.input_fault.present;
    const ReadFault& fault = input ? test.input_fault : test.reference_fault;
    out << (input ? "input" : "reference") << " value " << fault.position << ": ";
    switch (fault.reason) {
      case Reason::file_unopenable: out << "cannot open"; break;
      case Reason::file_unreadable: out << "cannot read"; break;
      case Reason::value_missing: out << "missing"; break;
      case Reason::not_a_number: out << "not a number"; break;
      case Reason::out_of_range: out << "out of range"; break;
      case Reason::too_many_items: out << fault.value << " items exceed " << kItemCapacity; break;
      default: out << "unreadable"; break;
    }
    return;
  }
  if (first == Search::absent && second == Search::absent) {
    out << "neither total reachable (" << ProofNames{test.totals[0].answer.proofs, true} << ")";
    return;
  }
  for (int t = 0; t < 2; ++t) {
    if (test.totals[t].answer.result == Search::unknown) {
      out << ordinal_total(t) << " total " << test.totals[t].total << " undecided";
      return;
    }
  }
  if (test.evenness == Evenness::unknown) {
    out << "evenness undecided (reference sides differ by " << Wide{test.reference_difference}
        << ")";
    return;
  }
  const Items items = test.items();
  if (test.evenness == Evenness::more_even) {
    const WideSum side = exact_sum(items, test.split.witness);
    out << "more even split: " << Wide{side} << " and " << Wide{weight_of(test) - side};
    return;
  }
  if (first == Search::absent || second == Search::absent) {
    out << ordinal_total(first == Search::absent ? 0 : 1) << " total unreachable";
    return;
  }
  if (!test.one_split) {
    out << "totals are not the sides of one split";
    return;
  }
  if (test.input_has_more || test.reference_has_more) {
    out << (test.input_has_more ? "input" : "reference") << " has more after its values";
    return;
  }
  if (test.n <= 0) {
    out << test.n << " items";
    return;
  }
  out << test.totals[0].total << " = items " << ItemList{items, test.totals[0].answer.witness, 8};
}

bool witness_answer(const TestValidation& test, TextBuffer& out) {
  if (!test.readable()) return false;
  const Items items = test.items();
  for (const TotalStatus& status : test.totals) {
    if (status.answer.result != Search::found) continue;
    // No items: the size is n/2 (0 or less) and no item number follows.
    const std::int64_t size = items.n == 0 ? test.n / 2 : status.answer.witness.count();
    out << size << '\n';
    bool first = true;
    for (int i = 0; i < items.n; ++i) {
      if (!status.answer.witness.has(i)) continue;
      out << (first ? "" : " ") << static_cast<std::int64_t>(i + 1);
      first = false;
    }
    if (!first) out << '\n';
    return true;
  }
  return false;
}

}  // namespace checker
