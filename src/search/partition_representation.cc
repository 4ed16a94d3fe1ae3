#include "partition_representation.h"

#include <algorithm>
#include <cmath>

#include "heap_array.h"
#include "radix_sort.h"
#include "search_random.h"
#include "shape.h"

namespace checker {
namespace {

// A subset of the free items and its sum (or minus its sum, for the left
// list of a join). Items are named by their position among the free
// items (fewer than 128 of them): positions below 64 are bits of `low`,
// the others bits of `high`.
struct BaseEntry {
  std::uint64_t key;
  std::uint64_t low;
  std::uint64_t high;
};

// The same in 16 bytes, for the long lists, whose low `known` bits of the
// key are the same in every entry of a list (r2 for quarters, r1 for
// halves): those bits of `key` hold the positions from 64 on, and the
// list's common value stands in for them (see full_key). Sorting and
// joining move a third less memory than with whole item sets.
struct Entry {
  std::uint64_t key;
  std::uint64_t low;
};

// An entry's key with its known low bits put back.
std::uint64_t full_key(const Entry& e, std::uint64_t known_mask, std::uint64_t known_value) {
  return (e.key & ~known_mask) | known_value;
}
// The positions from 64 on that an entry's known low bits hold.
std::uint64_t high_positions(const Entry& e, std::uint64_t known_mask) { return e.key & known_mask; }

// A sum of logarithms, not lgamma, which sets a global (signgam) and so
// is not safe where tests are validated on several threads at once.
double log2_choose(int m, int c) {
  if (c < 0 || c > m) return -1e9;
  double bits = 0;
  for (int i = 1; i <= c; ++i) bits += std::log2(static_cast<double>(m - c + i) / i);
  return bits;
}

// The weights the lists add. Weights that all leave one remainder c
// modulo 2^z make a selection of s of them add up to s * c plus 2^z times
// the sum of their (w - c) / 2^z: the lists add those, and count sums
// modulo 2^(64 - z), whose every bit then varies. Left as they are, a
// trial's random targets in the low z bits would miss every solution.
struct Weights {
  std::int64_t w[kMaxSearchItems];
  Items items;
  std::uint64_t remainder;
  int shift;
};

// Sets `weights` for the items; false when all are equal modulo 2^64.
bool shift_out_shared_bits(const Items& items, Weights& weights) {
  weights.shift = shared_low_bits(items);
  if (weights.shift >= 64) return false;
  weights.remainder = static_cast<std::uint64_t>(items.w[0]) & low_mask(weights.shift);
  // Exact quotients keep the weights' signs, and so their spread, which
  // sizes the plans (sum_spread_bits).
  const WideSum unit = static_cast<WideSum>(1) << weights.shift;
  for (int i = 0; i < items.n; ++i) {
    weights.w[i] = static_cast<std::int64_t>((static_cast<WideSum>(items.w[i]) - weights.remainder) / unit);
  }
  weights.items = Items{weights.w, items.n};
  return true;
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
  int sum_bits = 64;  // sums count modulo 2^sum_bits (see Weights)
  std::size_t base_length[4][2] = {};
  std::size_t quarter_cap = 0;
  std::size_t half_cap = 0;  // kRepresentationTrialParts segments of segment_cap()
  std::size_t base_entries = 0;

  std::size_t segment_cap() const { return half_cap / kRepresentationTrialParts; }
  // Bits of the sums quarter j's two base lists make.
  double quarter_bits(int j) const {
    return std::log2(static_cast<double>(base_length[j][0])) + std::log2(static_cast<double>(base_length[j][1]));
  }
  int top_bits() const { return std::min(sum_bits, r1 + kRepresentationTopJoinBits); }
  std::size_t largest_base() const {
    std::size_t largest = 1;
    for (const auto& lengths : base_length) largest = std::max({largest, lengths[0], lengths[1]});
    return largest;
  }
  std::size_t scratch_entries() const { return std::max(quarter_cap, segment_cap()); }
  std::size_t bytes() const {
    // Base lists and each part's space to sort one; two quarter lists, two
    // half lists, and each part's space to sort one of those.
    return (base_entries + kRepresentationTrialParts * largest_base()) * sizeof(BaseEntry) +
           (2 * quarter_cap + 2 * half_cap + kRepresentationTrialParts * scratch_entries()) * sizeof(Entry);
  }
};

// Lays out a plan's quarters for m free items of which k are taken, and
// their base lists; returns the bits of ways to write a half as two
// quarters, each split as its lists ask.
double lay_out(int m, int k, Plan& plan) {
  plan.m = m;
  plan.k = k;
  const int halves[2] = {k / 2, k - k / 2};
  for (int h = 0; h < 2; ++h) {
    plan.quarter[2 * h] = halves[h] / 2;
    plan.quarter[2 * h + 1] = halves[h] - halves[h] / 2;
  }
  plan.half_items[0] = m / 2;
  plan.half_items[1] = m - m / 2;
  for (int j = 0; j < 4; ++j) {
    plan.left[j] = plan.quarter[j] / 2;
    plan.base_length[j][0] = choose(plan.half_items[0], plan.left[j]);
    plan.base_length[j][1] = choose(plan.half_items[1], plan.quarter[j] - plan.left[j]);
  }
  const auto split_odds = [&](int j) { return plan.quarter_bits(j) - log2_choose(m, plan.quarter[j]); };
  double ways2 = 1e9;
  for (int h = 0; h < 2; ++h) {
    ways2 = std::min(ways2, log2_choose(halves[h], plan.quarter[2 * h]) + split_odds(2 * h) +
                                split_odds(2 * h + 1));
  }
  return ways2;
}

// Sets the caps of a plan's quarter and half lists for its r1 and r2;
// true when its lists then fit in `memory`.
bool size_lists(Plan& plan, std::size_t memory) {
  double quarter_length = 0;
  for (int j = 0; j < 4; ++j) quarter_length = std::max(quarter_length, plan.quarter_bits(j) - plan.r2);
  // A half is two quarters agreeing on r1 - r2 more bits, and disjoint.
  const double disjoint = std::log2(
      std::max(1e-9, std::pow(1.0 - static_cast<double>(plan.quarter[1]) / plan.m, plan.quarter[0])));
  double half_length = 0;
  for (int h = 0; h < 2; ++h) {
    half_length = std::max(half_length, plan.quarter_bits(2 * h) + plan.quarter_bits(2 * h + 1) -
                                            2 * plan.r2 - (plan.r1 - plan.r2) + disjoint);
  }
  const auto cap = [](double bits) {
    return static_cast<std::size_t>(
        std::max(static_cast<double>(kRepresentationLeastListRoom), kRepresentationListRoom * std::exp2(std::min(bits, 40.0))));
  };
  plan.quarter_cap = cap(quarter_length);
  plan.half_cap = cap(half_length - std::log2(static_cast<double>(kRepresentationTrialParts))) * kRepresentationTrialParts;
  return plan.bytes() <= memory;
}

// Sizes the lists for an aim within `memory`, raising r2 (shorter lists,
// fewer ways kept) until they fit, then lowering r1 while they still do.
// False when even the shortest do not fit.
bool make_plan(const Weights& weights, const Aim& aim, std::size_t memory, Plan& plan) {
  const Items& items = weights.items;
  const int n = items.n;
  const int s = aim.size;
  plan.sum_bits = 64 - weights.shift;
  const double sum_bits = std::max(std::min(sum_spread_bits(items, s), plan.sum_bits), 1);
  const double wanted = sum_bits + kRepresentationForceSlackBits;
  // Free items and how many of them a selection takes.
  plan.m = n;
  plan.k = s;
  // Counts taken that are multiples of four make four quarters of one
  // size, whose lists are the shortest for their count; from 32 items
  // taken on, forcing the rest costs less than uneven quarters (34 of 68
  // items, quarters of 8 and 9: a trial found a planted half a third as
  // often as with 32 taken). Then the fewest free items that keep enough
  // selections (see kRepresentationForceSlackBits).
  if (s >= kRepresentationLeastEvenCount || log2_choose(n, s) > sum_bits) {
    double best = -1;
    // The smallest such count that keeps enough selections: its quarters'
    // lists are the shortest.
    for (int k = 4; k <= s; k += 4) {
      int m = std::min(n, k + (n - s));
      while (m > k && log2_choose(m - 1, k) >= wanted) --m;
      // Free items past the 64th set r2 at least to m - 64 (see Entry);
      // far above the ways to write a half as two quarters, a trial keeps
      // few of a solution's representations (28 of 78 taken at 100 items
      // or more: a trial found a planted half a tenth as often as with 32
      // of 75).
      Plan layout;
      if (m - 64 > std::floor(lay_out(m, k, layout)) + kRepresentationEvenCountWorth) continue;
      const double kept = std::min(wanted, log2_choose(m, k));
      if (kept > best + 0.5) {
        best = kept;
        plan.m = m;
        plan.k = k;
      }
    }
    // No more selections than sums: forcing would lose solutions.
    if (log2_choose(n, s) <= sum_bits && log2_choose(n, s) > best + kRepresentationEvenCountWorth) {
      plan.m = n;
      plan.k = s;
    }
  }
  const int m = plan.m;
  const int k = plan.k;
  const double ways2 = lay_out(m, k, plan);
  const double ways1 = log2_choose(k, k / 2);
  // The known low bits of a quarter's key hold the positions from 64 on.
  plan.r2 = std::max({0, m - 64, static_cast<int>(std::floor(ways2))});
  plan.r1 = std::min(plan.sum_bits, std::max(plan.r2, static_cast<int>(std::floor(ways1))));
  if (plan.r2 > plan.r1) return false;
  plan.base_entries = 0;
  for (const auto& lengths : plan.base_length) plan.base_entries += lengths[0] + lengths[1];
  while (!size_lists(plan, memory)) {
    if (plan.r2 >= plan.r1) {
      if (plan.r1 >= plan.sum_bits) return false;
      ++plan.r1;
    }
    ++plan.r2;
  }
  // Memory to spare: a lower r1 keeps more ways to write a selection as
  // two halves, for longer half lists.
  const int least_r1 = static_cast<int>(std::floor(ways1)) - kRepresentationSpareWaysBits;
  while (plan.r1 > std::max(plan.r2, least_r1)) {
    Plan wider = plan;
    --wider.r1;
    if (!size_lists(wider, memory)) break;
    plan = wider;
  }
  return true;
}

// Pairs (a, b) of `left` (holding minus a's sums) and `right` whose sums
// add up to `want` on the low `bits` bits; left_key and right_key give an
// entry's key. Both lists are sorted by their low `bits` bits; then
// want - a runs through them in order once `left` is read from where
// adding `want` wraps, so one merge pass finds every pair. Only the left
// entries `part` of `parts` in that reading order are taken, so that parts
// can run on threads of their own. Emit returns false to stop; the result
// is false when the deadline passed.
template <class Left, class Right, class LeftKey, class RightKey, class Emit>
bool merge_join(const Left* left, std::size_t left_length, LeftKey left_key, const Right* right,
                std::size_t right_length, RightKey right_key, int bits, std::uint64_t want,
                const SearchLimits& limits, unsigned part, unsigned parts, Emit emit) {
  const std::uint64_t mask = low_mask(bits);
  const std::uint64_t shift = want & mask;
  const std::uint64_t wrap = (mask - shift + 1) & mask;
  std::size_t start = 0;
  if (shift != 0) {
    start = static_cast<std::size_t>(
        std::lower_bound(left, left + left_length, wrap,
                         [&](const Left& e, std::uint64_t key) { return (left_key(e) & mask) < key; }) -
        left);
  }
  // Positions from..to of the reading order: [start, length) then [0, start).
  const std::size_t from = left_length * part / parts;
  const std::size_t to = left_length * (part + 1) / parts;
  const std::size_t first_run = left_length - start;
  const std::size_t runs[2][2] = {{start + std::min(from, first_run), start + std::min(to, first_run)},
                                  {std::max(from, first_run) - first_run, std::max(to, first_run) - first_run}};
  std::size_t visited = 0;
  for (const auto& run : runs) {
    if (run[0] >= run[1]) continue;
    // Needs rise along a run: start where the run's first one is.
    std::size_t at = static_cast<std::size_t>(
        std::lower_bound(right, right + right_length, (left_key(left[run[0]]) + want) & mask,
                         [&](const Right& e, std::uint64_t key) { return (right_key(e) & mask) < key; }) -
        right);
    for (std::size_t i = run[0]; i < run[1]; ++i) {
      if ((++visited & (kStepsBetweenClockChecks - 1)) == 0 && out_of_time(limits)) return false;
      const std::uint64_t need = (left_key(left[i]) + want) & mask;
      while (at < right_length && (right_key(right[at]) & mask) < need) ++at;
      for (std::size_t j = at; j < right_length && (right_key(right[j]) & mask) == need; ++j) {
        if (!emit(left[i], right[j])) return true;
      }
    }
  }
  return true;
}

// The lists of a search, sized by the largest plan: shared by the threads
// of a trial, each part writing only its own.
struct Space {
  HeapArray<BaseEntry> base[4][2];
  HeapArray<BaseEntry> base_scratch[kRepresentationTrialParts];
  HeapArray<Entry> quarters[2];
  HeapArray<Entry> halves[2];  // kRepresentationTrialParts segments each
  HeapArray<Entry> scratch[kRepresentationTrialParts];
  std::size_t quarter_length[2] = {};
  std::size_t segment_length[2][kRepresentationTrialParts] = {};

