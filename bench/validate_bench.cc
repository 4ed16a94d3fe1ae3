// The --validate engine on generated test sets, against a plain baseline.
//
// usage: validate_bench ROW ENGINE [smoke]
//   ROW     contest | wide | unreachable | shapes | band | solve
//   ENGINE  engine (the checker's validation, as --validate runs it on one
//           test) | baseline (plain Horowitz-Sahni meet-in-the-middle with
//           counts, and a plain count-sum bit-set dynamic programming, each
//           where it fits 256 MB)
//   smoke   a few small tests only, for CI
//
// Prints one line: row, engine, tests, decided, median and worst time per
// test in milliseconds, and, for the wide and band rows, each test's items
// and time (u: a random total, !: undecided; band: wall/processor ms).
// The test sets are generated with fixed seeds, so every run sees the same
// tests. Peak memory is measured from outside (bench/validate.sh).
//
// The solve row runs --solve's search on each test (ENGINE baseline: the
// balanced differencing method alone) and prints a table row per test
// before the summary: the shape, items, proved (P) or not (U), the sides'
// difference, BLDM's, how many times more even than BLDM's, the time, and
// whether --validate proves the solved reference most even again (its
// time), where --solve proved it. "decided" counts the proved tests.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "memory_sources.h"
#include "os_services.h"
#include "partition_differencing.h"
#include "partition_problem.h"
#include "search_budget.h"
#include "partition_solve.h"
#include "validation.h"
#include "validation_report.h"

