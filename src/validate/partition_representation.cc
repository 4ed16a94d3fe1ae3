#include "partition_representation.h"

#include <algorithm>
#include <cmath>

#include "heap_array.h"
#include "partition_ktree.h"
#include "radix_sort.h"
#include "search_random.h"
#include "validate_platform.h"

namespace checker {
namespace {

// Tunables of this search, in one place.
// Selections, of which about this many bits' worth are kept after forcing
// items in or out: about one solution among them for 64-bit sums.
constexpr double kForceSlackBits = 0.0;
// From this count on, a count taken that is a multiple of eight is tried
// (see make_plan), unless it keeps fewer selections by more than this
// many bits.
constexpr int kLeastEvenCount = 32;
constexpr double kEvenCountWorth = 2.0;
// Trials when there is no deadline, so that a search always ends.
constexpr std::uint64_t kTrialsWithoutDeadline = 256;
constexpr unsigned kMostTrialThreads = 16;
// The deadline is asked once every this many entries of a join.
constexpr std::size_t kEntriesPerClockCheck = std::size_t{1} << 14;
// A list may hold this many times the entries expected (sums are not
// spread perfectly evenly); more are dropped.
constexpr double kListRoom = 1.1;
constexpr std::size_t kLeastListRoom = 4096;
// Fewer items are left to the exhaustive methods.
constexpr int kLeastItems = 8;

// A subset and its sum (or minus its sum, for the left list of a join).
struct Entry {
  std::uint64_t key;
  ItemSet set;
};

// A sum of logarithms, not lgamma, which sets a global (signgam) and so
// is not safe where tests are validated on several threads at once.
double log2_choose(int m, int c) {
  if (c < 0 || c > m) return -1e9;
  double bits = 0;
  for (int i = 1; i <= c; ++i) bits += std::log2(static_cast<double>(m - c + i) / i);
  return bits;
}

// What a trial looks for: `size` items adding up to `target`; a witness
// of the goal itself, or its other side (`complement`).
struct Aim {
  int size;
  std::uint64_t target;
  int goal;
  bool complement;
};

// The shape of the trials for one aim: m free items of which k are
// taken; four quarter lists (j = 0, 1 make up S1, 2, 3 make up S2) of
// `quarter[j]` items, `left[j]` of them from the left half of their split;
// targets modulo 2^r2 for the quarters, 2^r1 for the halves.
struct Plan {
  int m = 0;
  int k = 0;
  int quarter[4] = {};
  int left[4] = {};
  int half_items[2] = {};  // items in the left and the right half of a split
  int r1 = 0;
  int r2 = 0;
  std::size_t base_length[4][2] = {};
  std::size_t quarter_cap = 0;
  std::size_t half_cap = 0;
  std::size_t base_entries = 0;

