#include "half_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "memory_sources.h"

namespace checker {
namespace {

struct RuleCase {
  const char* name;
  std::optional<std::string> input, reference, output;
  Verdict verdict;
  Reason reason = Reason::none;
  DataFile file = DataFile::input;
  std::uint64_t position = 0;
  std::int64_t value = 0;
};

constexpr auto kInput = DataFile::input;
constexpr auto kReference = DataFile::reference;
constexpr auto kOutput = DataFile::output;
constexpr auto kAccepted = Verdict::accepted;
constexpr auto kMismatch = Verdict::total_mismatch;
constexpr auto kRejected = Verdict::rejected;

std::string items_1_to_104() {
  std::string text = "104\n";
  for (int i = 1; i <= 104; ++i) text += std::to_string(i) + " ";
  return text;
}

std::string every_item(int first, int last) {
  std::string text = std::to_string(last - first + 1) + "\n";
  for (int i = first; i <= last; ++i) text += std::to_string(i) + " ";
  return text;
}

class RulesTest : public testing::TestWithParam<RuleCase> {};

// Each case runs with whole-file windows and with one byte per window.
TEST_P(RulesTest, DecidesTheOutcome) {
  const RuleCase& c = GetParam();
  for (std::size_t chunk : {static_cast<std::size_t>(-1), std::size_t{1}}) {
    MemorySources sources(c.input, c.reference, c.output, chunk);
    const CheckOutcome outcome = check_half_selection(sources);
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.reason, c.reason);
    if (c.verdict == kRejected) {
      EXPECT_EQ(outcome.file, c.file);
      EXPECT_EQ(outcome.position, c.position);
      EXPECT_EQ(outcome.value, c.value);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulesTest,
    testing::Values(
        RuleCase{"WorkedExample", "4\n1 2 3 4\n", "5 5", "2\n1 4\n", kAccepted},
        RuleCase{"OrderDoesNotMatter", "4\n1 2 3 4\n", "5 5", "2\n4 1\n", kAccepted},
        RuleCase{"SecondTotalMatches", "4\n1 2 3 4\n", "9 3", "2 1 2", kAccepted},
        RuleCase{"NeitherTotal", "4\n1 2 3 4\n", "5 5", "2 1 2", kMismatch},
        RuleCase{"NegativeWeights", "2\n-7 3", "-7 0", "1 1", kAccepted},
        // Sizes: n/2 or n - n/2, truncated toward zero.
        RuleCase{"NoItemsEmptySelection", "0", "3 0", "0", kAccepted},
        RuleCase{"NoItemsTotalZeroMismatch", "0", "1 2", "0", kMismatch},
        RuleCase{"NoItemsSizeOne", "0", "0 0", "1 1", kRejected, Reason::size_rule, kOutput, 1, 1},
        RuleCase{"OneItemSizeZero", "1 5", "0 5", "0", kAccepted},
        RuleCase{"OneItemSizeOne", "1 5", "0 5", "1 1", kAccepted},
        RuleCase{"OddCountFloor", "5 1 2 3 4 5", "3 0", "2 1 2", kAccepted},
        RuleCase{"OddCountCeiling", "5 1 2 3 4 5", "6 0", "3 1 2 3", kAccepted},
        RuleCase{"OddCountTooFew", "5 1 2 3 4 5", "1 0", "1 1", kRejected, Reason::size_rule, kOutput, 1, 1},
        RuleCase{"OddCountTooMany", "5 1 2 3 4 5", "10 0", "4 1 2 3 4", kRejected, Reason::size_rule, kOutput, 1, 4},
        RuleCase{"EvenCountOnlyHalf", "6 1 1 1 1 1 1", "4 0", "4 1 2 3 4", kRejected, Reason::size_rule, kOutput, 1, 4},
        RuleCase{"NegativeCountReadsNoWeights", "-3 junk", "0 9", "-2 junk", kAccepted},
        RuleCase{"NegativeCountHalf", "-3", "0 9", "-1", kAccepted},
        RuleCase{"NegativeCountWrongSize", "-3", "0 9", "0", kRejected, Reason::size_rule, kOutput, 1, 0},
        // Item numbers: range before repeats.
        RuleCase{"ItemZero", "2 1 2", "1 2", "1 0", kRejected, Reason::item_out_of_range, kOutput, 2, 0},
        RuleCase{"ItemNegative", "2 1 2", "1 2", "1 -1", kRejected, Reason::item_out_of_range, kOutput, 2, -1},
        RuleCase{"ItemPastEnd", "2 1 2", "1 2", "1 3", kRejected, Reason::item_out_of_range, kOutput, 2, 3},
        RuleCase{"ItemTwice", "4 1 2 3 4", "2 2", "2 1 1", kRejected, Reason::item_repeated, kOutput, 3, 1},
        RuleCase{"ItemTwiceEvenIfTotalMatches", "4 5 0 3 4", "10 10", "2 1 1", kRejected, Reason::item_repeated, kOutput, 3, 1},
        RuleCase{"HugeItemNumber", "2 1 2", "1 2", "1 9223372036854775807", kRejected, Reason::item_out_of_range, kOutput, 2, 9223372036854775807},
        // Capacity: 104 items fit, 105 are refused before any weight.
        RuleCase{"FullCapacity", items_1_to_104(), "0 4082", every_item(53, 104), kAccepted},
        RuleCase{"FirstHalf", items_1_to_104(), "1378 0", every_item(1, 52), kAccepted},
        RuleCase{"OverCapacity", "105", "0 0", "0", kRejected, Reason::too_many_items, kInput, 1, 105},
        RuleCase{"HugeCount", "9223372036854775807", "0 0", "0", kRejected, Reason::too_many_items, kInput, 1, 9223372036854775807},
        // The total wraps modulo 2^64.
        RuleCase{"TotalWrapsToLowest", "2 9223372036854775807 1", "-9223372036854775808 0", "1 1", kMismatch},
        RuleCase{"TotalWraps", "3 9223372036854775807 1 0", "-9223372036854775808 0", "2 1 2", kAccepted},
        RuleCase{"TotalWrapsBelow", "3 -9223372036854775808 -1 0", "9223372036854775807 0", "2 2 1", kAccepted},
        // What follows the needed values is never read.
        RuleCase{"GarbageAfterEverything", "2 1 2 \x01junk", "2 2 junk", std::string("1 2 \0\0 junk", 11), kAccepted},
        RuleCase{"OutputStopsAtFirstRejection", "2 1 2", "3 3", "1 5 junk", kRejected, Reason::item_out_of_range, kOutput, 2, 5},
        // Missing and malformed values, and which file they are in.
        RuleCase{"InputMissing", std::nullopt, "0 0", "0", kRejected, Reason::file_unopenable, kInput, 0},
        RuleCase{"ReferenceMissing", "0", std::nullopt, "0", kRejected, Reason::file_unopenable, kReference, 0},
        RuleCase{"OutputMissing", "0", "0 0", std::nullopt, kRejected, Reason::file_unopenable, kOutput, 0},
        RuleCase{"EmptyInput", "", "0 0", "0", kRejected, Reason::value_missing, kInput, 1},
        RuleCase{"WeightMissing", "3 1 2", "0 0", "0", kRejected, Reason::value_missing, kInput, 4},
        RuleCase{"SecondTotalMissing", "0", "5", "0", kRejected, Reason::value_missing, kReference, 2},
        RuleCase{"EmptyOutput", "0", "0 0", "", kRejected, Reason::value_missing, kOutput, 1},
        RuleCase{"ItemNumberMissing", "4 1 2 3 4", "3 3", "2 1", kRejected, Reason::value_missing, kOutput, 3},
        RuleCase{"BadWeight", "2 1 x", "0 0", "1 1", kRejected, Reason::not_a_number, kInput, 3},
        RuleCase{"BadTotal", "0", "0 4abc", "0", kRejected, Reason::not_a_number, kReference, 2},
        RuleCase{"BadSize", "2 1 2", "1 1", "1.0 1", kRejected, Reason::not_a_number, kOutput, 1},
        RuleCase{"BadItemNumber", "2 1 2", "1 1", "1 +", kRejected, Reason::not_a_number, kOutput, 2},
        RuleCase{"OutOfRangeTotal", "0", "9223372036854775808 0", "0", kRejected, Reason::out_of_range, kReference, 1},
        RuleCase{"ByteOrderMark", "0", "0 0", "\xEF\xBB\xBF" "0", kRejected, Reason::not_a_number, kOutput, 1}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(HalfSelectionTest, ReadsTheFilesInOrderAndStopsEarly) {
  MemorySources accepted("4 1 2 3 4", "5 5", "2 1 4");
  check_half_selection(accepted);
  EXPECT_EQ(accepted.opened, (std::vector<DataFile>{kInput, kReference, kOutput}));

  MemorySources over_capacity("105 1 2", "0 0", "0");
  check_half_selection(over_capacity);
  EXPECT_EQ(over_capacity.opened, std::vector<DataFile>{kInput});
}

// Only the needed values and one byte after each are taken from each file.
TEST(HalfSelectionTest, TakesOnlyWhatItNeeds) {
  MemorySources sources("4 1 2 3 4 999", "5 5 999", "2 1 4 999", 1);
  EXPECT_EQ(check_half_selection(sources).verdict, kAccepted);
  EXPECT_EQ(sources.bytes_taken(kInput), 10u);
  EXPECT_EQ(sources.bytes_taken(kReference), 4u);
  EXPECT_EQ(sources.bytes_taken(kOutput), 6u);
}

TEST(HalfSelectionTest, RecordsWhatWasReadForExplanations) {
  MemorySources sources("4 1 2 3 4", "5 7", "2 1 2");
  const CheckOutcome outcome = check_half_selection(sources);
  EXPECT_EQ(outcome.verdict, kMismatch);
  EXPECT_EQ(outcome.item_count, 4);
  EXPECT_EQ(outcome.selection_size, 2);
  EXPECT_EQ(outcome.selected_sum, 3);
  EXPECT_EQ(outcome.first_total, 5);
  EXPECT_EQ(outcome.second_total, 7);
  EXPECT_FALSE(outcome.test_data_at_fault());
}

}  // namespace
}  // namespace checker