namespace {

using checker::WideSum;
using Clock = std::chrono::steady_clock;

struct BenchTest {
  std::vector<std::int64_t> w;
  std::int64_t first = 0, second = 0;
  double limit_seconds = 10;
  bool expect_reachable = true;
  bool random_total = false;  // band row: a random total, almost surely out of reach
};

std::int64_t wide_random(std::mt19937_64& random, std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// A random half; its sum modulo 2^64.
std::int64_t half_sum(std::mt19937_64& random, const std::vector<std::int64_t>& w) {
  std::vector<std::size_t> order(w.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < w.size() / 2; ++i) sum += static_cast<std::uint64_t>(w[order[i]]);
  return static_cast<std::int64_t>(sum);
}

std::int64_t total_of(const std::vector<std::int64_t>& w) {
  std::uint64_t sum = 0;
  for (auto x : w) sum += static_cast<std::uint64_t>(x);
  return static_cast<std::int64_t>(sum);
}

// Contest weights (|w| <= 10^9): half the tests plant a perfect split
// (one weight set so that a random half weighs half the total), half take
// a random half's totals, so that a more even split is there to be found.
std::vector<BenchTest> contest_tests(bool smoke) {
  std::vector<BenchTest> tests;
  std::mt19937_64 random(2026);
  const std::vector<int> sizes = smoke ? std::vector<int>{10, 60}
                                       : std::vector<int>{2, 7, 10, 20, 30, 35, 40, 41, 45, 50, 60,
                                                          70, 80, 90, 100, 103, 104};
  for (int n : sizes) {
    for (int seed = 0; seed < (smoke ? 1 : 4); ++seed) {
      BenchTest test;
      test.w.resize(static_cast<std::size_t>(n));
      const bool positive = seed % 2 == 0;
      for (auto& x : test.w) x = wide_random(random, positive ? 1 : -1000000000, 1000000000);
      if (seed < 2 && n >= 2) {
        // Items 0 .. n/2 - 1 on one side; the last item evens the sides.
        std::int64_t side = 0, other = 0;
        for (int i = 0; i < n / 2; ++i) side += test.w[static_cast<std::size_t>(i)];
        for (int i = n / 2; i < n - 1; ++i) other += test.w[static_cast<std::size_t>(i)];
        const std::int64_t last = side - other;
        if (last >= -1000000000 && last <= 1000000000) test.w[static_cast<std::size_t>(n - 1)] = last;
        std::shuffle(test.w.begin(), test.w.end(), random);
      }
      test.first = half_sum(random, test.w);
      if (seed < 2) {
        // The most even split's totals where the plant held, else a random half's.
        std::int64_t total = total_of(test.w);
        test.first = total / 2;
        if (n == 2 || test.first * 2 != total) test.first = half_sum(random, test.w);
      }
      test.second = total_of(test.w) - test.first;
      tests.push_back(test);
    }
  }
  return tests;
}

// Full 64-bit weights, a random half's total: reachable by construction.
std::vector<BenchTest> wide_tests(bool smoke) {
  std::vector<BenchTest> tests;
  std::mt19937_64 random(2027);
  const std::vector<int> sizes = smoke ? std::vector<int>{20}
                                       : std::vector<int>{20, 30, 40, 50, 60, 70, 80, 90, 96, 104};
  for (int n : sizes) {
    // The randomised search's time varies from instance to instance: more
    // of them where a witness is promised within a second.
    for (int seed = 0; seed < (smoke ? 1 : n >= 90 ? 5 : 2); ++seed) {
      BenchTest test;
      for (int i = 0; i < n; ++i) test.w.push_back(static_cast<std::int64_t>(random()));
      test.first = half_sum(random, test.w);
      test.second = test.first;
      test.limit_seconds = 3;
      tests.push_back(test);
    }
  }
  return tests;
}

// Unreachable totals by construction: weights up to 10^7 with a gap above
// the lightest half, a shared residue, or beyond the heaviest half; and
// full 64-bit weights for n <= 40 with a random total.
std::vector<BenchTest> unreachable_tests(bool smoke) {
  std::vector<BenchTest> tests;
  std::mt19937_64 random(2028);
  const std::vector<int> sizes = smoke ? std::vector<int>{30} : std::vector<int>{20, 40, 60, 80, 100, 104};
  for (int n : sizes) {
    for (int kind = 0; kind < 4; ++kind) {
      BenchTest test;
      test.expect_reachable = false;
      const std::int64_t low = 1000000;
      for (int i = 0; i < n; ++i) test.w.push_back(wide_random(random, 1, 10000000));
      std::uint64_t total = 0;
      if (kind == 0) {
        // The lighter half all weigh `low`, the rest at least low + 1000:
        // totals just above the lightest half's sum are out of reach.
        for (int i = 0; i < n; ++i) {
          auto& x = test.w[static_cast<std::size_t>(i)];
          x = i < n - n / 2 ? low : std::max(x, low + 1000);
        }
        total = static_cast<std::uint64_t>(low) * static_cast<std::uint64_t>(n / 2) + 500;
      } else if (kind == 1) {
        for (auto& x : test.w) x = x / 3 * 3;
        total = static_cast<std::uint64_t>(half_sum(random, test.w)) + 1;
      } else if (kind == 2) {
        std::vector<std::int64_t> sorted = test.w;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n - n / 2; ++i) total += static_cast<std::uint64_t>(sorted[sorted.size() - 1 - static_cast<std::size_t>(i)]);
        total += 1;
      } else {
        if (n > 40) continue;
        for (auto& x : test.w) x = static_cast<std::int64_t>(random());
        total = random();
      }
      test.first = test.second = static_cast<std::int64_t>(total);
      tests.push_back(test);
    }
  }
  return tests;
}

// Shapes that once ran past the time limit or stayed undecided, with a
// one-second limit: weights sharing a residue modulo a large power of two
// (sums wrap), weights clustered around a large value (odd n too), and few
// distinct weights. References are the two sides of a split.
std::vector<BenchTest> shape_tests(bool smoke) {
  std::vector<BenchTest> tests;
  std::mt19937_64 random(2029);
  const auto add = [&](std::vector<std::int64_t> w, int first_side) {
    BenchTest test;
    test.w = std::move(w);
    test.limit_seconds = 1;
    std::uint64_t side = 0;
    std::uint64_t total = 0;
    for (int i = 0; i < static_cast<int>(test.w.size()); ++i) {
      total += static_cast<std::uint64_t>(test.w[static_cast<std::size_t>(i)]);
      if (i < first_side) side += static_cast<std::uint64_t>(test.w[static_cast<std::size_t>(i)]);
    }
    test.first = static_cast<std::int64_t>(side);
    test.second = static_cast<std::int64_t>(total - side);
    tests.push_back(test);
  };
  const std::vector<int> sizes = smoke ? std::vector<int>{43} : std::vector<int>{43, 62, 80, 95, 100, 103};
  for (int n : sizes) {
    for (int z : {55, 58}) {  // a shared residue modulo 2^z
      const std::uint64_t residue = random() >> (64 - z);
      std::vector<std::int64_t> w;
      for (int i = 0; i < n; ++i) {
        const std::uint64_t high = random() >> z;
        w.push_back(static_cast<std::int64_t>(residue + (high << z)));
      }
      add(w, n / 2);
    }
    std::vector<std::int64_t> clustered;
    for (int i = 1; i <= n; ++i) clustered.push_back(1000000000 + (37 * i % 195));
    add(clustered, n / 2);
    std::vector<std::int64_t> around;
    for (int i = 0; i < n; ++i) around.push_back(wide_random(random, 999999999999000LL, 1000000000001000LL));
    add(around, n / 2);
    const std::int64_t values[9] = {1000003, 7777777, 123456789, 987654321, 55555, 31337, 4242424242LL,
                                    99, 600000001};
    for (int distinct : {2, 9}) {
      std::vector<std::int64_t> few;
      for (int i = 0; i < n; ++i) few.push_back(values[random() % static_cast<std::uint64_t>(distinct)]);
      add(few, n / 2);
    }
  }
  return tests;
}

// Density about one: any 64-bit weights, 44 to 88 items (every fourth
// size, and odd ones between), five planted halves and two random totals
// a size (proved unreachable where the exhaustive search ends in time),
// with the default 10 s limit.
std::vector<BenchTest> band_tests(bool smoke) {
  std::vector<BenchTest> tests;
  std::mt19937_64 random(2029);
  const std::vector<int> sizes = smoke ? std::vector<int>{44}
                                       : std::vector<int>{44, 45, 48, 52, 53, 56, 57, 60, 64, 65, 68,
                                                          72, 75, 76, 80, 84, 87, 88};
  for (int n : sizes) {
    for (int seed = 0; seed < (smoke ? 2 : 7); ++seed) {
      BenchTest test;
      for (int i = 0; i < n; ++i) test.w.push_back(static_cast<std::int64_t>(random()));
      test.random_total = seed >= (smoke ? 1 : 5);
      test.first = test.random_total ? static_cast<std::int64_t>(random()) : half_sum(random, test.w);
      test.second = test.first;
      test.expect_reachable = !test.random_total;
      tests.push_back(test);
    }
  }
  return tests;
}

// --solve's shapes: random 56-bit weights from 42 to 64 items, planted
// perfect splits, one heavy item (half the others' sum) among contest
// weights at 51 and 104 items, one at the edge of what the others can
// balance at 104, contest weights; then one heavy item (a third of the
// others) among 56-bit weights, and weights up to INT64_MAX / n of one
// sign and of both.
struct SolveTest {
  const char* shape;
  std::vector<std::int64_t> w;
};

std::vector<SolveTest> solve_tests(bool smoke) {
  std::vector<SolveTest> tests;
  std::mt19937_64 random(2030);
  const std::int64_t bits56 = (std::int64_t{1} << 56) - 1;
  const auto random_weights = [&](int n, std::int64_t high) {
    std::vector<std::int64_t> w;
    for (int i = 0; i < n; ++i) w.push_back(wide_random(random, 1, high));
    return w;
  };
  // n - 1 random weights up to `high` and one item of their sum / `share`.
  const auto with_heavy_item = [&](int n, std::int64_t high, std::int64_t share) {
    std::vector<std::int64_t> w = random_weights(n - 1, high);
    std::int64_t rest = 0;
    for (auto x : w) rest += x;
    w.push_back(rest / share);
    return w;
  };
  const std::vector<int> wide = smoke ? std::vector<int>{30}
                                      : std::vector<int>{42, 43, 44, 44, 46, 46, 48, 48, 50, 52,
                                                         54, 56, 57, 58, 60, 62, 63, 64, 64};
  for (int n : wide) tests.push_back(SolveTest{"56-bit", random_weights(n, bits56)});
  for (int n : smoke ? std::vector<int>{} : std::vector<int>{56, 60, 64}) {
    // Items 0 .. n/2 - 1 on one side, the last item evening the sides;
    // drawn again until it can.
    std::vector<std::int64_t> w;
    for (;;) {
      w = random_weights(n, bits56);
      std::int64_t side = 0, other = 0;
      for (int i = 0; i < n / 2; ++i) side += w[static_cast<std::size_t>(i)];
      for (int i = n / 2; i < n - 1; ++i) other += w[static_cast<std::size_t>(i)];
      if (side <= other || side - other > bits56) continue;
      w[static_cast<std::size_t>(n - 1)] = side - other;
      break;
    }
    std::shuffle(w.begin(), w.end(), random);
    tests.push_back(SolveTest{"planted", w});
  }
  for (int n : smoke ? std::vector<int>{21} : std::vector<int>{51, 51, 104, 104}) {
    tests.push_back(SolveTest{"heavy", with_heavy_item(n, 1000000000, 2)});
  }
  // At the edge of what the light items can balance: the heavy item's
  // side needs the lightest 51 of them and 10^9 more.
  for (int n : smoke ? std::vector<int>{} : std::vector<int>{104, 104}) {
    std::vector<std::int64_t> w = random_weights(n - 1, 1000000000);
    std::vector<std::int64_t> sorted = w;
    std::sort(sorted.begin(), sorted.end());
    std::int64_t rest = 0, lightest = 0;
    for (auto x : w) rest += x;
    for (int i = 0; i < n / 2 - 1; ++i) lightest += sorted[static_cast<std::size_t>(i)];
    w.push_back(rest - 2 * lightest - 2000000000);
    tests.push_back(SolveTest{"edge", w});
  }
  for (int n : smoke ? std::vector<int>{40} : std::vector<int>{20, 40, 41, 60, 104}) {
    tests.push_back(SolveTest{"contest", random_weights(n, 1000000000)});
  }
  // The frontier at other widths: one heavy item, a third of the others'
  // sum, among 56-bit weights; weights of one sign, and of both, up to
  // INT64_MAX / n in magnitude. Drawn last, so the tests above stay as
  // they were.
  for (int n : smoke ? std::vector<int>{} : std::vector<int>{51, 61}) {
    tests.push_back(SolveTest{"third", with_heavy_item(n, bits56, 3)});
  }
  for (int n : smoke ? std::vector<int>{} : std::vector<int>{52, 58}) {
    tests.push_back(SolveTest{"one sign", random_weights(n, INT64_MAX / n)});
  }
  for (int n : smoke ? std::vector<int>{} : std::vector<int>{52, 58}) {
    std::vector<std::int64_t> w;
    for (int i = 0; i < n; ++i) w.push_back(wide_random(random, -(INT64_MAX / n), INT64_MAX / n));
    tests.push_back(SolveTest{"both signs", w});
  }
  return tests;
}

class BenchDeadline : public checker::Deadline {
 public:
  explicit BenchDeadline(double seconds)
      : end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
  bool passed() override { return Clock::now() >= end_; }

