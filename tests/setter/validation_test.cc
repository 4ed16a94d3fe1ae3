/*
 * Checks validate_test, reached through validate_memory, against pairs of input and reference
 * files held in memory. A table of cases fixes the verdict, each total's search outcome, how even
 * the reference split is and whether the two totals are one split. Each witness found for a total
 * is then written out as a contestant's answer and fed to check_half_selection, so that validation
 * and the check agree. A second table checks that read faults are reported with the reason and
 * token position the check itself uses. Further tests cover an expired deadline and larger random
 * tests that bounds alone do not settle.
 */
#include "validation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "case_name.h"
#include "partition_solve.h"
#include "validate_memory.h"
#include "validation_report.h"
#include "search_doubles.h"

namespace checker {
namespace {

constexpr SearchOutcome kFound = SearchOutcome::found;
constexpr SearchOutcome kAbsent = SearchOutcome::absent;

// One validation case: the defaults describe the usual test, where both totals are found, the
// reference is most even and the two totals are one split, so most rows give only their files and
// verdict.
struct ValidationCase {
  const char* name;
  std::string input, reference;
  TestVerdict verdict;
  SearchOutcome first = kFound, second = kFound;
  Evenness evenness = Evenness::most_even;
  bool one_split = true;
};

// Every witness, written as a contestant's output, is accepted by the
// check itself and adds up to its total.
void expect_check_accepts(const std::string& input, const std::string& reference,
                          const TestValidation& test) {
  for (const TotalStatus& status : test.totals) {
    if (status.answer.result != kFound) continue;
    std::string answer = std::to_string(test.n <= 0 ? test.n / 2 : status.answer.witness.count());
    // Witness bits number items from 0 while the answer lists them from 1, so a witness of items 0
    // and 3 of the worked example prints as "2 1 4".
    for (int i = 0; i < kMaxSearchItems; ++i) {
      if (status.answer.witness.has(i)) answer.append(1, ' ').append(std::to_string(i + 1));
    }
    // The built answer stands as the contestant's output, and the check must both accept it and
    // report the total that the witness was found for.
    MemorySources sources(input, reference, answer);
    const CheckOutcome outcome = check_half_selection(sources);
    EXPECT_EQ(outcome.verdict, Verdict::accepted) << answer;
    EXPECT_EQ(outcome.selected_sum, status.total) << answer;
  }
}

class ValidationTest : public testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTest, FindsWhatTheTestHolds) {
  const ValidationCase& c = GetParam();
  const TestValidation test = validate_memory(c.input, c.reference);
  // Stops the case before the field checks when either file has a read fault; faults have their
  // own table below.
  ASSERT_TRUE(test.readable());
  EXPECT_EQ(verdict_of(test), c.verdict);
  EXPECT_EQ(test.totals[0].answer.result, c.first);
  EXPECT_EQ(test.totals[1].answer.result, c.second);
  EXPECT_EQ(test.evenness, c.evenness);
  EXPECT_EQ(test.one_split, c.one_split);
  expect_check_accepts(c.input, c.reference, test);
}

// Worked numbers: in NegativeWeights, -5 3 -2 8 add up to 4, 1 is {3, -2} and 3 is {-5, 8}, a
// difference of 2 that no pair beats. In MoreEvenSplitExists, 5 and 105 differ by 100 while {1,
// 100} against {2, 3, 4} differ by 92. In NeitherReachable, every weight is even, so the odd
// totals 7 and 13 cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTest,
    testing::Values(
        ValidationCase{"WorkedExample", "4\n1 2 3 4\n", "5 5\n", TestVerdict::valid},
        ValidationCase{"SpacesAfterAreFine", "4\n1 2 3 4\n\n  \r\n", "5 5\r\n", TestVerdict::valid},
        ValidationCase{"OddCountBothSizes", "5\n3 1 4 1 5\n", "7 7\n", TestVerdict::valid},
        ValidationCase{"NegativeWeights", "4\n-5 3 -2 8\n", "1 3\n", TestVerdict::valid},
        ValidationCase{"MoreAfterTheWeights", "4 1 2 3 4 5", "5 5", TestVerdict::warnings},
        ValidationCase{"MoreAfterTheTotals", "4 1 2 3 4", "5 5 x", TestVerdict::warnings},
        ValidationCase{"NoItems", "0", "0 0", TestVerdict::warnings, kFound, kFound, Evenness::most_even},
        ValidationCase{"NegativeCount", "-3", "0 0", TestVerdict::warnings},
        ValidationCase{"NoItemsTotalsUnreachable", "0", "1 2", TestVerdict::invalid, kAbsent, kAbsent,
                       Evenness::not_asked, false},
        ValidationCase{"OneTotalUnreachable", "4 1 2 3 4", "5 100", TestVerdict::warnings, kFound,
                       kAbsent, Evenness::most_even, false},
        ValidationCase{"NotOneSplit", "4 1 2 3 4", "3 4", TestVerdict::invalid, kFound, kFound,
                       Evenness::more_even, false},
        // Totals of two different splits: the warning alone makes the
        // verdict, and the more even of the two is the reference's.
        ValidationCase{"TotalsOfTwoSplits", "4\n1 2 3 4\n", "5 6\n", TestVerdict::warnings, kFound,
                       kFound, Evenness::most_even, false},
        ValidationCase{"MoreEvenSplitExists", "5 1 2 3 4 100", "5 105", TestVerdict::invalid, kFound,
                       kFound, Evenness::more_even},
        ValidationCase{"NeitherReachable", "4 2 4 6 8", "7 13", TestVerdict::invalid, kAbsent, kAbsent,
                       Evenness::not_asked},
        // Sides beyond 64 bits: "even" has no exact meaning, and no warning.
        ValidationCase{"WrappingTotals", "2 9223372036854775807 9223372036854775807",
                       "9223372036854775807 9223372036854775807", TestVerdict::valid, kFound,
                       kFound, Evenness::wraps}));