  std::size_t entries_per_thread() const {
    // Base lists, two quarter lists, two half lists, and sorting space.
    return base_entries + 2 * quarter_cap + 2 * half_cap + std::max(quarter_cap, half_cap);
  }
};

// Bits of the spread of sums of `size` items, at most 64: how many values
// their sums can take.
int sum_bits(const Items& items, int size) {
  std::int64_t lightest = items.w[0];
  std::int64_t heaviest = items.w[0];
  for (int i = 1; i < items.n; ++i) {
    lightest = std::min(lightest, items.w[i]);
    heaviest = std::max(heaviest, items.w[i]);
  }
  const WideSum spread = (static_cast<WideSum>(heaviest) - lightest) * (size + 1);
  int bits = 0;
  while (bits < 64 && (spread >> bits) != 0) ++bits;
  return std::max(bits, 1);
}

// Sizes the lists for an aim; the caps hold what `threads` threads can
// each keep within `memory`, raising r2 (shorter lists, fewer ways kept)
// until they do. False when even that does not fit.
bool make_plan(const Items& items, const Aim& aim, std::size_t memory, unsigned threads, Plan& plan) {
  const int n = items.n;
  const int s = aim.size;
  // Free items and how many of them a selection takes.
  const double wanted = sum_bits(items, s) + kForceSlackBits;
  plan.m = n;
  plan.k = s;
  // Counts taken that are multiples of eight make four quarters of one
  // even size, whose lists are the shortest for their count; from 32 items
  // taken on, forcing the rest costs less than uneven quarters. Then the
  // fewest free items that keep enough selections, at most about one
  // solution expected among them.
  if (s >= kLeastEvenCount || log2_choose(n, s) > wanted) {
    double best = -1;
    // The smallest such count that keeps enough selections: its quarters'
    // lists are the shortest.
    for (int k = 8; k <= s; k += 8) {
      int m = std::min(n, k + (n - s));
      while (m > k && log2_choose(m - 1, k) >= wanted) --m;
      const double kept = std::min(wanted, log2_choose(m, k));
      if (kept > best + 0.5) {
        best = kept;
        plan.m = m;
        plan.k = k;
      }
    }
    if (log2_choose(n, s) <= wanted && log2_choose(n, s) > best + kEvenCountWorth) {
      plan.m = n;
      plan.k = s;
    }
  }
  const int m = plan.m;
  const int k = plan.k;
  const int halves[2] = {k / 2, k - k / 2};
  for (int h = 0; h < 2; ++h) {
    plan.quarter[2 * h] = halves[h] / 2;
    plan.quarter[2 * h + 1] = halves[h] - halves[h] / 2;
  }
  plan.half_items[0] = m / 2;
  plan.half_items[1] = m - m / 2;
  double quarter_bits[4];
  for (int j = 0; j < 4; ++j) {
    plan.left[j] = plan.quarter[j] / 2;
    const int right = plan.quarter[j] - plan.left[j];
    plan.base_length[j][0] = choose(plan.half_items[0], plan.left[j]);
    plan.base_length[j][1] = choose(plan.half_items[1], right);
    quarter_bits[j] = std::log2(static_cast<double>(plan.base_length[j][0])) +
                      std::log2(static_cast<double>(plan.base_length[j][1]));
  }
  // Ways to write a half as two quarters, each split as its lists ask.
  const auto split_odds = [&](int j) {
    return quarter_bits[j] - log2_choose(m, plan.quarter[j]);
  };
  double ways2 = 1e9;
  for (int h = 0; h < 2; ++h) {
    ways2 = std::min(ways2, log2_choose(halves[h], plan.quarter[2 * h]) + split_odds(2 * h) +
                                split_odds(2 * h + 1));
  }
  const double ways1 = log2_choose(k, halves[0]);
  plan.r2 = std::max(0, static_cast<int>(std::floor(ways2)));
  plan.r1 = std::min(64, std::max(plan.r2, static_cast<int>(std::floor(ways1))));
  plan.base_entries = 0;
  for (const auto& lengths : plan.base_length) plan.base_entries += lengths[0] + lengths[1];
  for (;;) {
    double quarter_length = 0;
    for (double bits : quarter_bits) quarter_length = std::max(quarter_length, bits - plan.r2);
    // A half is two quarters agreeing on r1 - r2 more bits, and disjoint.
    const double disjoint = std::log2(std::max(1e-9, std::pow(1.0 - static_cast<double>(plan.quarter[1]) / m,
                                                              plan.quarter[0])));
    double half_length = 0;
    for (int h = 0; h < 2; ++h) {
      half_length = std::max(half_length, quarter_bits[2 * h] + quarter_bits[2 * h + 1] -
                                              2 * plan.r2 - (plan.r1 - plan.r2) + disjoint);
    }
    const auto cap = [](double bits) {
      return static_cast<std::size_t>(std::max(static_cast<double>(kLeastListRoom),
                                               kListRoom * std::exp2(std::min(bits, 40.0))));
    };
    plan.quarter_cap = cap(quarter_length);
    plan.half_cap = cap(half_length);
    if (plan.entries_per_thread() * sizeof(Entry) * threads <= memory) return true;
    if (plan.r2 >= plan.r1) {
      if (plan.r1 >= 64) return false;
      ++plan.r1;
    }
    ++plan.r2;
  }
}

// Pairs (a, b) of `left` (holding minus a's sums) and `right` whose sums
// add up to `want` on the low `bits` bits. Both lists are sorted by their
// low `bits` bits; then want - a runs through them in order once `left`
// is read from where adding `want` wraps, so one merge pass finds every
// pair. Emit returns false to stop; the result is false when the deadline
// passed.
template <class Emit>
bool merge_join(const Entry* left, std::size_t left_length, const Entry* right,
                std::size_t right_length, int bits, std::uint64_t want, const SearchLimits& limits,
                Emit emit) {
  const std::uint64_t mask = low_mask(bits);
  const std::uint64_t shift = want & mask;
  const std::uint64_t wrap = (mask - shift + 1) & mask;
  std::size_t start = 0;
  if (shift != 0) {
    start = static_cast<std::size_t>(
        std::lower_bound(left, left + left_length, wrap,
                         [mask](const Entry& e, std::uint64_t key) { return (e.key & mask) < key; }) -
        left);
  }
  const std::size_t runs[2][2] = {{start, left_length}, {0, start}};
  std::size_t visited = 0;
  for (const auto& run : runs) {
    std::size_t at = 0;
    for (std::size_t i = run[0]; i < run[1]; ++i) {
      if (++visited % kEntriesPerClockCheck == 0 && out_of_time(limits)) return false;
      const std::uint64_t need = (left[i].key + want) & mask;
      while (at < right_length && (right[at].key & mask) < need) ++at;
      for (std::size_t j = at; j < right_length && (right[j].key & mask) == need; ++j) {
        if (!emit(left[i], right[j])) return true;
      }
    }
  }
  return true;
}

// One thread's lists, sized by the plan.
struct Space {
  HeapArray<Entry> base[4][2];
  HeapArray<Entry> quarters[2];
  HeapArray<Entry> halves[2];
  HeapArray<Entry> scratch;
  std::size_t quarter_length[2] = {};
  std::size_t half_length[2] = {};

