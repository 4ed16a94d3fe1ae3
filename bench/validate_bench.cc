// The --validate engine on generated test sets, against a plain baseline.
//
// usage: validate_bench ROW ENGINE [smoke]
//   ROW     contest | wide | unreachable | shapes | band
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

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/memory_sources.h"
#include "partition_problem.h"
#include "os_services.h"
#include "search_budget.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: validate_bench contest|wide|unreachable|shapes|band engine|baseline [smoke]\n", stderr);
    return 2;
  }
  const std::string row = argv[1];
  const bool baseline = std::strcmp(argv[2], "baseline") == 0;
  const bool smoke = argc > 3 && std::strcmp(argv[3], "smoke") == 0;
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