 private:
  Clock::time_point end_;
};

// The engine: the whole validation of one test, read from text.
bool engine_decides(const BenchTest& test) {
  std::string input = std::to_string(test.w.size());
  for (auto x : test.w) input.append(1, ' ').append(std::to_string(x));
  std::string reference = std::to_string(test.first);
  reference.append(1, ' ').append(std::to_string(test.second));
  checker::MemoryByteSource input_source(input);
  checker::MemoryByteSource reference_source(reference);
  BenchDeadline deadline(test.limit_seconds);
  checker::SearchLimits limits;
  limits.deadline = &deadline;
  checker::PlatformWorkers workers;
  limits.threads = checker::processor_count();  // as --validate runs one test
  limits.workers = &workers;
  checker::TestValidation result;
  checker::validate_test(input_source, reference_source, limits, result);
  const checker::TestVerdict verdict = checker::verdict_of(result);
  return verdict != checker::TestVerdict::undecided;
}

// The baseline, part one: every subset of each half, with its count, and a
// sorted lookup. Exhaustive, so it decides whatever it can hold.
struct HalfSubset {
  std::uint64_t sum;
  int count;
};

bool baseline_mitm(const BenchTest& test, bool& reachable) {
  const int n = static_cast<int>(test.w.size());
  const int left = n / 2, right = n - left;
  if (right > 22) return false;  // 2^23 * 2 tables of 16 bytes: past 256 MB
  std::vector<HalfSubset> table(std::size_t{1} << right);
  for (std::size_t mask = 0; mask < table.size(); ++mask) {
    std::uint64_t sum = 0;
    for (int i = 0; i < right; ++i) {
      if (mask >> i & 1U) sum += static_cast<std::uint64_t>(test.w[static_cast<std::size_t>(left + i)]);
    }
    table[mask] = HalfSubset{sum, __builtin_popcountll(mask)};
  }
  std::sort(table.begin(), table.end(), [](const HalfSubset& a, const HalfSubset& b) {
    return a.count != b.count ? a.count < b.count : a.sum < b.sum;
  });
  reachable = false;
  for (std::size_t mask = 0; mask < (std::size_t{1} << left) && !reachable; ++mask) {
    std::uint64_t sum = 0;
    for (int i = 0; i < left; ++i) {
      if (mask >> i & 1U) sum += static_cast<std::uint64_t>(test.w[static_cast<std::size_t>(i)]);
    }
    const int count = __builtin_popcountll(mask);
    for (int size : {n / 2, n - n / 2}) {
      for (std::uint64_t target : {static_cast<std::uint64_t>(test.first), static_cast<std::uint64_t>(test.second)}) {
        const HalfSubset want{target - sum, size - count};
        if (want.count < 0) continue;
        reachable = reachable || std::binary_search(table.begin(), table.end(), want,
                                                    [](const HalfSubset& a, const HalfSubset& b) {
                                                      return a.count != b.count ? a.count < b.count : a.sum < b.sum;
                                                    });
      }
    }
  }
  return true;
}

// The baseline, part two: reachable (count, sum) over the whole range of
// sums, one bit set per count, when the weights are non-negative and the
// sets fit 256 MB. Decides reachability only.
bool baseline_dp(const BenchTest& test, bool& reachable) {
  const int n = static_cast<int>(test.w.size());
  const int k = n - n / 2;
  std::int64_t heaviest = 0;
  for (auto x : test.w) {
    if (x < 0) return false;
    heaviest = std::max(heaviest, x);
  }
  const WideSum bits = static_cast<WideSum>(heaviest) * k + 1;
  if (bits * (k + 1) > WideSum{256} * 8 * 1024 * 1024) return false;
  const auto width = static_cast<std::size_t>(bits);
  std::vector<std::vector<std::uint64_t>> sets(static_cast<std::size_t>(k + 1),
                                               std::vector<std::uint64_t>((width + 63) / 64));
  sets[0][0] = 1;
  for (int i = 0; i < n; ++i) {
    const auto shift = static_cast<std::size_t>(test.w[static_cast<std::size_t>(i)]);
    for (int c = std::min(i + 1, k); c >= 1; --c) {
      auto& to = sets[static_cast<std::size_t>(c)];
      const auto& from = sets[static_cast<std::size_t>(c - 1)];
      const std::size_t words = shift / 64, rest = shift % 64;
      for (std::size_t j = to.size(); j-- > words;) {
        std::uint64_t v = from[j - words] << rest;
        if (rest != 0 && j > words) v |= from[j - words - 1] >> (64 - rest);
        to[j] |= v;
      }
    }
  }
  reachable = false;
  for (int size : {n / 2, n - n / 2}) {
    for (std::int64_t target : {test.first, test.second}) {
      if (target >= 0 && static_cast<std::size_t>(target) < width &&
          (sets[static_cast<std::size_t>(size)][static_cast<std::size_t>(target) / 64] >> (target % 64) & 1U)) {
        reachable = true;
      }
    }
  }
  return true;
}

// The baseline decides when either part runs; it has no bounds, no
// randomised search and no time limit.
bool baseline_decides(const BenchTest& test) {
  bool reachable = false;
  return baseline_mitm(test, reachable) || baseline_dp(test, reachable);
}

// The differencing method's difference, or --solve's (with whether it is
// proved, and the side); prints the test's table row.
std::string wide_text(WideSum value) {
  if (value >= INT64_MIN && value <= INT64_MAX) return std::to_string(static_cast<std::int64_t>(value));
  return std::to_string(static_cast<double>(value));
}

bool solve_decides(const SolveTest& test, double limit_seconds, double& ms) {
  checker::Items items;
  items.w = test.w.data();
  items.n = static_cast<int>(test.w.size());
  WideSum bldm = 0;
  checker::differencing_split(items, bldm);
  const auto start = Clock::now();
  BenchDeadline deadline(limit_seconds);
  checker::PlatformWorkers workers;
  checker::SearchLimits limits;
  limits.deadline = &deadline;
  limits.threads = checker::processor_count();
  limits.workers = &workers;
  const checker::SolvedSplit split = checker::solve_most_even(items, limits);
  ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const bool proved = split.result == checker::SolveResult::most_even;
  // --validate on the solved reference, as the answer validator asks it.
  std::string validated = "-";
  if (proved) {
    BenchTest again;
    again.w = test.w;
    const WideSum side = checker::exact_sum(items, split.side);
    again.first = static_cast<std::int64_t>(side);
    again.second = static_cast<std::int64_t>(checker::exact_total(items) - side);
    again.limit_seconds = limit_seconds;
    const auto validate_start = Clock::now();
    std::string input = std::to_string(again.w.size());
    for (auto x : again.w) input.append(1, ' ').append(std::to_string(x));
    const std::string reference = std::to_string(again.first) + " " + std::to_string(again.second);
    checker::MemoryByteSource input_source(input);
    checker::MemoryByteSource reference_source(reference);
    BenchDeadline validate_deadline(limit_seconds);
    limits.deadline = &validate_deadline;
    checker::TestValidation result;
    checker::validate_test(input_source, reference_source, limits, result);
    const double validate_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - validate_start).count();
    char text[48];
    std::snprintf(text, sizeof text, "%s %.0f ms",
                  result.evenness == checker::Evenness::most_even ? "proved" : "NOT proved", validate_ms);
    validated = text;
  }
  const double ratio = split.difference == 0 ? static_cast<double>(bldm)
                                             : static_cast<double>(bldm) / static_cast<double>(split.difference);
  std::printf("| %s | %zu | %s | %s | %s | %.3g%s | %.0f ms | %s |\n", test.shape, test.w.size(),
              proved ? "P" : "U", wide_text(split.difference).c_str(), wide_text(bldm).c_str(), ratio,
              split.difference == 0 ? " (BLDM/1)" : "", ms, validated.c_str());
  return proved;
}