// Of two reached totals the more even split is the reference's: 5 leaves
// sides 5 and 5, 6 leaves 6 and 4; nothing is more even than 0.
TEST(ValidationTest, ReferenceSplitIsTheMoreEvenOfTwo) {
  const TestValidation test = validate_memory("4\n1 2 3 4\n", "5 6\n");
  EXPECT_EQ(test.reference_difference, 0);
  EXPECT_EQ(test.evenness, Evenness::most_even);
  // The one warning: 5 + 6 is 11, not the items' total of 10, so the two totals cannot be the two
  // sides of one split.
  EXPECT_EQ(warning_count(test), 1);
  // The order of the totals changes neither the reference difference nor the evenness.
  const TestValidation reversed = validate_memory("4\n1 2 3 4\n", "6 5\n");
  EXPECT_EQ(reversed.reference_difference, 0);
  EXPECT_EQ(reversed.evenness, Evenness::most_even);
}

// A most even reference past what the bounds settle, of odd and even n,
// its totals in either order: the one search that proves it most even
// also gives both totals' witnesses, each the other's other side, which
// the check accepts.
TEST(ValidationTest, OneSearchProvesTheMostEvenReferenceAndReachesItsTotals) {
  // A fixed seed gives the same weights on every run.
  std::mt19937_64 random(36);
  for (const int n : {36, 37}) {
    std::vector<std::int64_t> w(static_cast<std::size_t>(n));
    std::string input = std::to_string(n);
    for (auto& x : w) {
      // Shifting right by 8 leaves weights below 2^56, so even 37 of them add up to less than 37 *
      // 2^56 < 2^62, which stays inside int64 and away from the wrapping case.
      x = static_cast<std::int64_t>(random() >> 8);
      input.append(1, ' ').append(std::to_string(x));
    }
    const Items items{w.data(), n};
    // The reference is built from the solver's own most even side, and reference_totals turns that
    // side into the two totals.
    const SolvedSplit solved = solve_most_even(items, SearchLimits{});
    ASSERT_EQ(solved.result, SolveResult::most_even);
    const ReferenceTotals totals = reference_totals(items, solved.side);
    // Each total is tried first in turn, since either order must validate the same way.
    for (const bool smaller_first : {true, false}) {
      const std::int64_t first = smaller_first ? totals.first : totals.second;
      const std::int64_t second = smaller_first ? totals.second : totals.first;
      const std::string reference = std::to_string(first) + " " + std::to_string(second);
      const TestValidation test = validate_memory(input, reference);
      SCOPED_TRACE(reference);
      EXPECT_EQ(verdict_of(test), TestVerdict::valid);
      EXPECT_EQ(test.evenness, Evenness::most_even);
      EXPECT_EQ(test.split.proofs, static_cast<unsigned>(kProofClosestSums));
      EXPECT_TRUE(test.reference_difference == solved.difference);
      ASSERT_EQ(test.totals[1].answer.result, kFound);
      // The second total's witness is the first one's complement rather than the result of a
      // search of its own.
      EXPECT_EQ(test.totals[1].via, TotalStatus::Via::other_side_of_first);
      expect_check_accepts(input, reference, test);
    }
  }
}