  bool allocate(const Plan& plan) {
    for (int j = 0; j < 4; ++j) {
      for (int side = 0; side < 2; ++side) {
        if (!base[j][side].allocate_uninitialized(std::max<std::size_t>(1, plan.base_length[j][side]))) {
          return false;
        }
      }
    }
    return quarters[0].allocate_uninitialized(plan.quarter_cap) &&
           quarters[1].allocate_uninitialized(plan.quarter_cap) &&
           halves[0].allocate_uninitialized(plan.half_cap) &&
           halves[1].allocate_uninitialized(plan.half_cap) &&
           scratch.allocate_uninitialized(std::max({plan.quarter_cap, plan.half_cap, plan.base_entries}));
  }
};

// Every `count`-subset of `pool` (item numbers), with its sum (negated
// when `negate`), sorted by the low `bits` bits.
std::size_t list_subsets(const Items& items, const int* pool, int pool_size, int count, bool negate,
                         int bits, Entry* out, Entry* scratch) {
  std::size_t length = 0;
  if (count == 0) {
    out[length++] = Entry{0, ItemSet{}};
  } else if (count <= pool_size) {
    const std::uint64_t end = std::uint64_t{1} << pool_size;
    for (std::uint64_t mask = (std::uint64_t{1} << count) - 1; mask < end;) {
      Entry entry{0, ItemSet{}};
      for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1) {
        const int item = pool[__builtin_ctzll(rest)];
        entry.key += static_cast<std::uint64_t>(items.w[item]);
        entry.set.add(item);
      }
      if (negate) entry.key = 0 - entry.key;
      out[length++] = entry;
      // The next mask with as many bits set (Gosper).
      const std::uint64_t lowest = mask & (0 - mask);
      const std::uint64_t ripple = mask + lowest;
      if (ripple == 0) break;
      mask = ripple | (((ripple ^ mask) / lowest) >> 2);
    }
  }
  radix_sort_by_key(out, scratch, length, bits);
  return length;
}

bool disjoint(const ItemSet& a, const ItemSet& b) {
  return (a.bits[0] & b.bits[0]) == 0 && (a.bits[1] & b.bits[1]) == 0;
}

ItemSet join_sets(const ItemSet& a, const ItemSet& b) {
  ItemSet set;
  set.bits[0] = a.bits[0] | b.bits[0];
  set.bits[1] = a.bits[1] | b.bits[1];
  return set;
}

struct TrialPool {
  const Items* items;
  const TotalGoal* goals;
  const Aim* aims;
  int aim_count;
  const Plan* plans;  // one per aim
  const SearchLimits* limits;
  Space* spaces;
  unsigned threads;
  std::uint64_t trials;
  std::uint64_t next_trial;
  std::uint64_t found_trial;
  ItemSet witnesses[kMostTrialThreads];
  int witness_goals[kMostTrialThreads];
  std::uint64_t witness_trials[kMostTrialThreads];
};

enum class Trial { none, found, stopped };

// One trial: a random arrangement of the items and random targets, the
// lists built level by level, and the top join.
Trial run_trial(const TrialPool& search, Space& space, std::uint64_t trial, ItemSet& witness,
                int& goal) {
  const Aim& aim = search.aims[trial % static_cast<std::uint64_t>(search.aim_count)];
  const Plan& plan = search.plans[trial % static_cast<std::uint64_t>(search.aim_count)];
  const Items& items = *search.items;
  const SearchLimits& limits = *search.limits;
  SearchRandom random(mix_bits(limits.seed ^ mix_bits(trial)));
  // Forced in: the first of a random order; forced out: the next; free:
  // the rest.
  int order[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) order[i] = i;
  for (int i = items.n - 1; i > 0; --i) std::swap(order[i], order[random.below(i + 1)]);
  const int forced_in = aim.size - plan.k;
  const int forced_out = (items.n - aim.size) - (plan.m - plan.k);
  ItemSet forced;
  std::uint64_t target = aim.target;
  for (int i = 0; i < forced_in; ++i) {
    forced.add(order[i]);
    target -= static_cast<std::uint64_t>(items.w[order[i]]);
  }
  int* free_items = order + forced_in + forced_out;
  // Two random splits of the free items into halves: quarters 0 and 2 use
  // the first, 1 and 3 the second, so that a half's two quarters need not
  // share one split.
  int splits[2][kMaxSearchItems];
  for (auto& split : splits) {
    std::copy(free_items, free_items + plan.m, split);
    for (int i = plan.m - 1; i > 0; --i) std::swap(split[i], split[random.below(i + 1)]);
  }
  const std::uint64_t r2_mask = low_mask(plan.r2);
  const std::uint64_t r1_mask = low_mask(plan.r1);
  const std::uint64_t half_target = random.next() & r1_mask;  // S1's sum modulo 2^r1
  const std::uint64_t quarter_targets[2] = {random.next() & r2_mask, random.next() & r2_mask};
  // Quarters j = 2h, 2h + 1 add up to the half's target modulo 2^r2.
  const std::uint64_t half_targets[2] = {half_target, target - half_target};
  std::uint64_t wants[4];
  for (int h = 0; h < 2; ++h) {
    wants[2 * h] = quarter_targets[h];
    wants[2 * h + 1] = half_targets[h] - quarter_targets[h];
  }
  for (int j = 0; j < 4; ++j) {
    const int* split = splits[j % 2];
    for (int side = 0; side < 2; ++side) {
      const int* pool = side == 0 ? split : split + plan.half_items[0];
      const int count = side == 0 ? plan.left[j] : plan.quarter[j] - plan.left[j];
      list_subsets(items, pool, plan.half_items[side], count, side == 0, plan.r2,
                   space.base[j][side].data(), space.scratch.data());
    }
  }

  bool in_time = true;
  // The two halves, each from its two quarters; the first half's sums are
  // kept negated, as the left list of the top join.
  for (int h = 0; h < 2; ++h) {
    for (int q = 0; q < 2; ++q) {
      const int j = 2 * h + q;
      Entry* out = space.quarters[q].data();
      std::size_t& length = space.quarter_length[q];
      length = 0;
      const bool negate = q == 0;
      in_time = merge_join(space.base[j][0].data(), plan.base_length[j][0], space.base[j][1].data(),
                           plan.base_length[j][1], plan.r2, wants[j], limits,
                           [&](const Entry& a, const Entry& b) {
                             const std::uint64_t sum = b.key - a.key;
                             out[length++] = Entry{negate ? 0 - sum : sum, join_sets(a.set, b.set)};
                             return length < plan.quarter_cap;
                           });
      if (!in_time) return Trial::stopped;
      radix_sort_by_key(out, space.scratch.data(), length, plan.r1, plan.r2);
    }
    Entry* out = space.halves[h].data();
    std::size_t& length = space.half_length[h];
    length = 0;
    const bool negate = h == 0;
    in_time = merge_join(space.quarters[0].data(), space.quarter_length[0], space.quarters[1].data(),
                         space.quarter_length[1], plan.r1, half_targets[h], limits,
                         [&](const Entry& a, const Entry& b) {
                           if (!disjoint(a.set, b.set)) return true;
                           const std::uint64_t sum = b.key - a.key;
                           out[length++] = Entry{negate ? 0 - sum : sum, join_sets(a.set, b.set)};
                           return length < plan.half_cap;
                         });
    if (!in_time) return Trial::stopped;
    radix_sort_by_key(out, space.scratch.data(), length, 64, plan.r1);
  }

  bool met = false;
  in_time = merge_join(space.halves[0].data(), space.half_length[0], space.halves[1].data(),
                       space.half_length[1], 64, target, limits, [&](const Entry& a, const Entry& b) {
                         if (!disjoint(a.set, b.set)) return true;
                         ItemSet chosen = join_sets(join_sets(a.set, b.set), forced);
                         const TotalGoal& wanted = search.goals[aim.goal];
                         if (aim.complement) chosen = other_side(items, chosen);
                         // Checked in full before it is believed.
                         if (chosen.count() != wanted.size || modular_sum(items, chosen) != wanted.target) {
                           return true;
                         }
                         witness = chosen;
                         goal = aim.goal;
                         met = true;
                         return false;
                       });
  if (met) return Trial::found;
  return in_time ? Trial::none : Trial::stopped;
}

void trial_worker(void* context, unsigned thread) {
  TrialPool& search = *static_cast<TrialPool*>(context);
  for (;;) {
    const std::uint64_t trial = __atomic_fetch_add(&search.next_trial, 1, __ATOMIC_RELAXED);
    if (trial >= search.trials || trial > __atomic_load_n(&search.found_trial, __ATOMIC_ACQUIRE)) {
      return;
    }
    if (out_of_time(*search.limits)) return;
    ItemSet witness;
    int goal = 0;
    const Trial result = run_trial(search, search.spaces[thread], trial, witness, goal);
    if (result == Trial::stopped) return;
    if (result == Trial::none) continue;
    search.witnesses[thread] = witness;
    search.witness_goals[thread] = goal;
    search.witness_trials[thread] = trial;
    std::uint64_t seen = __atomic_load_n(&search.found_trial, __ATOMIC_ACQUIRE);
    while (trial < seen && !__atomic_compare_exchange_n(&search.found_trial, &seen, trial, true,
                                                        __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    }
    return;
  }
}

}  // namespace

bool representation_suits(const Items& items, int size) {
  return items.n >= kLeastItems && size >= 1 && size < items.n && !ktree_plentiful(items, size);
}

Search representation_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                                 const SearchLimits& limits, ItemSet& witness, int& goal_found,
                                 int max_trials) {
  if (items.n < 2 || goal_count <= 0 || goal_count > 2) return checker::Search::unknown;
  // The goals, and where a goal of the other size exists (or the size is
  // its own other), the other sides of selections adding up to W - target.
  std::uint64_t total_weight = 0;
  for (int i = 0; i < items.n; ++i) total_weight += static_cast<std::uint64_t>(items.w[i]);
  Aim aims[4];
  int aim_count = 0;
  for (int g = 0; g < goal_count; ++g) {
    if (goals[g].size < 0 || goals[g].size > items.n) continue;
    aims[aim_count++] = Aim{goals[g].size, goals[g].target, g, false};
  }
  for (int g = 0; g < goal_count; ++g) {
    if (goals[g].size < 0 || goals[g].size > items.n) continue;
    const std::uint64_t partner = total_weight - goals[g].target;
    if (partner == goals[g].target && items.n - goals[g].size == goals[g].size) continue;
    aims[aim_count++] = Aim{items.n - goals[g].size, partner, g, true};
  }
  if (aim_count == 0) return checker::Search::unknown;

  unsigned threads = std::min(kMostTrialThreads, std::max(1U, limits.threads));
  Plan plans[4];
  for (;;) {
    bool fits = true;
    for (int a = 0; a < aim_count; ++a) {
      fits = fits && make_plan(items, aims[a], limits.memory_bytes, threads, plans[a]);
    }
    if (fits) break;
    if (threads == 1) return checker::Search::unknown;
    --threads;
  }
  // Each thread's space serves every aim: sized for the largest plan.
  Plan largest = plans[0];
  for (int a = 1; a < aim_count; ++a) {
    largest.quarter_cap = std::max(largest.quarter_cap, plans[a].quarter_cap);
    largest.half_cap = std::max(largest.half_cap, plans[a].half_cap);
    for (int j = 0; j < 4; ++j) {
      for (int side = 0; side < 2; ++side) {
        largest.base_length[j][side] = std::max(largest.base_length[j][side], plans[a].base_length[j][side]);
      }
    }
  }
  Space spaces[kMostTrialThreads];
  for (unsigned t = 0; t < threads; ++t) {
    if (!spaces[t].allocate(largest)) {
      if (t == 0) return checker::Search::unknown;
      threads = t;
      break;
    }
  }

  TrialPool search{};
  search.items = &items;
  search.goals = goals;
  search.aims = aims;
  search.aim_count = aim_count;
  search.plans = plans;
  search.limits = &limits;
  search.spaces = spaces;
  search.threads = threads;
  search.trials = max_trials > 0                ? static_cast<std::uint64_t>(max_trials)
                  : limits.deadline == nullptr ? kTrialsWithoutDeadline
                                               : ~std::uint64_t{0};
  search.found_trial = ~std::uint64_t{0};
  for (unsigned t = 0; t < threads; ++t) search.witness_trials[t] = ~std::uint64_t{0};
  if (threads <= 1 || !run_in_parallel(threads, trial_worker, &search)) {
    trial_worker(&search, 0);
  }
  if (search.found_trial == ~std::uint64_t{0}) return checker::Search::unknown;
  for (unsigned t = 0; t < threads; ++t) {
    if (search.witness_trials[t] != search.found_trial) continue;
    witness = search.witnesses[t];
    goal_found = search.witness_goals[t];
  }
  return checker::Search::found;
}

}  // namespace checker