  bool allocate(const Plan& plan) {
    for (int j = 0; j < 4; ++j) {
      for (int side = 0; side < 2; ++side) {
        if (!base[j][side].allocate_uninitialized(std::max<std::size_t>(1, plan.base_length[j][side]))) {
          return false;
        }
      }
    }
    for (auto& list : base_scratch) {
      if (!list.allocate_uninitialized(plan.largest_base())) return false;
    }
    for (auto& list : scratch) {
      if (!list.allocate_uninitialized(plan.scratch_entries())) return false;
    }
    return quarters[0].allocate_uninitialized(plan.quarter_cap) &&
           quarters[1].allocate_uninitialized(plan.quarter_cap) &&
           halves[0].allocate_uninitialized(plan.half_cap) && halves[1].allocate_uninitialized(plan.half_cap);
  }
};

// Every `count`-subset of `pool` (positions among the free items, whose
// item numbers `free` gives), with its sum (negated when `negate`),
// sorted by the low `bits` bits.
std::size_t list_subsets(const Items& items, const int* free, const int* pool, int pool_size, int count,
                         bool negate, int bits, BaseEntry* out, BaseEntry* scratch) {
  std::size_t length = 0;
  if (count == 0) {
    out[length++] = BaseEntry{0, 0, 0};
  } else if (count <= pool_size) {
    const std::uint64_t end = std::uint64_t{1} << pool_size;
    for (std::uint64_t mask = (std::uint64_t{1} << count) - 1; mask < end;) {
      BaseEntry entry{0, 0, 0};
      for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1) {
        const int position = pool[__builtin_ctzll(rest)];
        entry.key += static_cast<std::uint64_t>(items.w[free[position]]);
        if (position < 64) {
          entry.low |= std::uint64_t{1} << position;
        } else {
          entry.high |= std::uint64_t{1} << (position - 64);
        }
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

// One trial: what was drawn for it, and what each part of its steps did.
struct Trial {
  const Items* items;    // as given: witnesses are checked on these
  const Items* weights;  // as the lists add them (see Weights)
  const TotalGoal* goals;
  const Aim* aim;
  const Plan* plan;
  const SearchLimits* limits;
  Space* space;
  unsigned threads;
  // Drawn: the target less the items forced in, the free items (by
  // position), the two splits of their positions, and the targets of the
  // quarters and halves.
  ItemSet forced;
  std::uint64_t target;
  int free[kMaxSearchItems];
  int splits[2][kMaxSearchItems];
  std::uint64_t wants[4];
  std::uint64_t half_targets[2];
  // The step running, and what its parts did.
  int half;
  bool stopped[kRepresentationTrialParts];
  bool met[kRepresentationTrialParts];
  ItemSet witnesses[kRepresentationTrialParts];
  unsigned first_met;  // the lowest part with a witness, kRepresentationTrialParts for none
};

// Draws a trial from its number: a random arrangement of the items
// (forced in: the first; forced out: the next; free: the rest), two random
// splits of the free items and random targets.
void draw_trial(Trial& trial, std::uint64_t number) {
  const Items& items = *trial.weights;
  const Plan& plan = *trial.plan;
  const Aim& aim = *trial.aim;
  SearchRandom random(mix_bits(trial.limits->seed ^ mix_bits(number)));
  int order[kMaxSearchItems];
  for (int i = 0; i < items.n; ++i) order[i] = i;
  for (int i = items.n - 1; i > 0; --i) std::swap(order[i], order[random.below(i + 1)]);
  const int forced_in = aim.size - plan.k;
  const int forced_out = (items.n - aim.size) - (plan.m - plan.k);
  trial.forced = ItemSet{};
  trial.target = aim.target;
  for (int i = 0; i < forced_in; ++i) {
    trial.forced.add(order[i]);
    trial.target -= static_cast<std::uint64_t>(items.w[order[i]]);
  }
  std::copy(order + forced_in + forced_out, order + forced_in + forced_out + plan.m, trial.free);
  // Quarters 0 and 2 use the first split, 1 and 3 the second, so that a
  // half's two quarters need not share one split.
  for (auto& split : trial.splits) {
    for (int i = 0; i < plan.m; ++i) split[i] = i;
    for (int i = plan.m - 1; i > 0; --i) std::swap(split[i], split[random.below(i + 1)]);
  }
  const std::uint64_t r2_mask = low_mask(plan.r2);
  const std::uint64_t r1_mask = low_mask(plan.r1);
  const std::uint64_t half_target = random.next() & r1_mask;  // S1's sum modulo 2^r1
  const std::uint64_t quarter_targets[2] = {random.next() & r2_mask, random.next() & r2_mask};
  trial.half_targets[0] = half_target;
  trial.half_targets[1] = trial.target - half_target;
  // Quarters j = 2h, 2h + 1 add up to the half's target modulo 2^r2.
  for (int h = 0; h < 2; ++h) {
    trial.wants[2 * h] = quarter_targets[h];
    trial.wants[2 * h + 1] = trial.half_targets[h] - quarter_targets[h];
  }
}

// The value of the known low bits that every entry of quarter list
// `part` of the trial's half shares (minus the quarter's target, for the
// first, whose sums are negated), and that of half list h.
std::uint64_t quarter_known(const Trial& trial, unsigned part) {
  const std::uint64_t want = trial.wants[2 * trial.half + static_cast<int>(part)];
  return (part == 0 ? 0 - want : want) & low_mask(trial.plan->r2);
}
std::uint64_t half_known(const Trial& trial, int h) {
  const std::uint64_t target = trial.half_targets[h];
  return (h == 0 ? 0 - target : target) & low_mask(trial.plan->r1);
}

// Quarter 2h + part of the trial's half h: its two base lists, their join
// on the low r2 bits, sorted by the bits up to r1. The first quarter's
// sums are kept negated, as the left list of the half's join.
void quarter_step(Trial& trial, unsigned part) {
  const Items& items = *trial.weights;
  const Plan& plan = *trial.plan;
  Space& space = *trial.space;
  const int j = 2 * trial.half + static_cast<int>(part);
  const int* split = trial.splits[j % 2];
  BaseEntry* base_scratch = space.base_scratch[part].data();
  for (int side = 0; side < 2; ++side) {
    const int* pool = side == 0 ? split : split + plan.half_items[0];
    const int count = side == 0 ? plan.left[j] : plan.quarter[j] - plan.left[j];
    list_subsets(items, trial.free, pool, plan.half_items[side], count, side == 0, plan.r2,
                 space.base[j][side].data(), base_scratch);
  }
  Entry* out = space.quarters[part].data();
  // Counted here, not in the space: the parts' counts would share a cache
  // line, and a count that entries may alias is written back each time.
  std::size_t length = 0;
  const bool negate = part == 0;
  const std::uint64_t known = low_mask(plan.r2);
  const auto key = [](const BaseEntry& e) { return e.key; };
  trial.stopped[part] = !merge_join(space.base[j][0].data(), plan.base_length[j][0], key, space.base[j][1].data(),
                                    plan.base_length[j][1], key, plan.r2, trial.wants[j], *trial.limits, 0, 1,
                                    [&](const BaseEntry& a, const BaseEntry& b) {
                                      const std::uint64_t sum = b.key - a.key;
                                      out[length++] = Entry{((negate ? 0 - sum : sum) & ~known) | a.high | b.high,
                                                            a.low | b.low};
                                      return length < plan.quarter_cap;
                                    });
  space.quarter_length[part] = length;
  if (!trial.stopped[part]) radix_sort_by_key(out, space.scratch[part].data(), length, plan.r1, plan.r2);
}

// Segment `part` of half h: its share of the quarters' join on the bits up
// to r1, disjoint pairs only, sorted by the bits up to top_bits(). The
// first half's sums are kept negated, as the left list of the top join.
void half_step(Trial& trial, unsigned part) {
  const Plan& plan = *trial.plan;
  Space& space = *trial.space;
  const int h = trial.half;
  Entry* out = space.halves[h].data() + part * plan.segment_cap();
  std::size_t length = 0;  // as in quarter_step
  const bool negate = h == 0;
  const std::uint64_t quarter_mask = low_mask(plan.r2);
  const std::uint64_t half_mask = low_mask(plan.r1);
  const std::uint64_t left_known = quarter_known(trial, 0);
  const std::uint64_t right_known = quarter_known(trial, 1);
  const auto left_key = [&](const Entry& e) { return full_key(e, quarter_mask, left_known); };
  const auto right_key = [&](const Entry& e) { return full_key(e, quarter_mask, right_known); };
  trial.stopped[part] = !merge_join(
      space.quarters[0].data(), space.quarter_length[0], left_key, space.quarters[1].data(), space.quarter_length[1],
      right_key, plan.r1, trial.half_targets[h], *trial.limits, part, kRepresentationTrialParts,
      [&](const Entry& a, const Entry& b) {
        const std::uint64_t a_high = high_positions(a, quarter_mask);
        const std::uint64_t b_high = high_positions(b, quarter_mask);
        if ((a.low & b.low) != 0 || (a_high & b_high) != 0) return true;
        const std::uint64_t sum = right_key(b) - left_key(a);
        out[length++] = Entry{((negate ? 0 - sum : sum) & ~half_mask) | a_high | b_high, a.low | b.low};
        return length < plan.segment_cap();
      });
  space.segment_length[h][part] = length;
  if (!trial.stopped[part]) radix_sort_by_key(out, space.scratch[part].data(), length, plan.top_bits(), plan.r1);
}

// The items of a selection named by positions among the free items.
ItemSet items_at(const Trial& trial, std::uint64_t low, std::uint64_t high) {
  ItemSet set;
  for (; low != 0; low &= low - 1) set.add(trial.free[__builtin_ctzll(low)]);
  for (; high != 0; high &= high - 1) set.add(trial.free[64 + __builtin_ctzll(high)]);
  return set;
}

// The first half's segment `part` against every segment of the second, on
// the bits up to top_bits(), then on the whole sum; a witness is checked in
// full before it is believed. A part stops once a lower part has met the
// target, whose witness wins.
void top_step(Trial& trial, unsigned part) {
  const Items& items = *trial.items;
  const Plan& plan = *trial.plan;
  const Aim& aim = *trial.aim;
  Space& space = *trial.space;
  const TotalGoal& wanted = trial.goals[aim.goal];
  const Entry* left = space.halves[0].data() + part * plan.segment_cap();
  const std::uint64_t half_mask = low_mask(plan.r1);
  const std::uint64_t left_known = half_known(trial, 0);
  const std::uint64_t right_known = half_known(trial, 1);
  const auto left_key = [&](const Entry& e) { return full_key(e, half_mask, left_known); };
  const auto right_key = [&](const Entry& e) { return full_key(e, half_mask, right_known); };
  bool in_time = true;
  const std::uint64_t sum_mask = low_mask(plan.sum_bits);
  const auto lower_part_met = [&] { return __atomic_load_n(&trial.first_met, __ATOMIC_RELAXED) < part; };
  for (unsigned segment = 0; segment < kRepresentationTrialParts && in_time && !trial.met[part] && !lower_part_met(); ++segment) {
    in_time = merge_join(
        left, space.segment_length[0][part], left_key, space.halves[1].data() + segment * plan.segment_cap(),
        space.segment_length[1][segment], right_key, plan.top_bits(), trial.target, *trial.limits, 0, 1,
        [&](const Entry& a, const Entry& b) {
          if (lower_part_met()) return false;
          const std::uint64_t a_high = high_positions(a, half_mask);
          const std::uint64_t b_high = high_positions(b, half_mask);
          if (((right_key(b) - left_key(a) - trial.target) & sum_mask) != 0 || (a.low & b.low) != 0 ||
              (a_high & b_high) != 0) {
            return true;
          }
          ItemSet chosen = items_at(trial, a.low | b.low, a_high | b_high);
          for (int w = 0; w < kItemSetWords; ++w) chosen.bits[w] |= trial.forced.bits[w];
          if (aim.complement) chosen = other_side(items, chosen);
          if (chosen.count() != wanted.size || modular_sum(items, chosen) != wanted.target) return true;
          trial.witnesses[part] = chosen;
          trial.met[part] = true;
          unsigned seen = __atomic_load_n(&trial.first_met, __ATOMIC_RELAXED);
          while (part < seen && !__atomic_compare_exchange_n(&trial.first_met, &seen, part, true, __ATOMIC_RELAXED,
                                                              __ATOMIC_RELAXED)) {
          }
          return false;
        });
  }
  trial.stopped[part] = !in_time;
}

// Runs parts t, t + threads, ... of a step on thread t.
struct StepRun {
  Trial* trial;
  void (*step)(Trial&, unsigned);
  unsigned threads;
};

void step_worker(void* context, unsigned thread) {
  const StepRun& run = *static_cast<StepRun*>(context);
  for (unsigned part = thread; part < kRepresentationTrialParts; part += run.threads) run.step(*run.trial, part);
}

// One step on the trial's threads, or all its parts here in turn; false
// when the deadline stopped a part.
bool run_step(Trial& trial, void (*step)(Trial&, unsigned)) {
  for (unsigned part = 0; part < kRepresentationTrialParts; ++part) trial.stopped[part] = false;
  StepRun run{&trial, step, trial.threads};
  Workers* workers = trial.limits->workers;
  if (trial.threads <= 1 || workers == nullptr || !workers->run(trial.threads, step_worker, &run)) {
    run.threads = 1;
    step_worker(&run, 0);
  }
  for (bool stopped : trial.stopped) {
    if (stopped) return false;
  }
  return true;
}

enum class Outcome { none, found, stopped };

Outcome run_trial(Trial& trial, std::uint64_t number, ItemSet& witness) {
  draw_trial(trial, number);
  for (trial.half = 0; trial.half < 2; ++trial.half) {
    if (!run_step(trial, quarter_step) || !run_step(trial, half_step)) return Outcome::stopped;
  }
  trial.first_met = kRepresentationTrialParts;
  for (bool& met : trial.met) met = false;
  const bool in_time = run_step(trial, top_step);
  // A part's witness stands even where a later part ran out of time.
  if (trial.first_met < kRepresentationTrialParts) {
    witness = trial.witnesses[trial.first_met];
    return Outcome::found;
  }
  return in_time ? Outcome::none : Outcome::stopped;
}

}  // namespace

bool representation_suits(const Shape& shape) {
  if (shape.items.n < kRepresentationLeastItems || shape.size < 1 || shape.size >= shape.items.n) {
    return false;
  }
  // Low bits that every weight shares carry nothing (see Weights). Where
  // selections abound, the k-tree search's rounds are the better choice,
  // unless sums and weights are as wide as below.
  const int shared = shape.shared_low_bits;
  return !shape.selections_abound ||
         (shape.sum_spread_bits - shared >= kRepresentationLeastSumBits &&
          (shape.surplus_bits <= kRepresentationMostSurplusBits ||
           shape.weight_spread_bits - shared >= kRepresentationLeastWeightBits));
}

SearchOutcome representation_find_total(const Items& items, const TotalGoal* goals, int goal_count,
                                 const SearchLimits& limits, ItemSet& witness, int& goal_found,
                                 int max_trials) {
  if (items.n < 2 || goal_count <= 0 || goal_count > 2) return checker::SearchOutcome::unknown;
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
  Weights weights;
  if (!shift_out_shared_bits(items, weights)) return checker::SearchOutcome::unknown;
  // An aim whose target less size * c leaves low bits set has no witness.
  int kept_aims = 0;
  for (int a = 0; a < aim_count; ++a) {
    const std::uint64_t rest = aims[a].target - static_cast<std::uint64_t>(aims[a].size) * weights.remainder;
    if ((rest & low_mask(weights.shift)) != 0) continue;
    aims[kept_aims] = aims[a];
    aims[kept_aims++].target = rest >> weights.shift;
  }
  aim_count = kept_aims;
  if (aim_count == 0) return checker::SearchOutcome::unknown;

  Plan plans[4];
  for (int a = 0; a < aim_count; ++a) {
    if (!make_plan(weights, aims[a], limits.memory_bytes, plans[a])) return checker::SearchOutcome::unknown;
  }
  // One space serves every aim: sized for the largest plan.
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
  Space space;
  if (!space.allocate(largest)) return checker::SearchOutcome::unknown;

  Trial trial{};
  trial.items = &items;
  trial.weights = &weights.items;
  trial.goals = goals;
  trial.limits = &limits;
  trial.space = &space;
  const bool parallel = largest.quarter_cap >= kRepresentationLeastParallelQuarter;
  trial.threads = parallel ? std::min(kRepresentationTrialParts, std::max(1U, limits.threads)) : 1;
  const std::uint64_t trials = max_trials > 0                ? static_cast<std::uint64_t>(max_trials)
                               : limits.deadline == nullptr ? kRepresentationTrialsWithoutDeadline
                                                            : ~std::uint64_t{0};
  for (std::uint64_t number = 0; number < trials && !out_of_time(limits); ++number) {
    const int a = static_cast<int>(number % static_cast<std::uint64_t>(aim_count));
    trial.aim = &aims[a];
    trial.plan = &plans[a];
    const Outcome outcome = run_trial(trial, number, witness);
    if (outcome == Outcome::stopped) break;
    if (outcome == Outcome::found) {
      goal_found = aims[a].goal;
      return checker::SearchOutcome::found;
    }
  }
  return checker::SearchOutcome::unknown;
}

}  // namespace checker