// One read fault: in_input picks which file's fault is checked, and position is the 1-based index
// of the token where reading stopped; for "3 1 2" a fourth token is needed, so it is 4, and an
// empty reference stops at token 1.
struct FaultCase {
  const char* name;
  std::string input, reference;
  bool in_input;
  Reason reason;
  std::uint64_t position;
};

class FaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, ReadsAsTheCheckReads) {
  const FaultCase& c = GetParam();
  const TestValidation test = validate_memory(c.input, c.reference);
  const ReadFault& fault = c.in_input ? test.input_fault : test.reference_fault;
  ASSERT_TRUE(fault.present);
  EXPECT_EQ(fault.reason, c.reason);
  EXPECT_EQ(fault.position, c.position);
  // A fault in either file makes the test invalid.
  EXPECT_EQ(verdict_of(test), TestVerdict::invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultTest,
    testing::Values(FaultCase{"WeightMissing", "3 1 2", "1 2", true, Reason::value_missing, 4},
                    FaultCase{"WeightNotANumber", "2 1 x", "1 2", true, Reason::not_a_number, 3},
                    FaultCase{"ByteOrderMark", "\xef\xbb\xbf" "1 1", "1 0", true, Reason::not_a_number, 1},
                    FaultCase{"WeightTooLarge", "1 99999999999999999999", "0 0", true,
                              Reason::out_of_range, 2},
                    FaultCase{"TooManyItems", "105 1", "0 0", true, Reason::too_many_items, 1},
                    FaultCase{"SecondTotalMissing", "2 1 2", "3", false, Reason::value_missing, 2},
                    FaultCase{"EmptyReference", "2 1 2", "", false, Reason::value_missing, 1}));

TEST(ValidationTest, BothFilesFaultsAreReported) {
  // A fault in the input does not stop the reference from being read, so each file reports its own
  // fault.
  const TestValidation test = validate_memory("2 1", "x");
  EXPECT_TRUE(test.input_fault.present);
  EXPECT_TRUE(test.reference_fault.present);
}

// Sixty full-width weights and a random total: nothing settles it at once.
TEST(ValidationTest, UndecidedWhenTimeRunsOut) {
  std::mt19937_64 random(51);
  std::string input = "60";
  for (int i = 0; i < 60; ++i) input.append(1, ' ').append(std::to_string(static_cast<std::int64_t>(random())));
  // The deadline has already passed when it is first asked, so any search that consults it stops
  // at once.
  ExpiredDeadline deadline;
  SearchLimits limits;
  limits.deadline = &deadline;
  const std::string total = std::to_string(static_cast<std::int64_t>(random()));
  // The same random total is given as both totals.
  std::string reference = total;
  reference.append(1, ' ').append(total);
  const TestValidation test = validate_memory(input, reference, limits);
  // A search cut short ends as unknown, and the verdict is undecided rather than invalid.
  EXPECT_EQ(test.totals[0].answer.result, SearchOutcome::unknown);
  EXPECT_EQ(verdict_of(test), TestVerdict::undecided);
}

// Many items: witnesses come from the searches that do not enumerate.
TEST(ValidationTest, ContestSizedTestWitnessesAreAccepted) {
  std::mt19937_64 random(52);
  std::vector<std::int64_t> w(104);
  std::string input = "104";
  for (auto& x : w) {
    // Weights lie in [-1e9, 1e9], so the 104 of them add up to at most 1.04e11 in magnitude.
    x = static_cast<std::int64_t>(random() % 2000000001) - 1000000000;
    input.append(1, ' ').append(std::to_string(x));
  }
  std::int64_t side = 0;
  std::int64_t total = 0;
  for (int i = 0; i < 104; ++i) {
    total += w[static_cast<std::size_t>(i)];
    // Summing the items at even indices, 52 of the 104, makes the totals the two sides of one real
    // split, so one_split must hold and the first total must be found.
    if (i % 2 == 0) side += w[static_cast<std::size_t>(i)];
  }
  std::string reference = std::to_string(side);
  reference.append(1, ' ').append(std::to_string(total - side));
  const TestValidation test = validate_memory(input, reference);
  ASSERT_EQ(test.totals[0].answer.result, kFound);
  EXPECT_TRUE(test.one_split);
  expect_check_accepts(input, reference, test);
}

}  // namespace
}  // namespace checker
