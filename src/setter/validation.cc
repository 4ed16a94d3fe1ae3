#include "validation.h"

#include <algorithm>

#include "partition_bounds.h"
#include "shown_text.h"

namespace checker {
namespace {

// Records the value that broke the check's rules. A problem setter is
// shown a bad token whole, so the rest of it is read here.
void note_fault(ByteSource& source, const ValueFault& value_fault, ReadFault& fault) {
  fault.present = true;
  fault.reason = value_fault.reason;
  fault.position = value_fault.position;
  fault.value = value_fault.value;
  fault.token = value_fault.token;
  if (fault.reason == Reason::not_a_number || fault.reason == Reason::out_of_range) {
    read_rest_of_token(source, fault.token);
  }
}

// Whether a token follows the values read: the check never looks there,
// so one is harmless to judging but usually a mistake in the test. A read
// that fails there (the time limit ended it, say) leaves the file not read
// to its end, a fault of its own: it is never taken for the end of the data.
void look_past_values(NumberReader& reader, bool& more, ReadFault& fault) {
  std::int64_t ignored = 0;
  const ReadStatus status = reader.read(ignored);
  if (status == ReadStatus::unreadable) {
    fault.present = true;
    fault.reason = Reason::file_unreadable;
    return;
  }
  more = status != ReadStatus::missing;
}

}  // namespace

void read_test_input(ByteSource& source, TestValidation& test) {
  NumberReader reader(source);
  ValueFault fault;
  if (!read_input_values(reader, test.n, test.w, fault)) {
    note_fault(source, fault, test.input_fault);
    return;
  }
  look_past_values(reader, test.input_has_more, test.input_fault);
}

namespace {

void read_reference(ByteSource& source, TestValidation& test) {
  NumberReader reader(source);
  ValueFault fault;
  if (!read_reference_values(reader, test.totals[0].total, test.totals[1].total, fault)) {
    note_fault(source, fault, test.reference_fault);
    return;
  }
  look_past_values(reader, test.reference_has_more, test.reference_fault);
}

WideSum absolute(WideSum value) { return value < 0 ? -value : value; }

void judge_evenness(const Items& items, const SearchLimits& limits, TestValidation& test) {
  if (!sums_never_wrap(items)) {
    test.evenness = Evenness::wraps;
    return;
  }
  const WideSum total = test.exact_weight;
  // With sums that never wrap, a reached total is the exact sum of one
  // side, so its split's sides differ by |2 t - total|; of two reached
  // totals the more even split counts.
  bool have = false;
  for (const TotalStatus& status : test.totals) {
    if (status.answer.result != SearchOutcome::found) continue;
    const WideSum difference = absolute(2 * static_cast<WideSum>(status.total) - total);
    if (!have || difference < test.reference_difference) test.reference_difference = difference;
    have = true;
  }
  test.split = find_more_even_split(items, test.reference_difference, limits);
  switch (test.split.result) {
    case SearchOutcome::found: test.evenness = Evenness::more_even; break;
    case SearchOutcome::absent: test.evenness = Evenness::most_even; break;
    case SearchOutcome::unknown: test.evenness = Evenness::unknown; break;
  }
}

// Where the reference is one split whose sides differ by more than the
// bounds settle, one search can answer both questions: the most even
// split at least as even as the reference's. Where it is exactly as even,
// one of its sides reaches the first total, so the search that proves
// the evenness also finds the witness, and --validate takes
// no longer than --solve. It is a first look of counted work
// (kValidateOneSearchWork, the closest sums of up to 52 items, about a
// second), so that whatever it leaves open (a more even split, totals
// out of reach) the usual questions still have the time: past it, the
// closest-sum search can outlast a short limit before it meets a split
// as even, where the reachability search finds a witness in a fraction
// of a second. True when it reached the first total; the evenness is
// then settled too, unless the limit ended first.
bool reach_first_total_by_one_search(const Items& items, const SearchLimits& limits,
                                     TestValidation& test) {
  if (!test.one_split || !sums_never_wrap(items)) return false;
  const WideSum total = test.exact_weight;
  const WideSum first = test.totals[0].total;
  const WideSum difference = absolute(2 * first - total);
  // The bounds settle the evenness with no search: the parity, or one heavy item.
  if (difference <= std::max(split_parity(total), extreme_item_gap(items))) return false;
  SearchLimits counted = limits;
  counted.work = std::min(limits.work, kValidateOneSearchWork);
  const SplitAnswer even = find_more_even_split_briefly(items, difference + 1, counted);
  if (even.result != SearchOutcome::found || even.difference != difference) return false;
  const ItemSet other = other_side(items, even.witness);
  TotalAnswer& one = test.totals[0].answer;
  if (exact_sum(items, even.witness) == first) {
    one.witness = even.witness;
  } else if (exact_sum(items, other) == first) {
    one.witness = other;
  } else {
    return false;
  }
  one.result = SearchOutcome::found;
  if (even.most_even_proofs != kProofNone) {
    test.reference_difference = difference;
    test.split = SplitAnswer{};
    test.split.result = SearchOutcome::absent;
    test.split.proofs = even.most_even_proofs;
    test.evenness = Evenness::most_even;
  }
  return true;
}

}  // namespace

Items TestValidation::items() const {
  Items items;
  items.w = w;
  items.n = static_cast<int>(std::max<std::int64_t>(n, 0));
  return items;
}

void validate_test(ByteSource& input, ByteSource& reference, const SearchLimits& limits,
                   TestValidation& test, ValidationQuestions questions) {
  read_test_input(input, test);
  read_reference(reference, test);
  if (!test.readable()) return;

  const Items items = test.items();
  test.exact_weight = exact_total(items);
  test.weight = static_cast<std::uint64_t>(test.exact_weight);
  const std::uint64_t weight = test.weight;
  const auto first = static_cast<std::uint64_t>(test.totals[0].total);
  const auto second = static_cast<std::uint64_t>(test.totals[1].total);
  test.one_split = first + second == weight;
  TotalStatus& one = test.totals[0];
  TotalStatus& two = test.totals[1];
  if (!questions.evenness || !reach_first_total_by_one_search(items, limits, test)) {
    one.answer = find_half_with_total(items, first, limits);
  }
  if (second == first) {
    two.answer = one.answer;
    two.via = TotalStatus::Via::same_as_first;
  } else if (second == weight - first) {
    // The other sides of the first total's selections: same question.
    two.answer = one.answer;
    if (one.answer.result == SearchOutcome::found) two.answer.witness = other_side(items, one.answer.witness);
    two.via = TotalStatus::Via::other_side_of_first;
  } else {
    two.answer = find_half_with_total(items, second, limits);
  }

  // The one search may have settled the evenness already.
  if (questions.evenness && test.evenness == Evenness::not_asked &&
      (one.answer.result == SearchOutcome::found || two.answer.result == SearchOutcome::found)) {
    judge_evenness(items, limits, test);
  }
}

}  // namespace checker