int solve_row(bool baseline, bool smoke) {
  const std::vector<SolveTest> tests = solve_tests(smoke);
  const double limit = smoke ? 2 : 10;
  std::vector<double> times;
  int decided = 0;
  std::size_t worst_items = 0;
  std::printf("| shape | items | proved | difference | BLDM | BLDM / difference | time | --validate |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const SolveTest& test : tests) {
    double ms = 0;
    if (baseline) {
      checker::Items items;
      items.w = test.w.data();
      items.n = static_cast<int>(test.w.size());
      WideSum bldm = 0;
      const auto start = Clock::now();
      checker::differencing_split(items, bldm);
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    } else {
      decided += solve_decides(test, limit, ms) ? 1 : 0;
    }
    if (times.empty() || ms > *std::max_element(times.begin(), times.end())) worst_items = test.w.size();
    times.push_back(ms);
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("solve %s tests=%zu decided=%d median_ms=%.1f worst_ms=%.1f worst_n=%zu\n",
              baseline ? "baseline" : "engine", tests.size(), decided, sorted[sorted.size() / 2],
              sorted.back(), worst_items);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: validate_bench contest|wide|unreachable|shapes|band|solve engine|baseline [smoke]\n", stderr);
    return 2;
  }
  const std::string row = argv[1];
  const bool baseline = std::strcmp(argv[2], "baseline") == 0;
  const bool smoke = argc > 3 && std::strcmp(argv[3], "smoke") == 0;
  if (row == "solve") return solve_row(baseline, smoke);
  const std::vector<BenchTest> tests = row == "contest"       ? contest_tests(smoke)
                                       : row == "wide"        ? wide_tests(smoke)
                                       : row == "unreachable" ? unreachable_tests(smoke)
                                       : row == "shapes"      ? shape_tests(smoke)
                                       : row == "band"        ? band_tests(smoke)
                                                              : std::vector<BenchTest>{};
  if (tests.empty()) {
    std::fputs("validate_bench: unknown row\n", stderr);
    return 2;
  }
  std::vector<double> times;
  int decided = 0;
  std::size_t worst_items = 0;
  double worst = -1;
  std::string decided_sizes;
  for (const BenchTest& test : tests) {
    const auto start = Clock::now();
    const std::clock_t cpu_start = std::clock();  // all of the process's threads
    const bool ok = baseline ? baseline_decides(test) : engine_decides(test);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    if (times.back() > worst) {
      worst = times.back();
      worst_items = test.w.size();
    }
    decided += ok ? 1 : 0;
    if (row == "wide" || row == "shapes" || row == "band") {
      // The band row adds the processor time, which a shared machine
      // inflates less than the wall time.
      char entry[64];
      char cpu[24] = "";
      if (row == "band") std::snprintf(cpu, sizeof cpu, "/%.0f", cpu_ms);
      std::snprintf(entry, sizeof entry, " %s%s%zu:%.0f%s", ok ? "" : "!", test.random_total ? "u" : "",
                    test.w.size(), times.back(), cpu);
      decided_sizes += entry;
    }
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::printf("%s %s tests=%zu decided=%d median_ms=%.1f worst_ms=%.1f worst_n=%zu%s%s\n", row.c_str(),
              baseline ? "baseline" : "engine", tests.size(), decided, median, sorted.back(), worst_items,
              decided_sizes.empty() ? "" : " n:", decided_sizes.c_str());
  return 0;
}
