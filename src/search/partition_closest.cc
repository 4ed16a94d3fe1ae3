#include "partition_closest.h"

#include <algorithm>

#include "heap_array.h"
#include "radix_sort.h"
#include "search_random.h"

namespace checker {
namespace {

constexpr int kClosestQuarterItems = 16;  // a subset's place in its quarter takes 16 bits
constexpr int kClosestFreeItems = 4 * kClosestQuarterItems;
static_assert(kClosestMostItems <= kClosestFreeItems, "kClosestMostItems: quarters too wide");
// Where every stream value stays within +-2^62, a difference of two fits
// 64 bits and the search runs on 64-bit sums; beyond, on 128-bit ones.
constexpr std::int64_t kClosestValueLimit = std::int64_t{1} << 62;
constexpr std::int64_t kClosestMarginLimit = std::int64_t{1} << 61;
// An entry is one word: the value less its window's start, then the
// stream (one bit) and the count tag (seven bits), so that sorting the
// words sorts the values. A window is therefore under 2^56 wide.
constexpr int kClosestKeyShift = 8;
constexpr std::int64_t kClosestWidthLimit = std::int64_t{1} << (64 - kClosestKeyShift - 1);
constexpr std::uint64_t kClosestTagMask = 127;
static_assert(kClosestFreeItems <= static_cast<int>(kClosestTagMask), "count tags: seven bits");

// Sums are 64-bit where the search's values fit them (closest_run),
// 128-bit where weights of both signs near the ends of 64 bits need it.
template <typename Sum>
struct ClosestSubset {
  Sum sum;
  std::uint32_t mask;
  std::uint32_t count;
};

// All subsets of up to 16 items, sorted by sum; negated for the second
// half, whose stream runs T - c - d.
template <typename Sum>
struct ClosestQuarter {
  int item[kClosestQuarterItems] = {};
  int size = 0;
  HeapArray<ClosestSubset<Sum>> subsets;

  // Each item weighs its weight less `shift` here (see closest_shift).
  bool build(const Items& items, const int* which, int count, bool negate, std::int64_t shift) {
    size = count;
    std::copy(which, which + count, item);
    const std::uint32_t total = std::uint32_t{1} << count;
    if (!subsets.allocate_uninitialized(total)) return false;
    subsets[0] = ClosestSubset<Sum>{0, 0, 0};
    for (std::uint32_t mask = 1; mask < total; ++mask) {
      const ClosestSubset<Sum>& smaller = subsets[mask & (mask - 1)];
      const Sum weight = static_cast<Sum>(items.w[item[__builtin_ctz(mask)]]) - shift;
      subsets[mask] =
          ClosestSubset<Sum>{smaller.sum + (negate ? -weight : weight), mask, smaller.count + 1};
    }
    std::sort(subsets.data(), subsets.data() + total,
              [](const ClosestSubset<Sum>& a, const ClosestSubset<Sum>& b) { return a.sum < b.sum; });
    return true;
  }
};

struct ClosestEntry {
  std::uint64_t key;  // (value - window start) << 8 | stream << 7 | count tag
};

// The values offset + x + y in increasing order, a window at a time: each
// x keeps the place in Y of its first value not yet emitted.
template <typename Sum>
struct ClosestStream {
  const ClosestQuarter<Sum>* x = nullptr;
  const ClosestQuarter<Sum>* y = nullptr;
  Sum offset = 0;
  std::uint64_t type = 0;  // 0: a + b, 1: T - c - d
  int k = 0;               // the side's free items: a count tag is the count the a + b part has
  int least_tag = 0;
  int most_tag = 0;
  HeapArray<std::uint32_t> place;
  std::uint32_t first_live = 0;

  // Places every x at its first value >= from.
  void start(Sum from) {
    const ClosestSubset<Sum>* xs = x->subsets.data();
    const ClosestSubset<Sum>* ys = y->subsets.data();
    const auto nx = static_cast<std::uint32_t>(x->subsets.size());
    auto p = static_cast<std::uint32_t>(y->subsets.size());
    for (std::uint32_t i = 0; i < nx; ++i) {
      const Sum base = offset + xs[i].sum;
      while (p > 0 && base + ys[p - 1].sum >= from) --p;
      place[i] = p;
    }
    first_live = 0;
    const auto ny = static_cast<std::uint32_t>(y->subsets.size());
    while (first_live < nx && place[first_live] == ny) ++first_live;
  }

  // Appends the values below `until`; false when `capacity` is reached
  // (the places are then partly moved: start again).
  bool emit(Sum window, Sum until, ClosestEntry* out, std::size_t& length,
            std::size_t capacity) {
    const ClosestSubset<Sum>* xs = x->subsets.data();
    const ClosestSubset<Sum>* ys = y->subsets.data();
    const auto nx = static_cast<std::uint32_t>(x->subsets.size());
    const auto ny = static_cast<std::uint32_t>(y->subsets.size());
    const Sum least_y = ys[0].sum;
    for (std::uint32_t i = first_live; i < nx; ++i) {
      const Sum base = offset + xs[i].sum;
      if (base + least_y >= until) break;
      std::uint32_t p = place[i];
      const auto x_count = static_cast<int>(xs[i].count);
      const std::uint64_t type_bit = type << (kClosestKeyShift - 1);
      for (; p < ny; ++p) {
        const Sum value = base + ys[p].sum;
        if (value >= until) break;
        const int count = x_count + static_cast<int>(ys[p].count);
        const int tag = type == 0 ? count : k - count;
        if (tag < least_tag || tag > most_tag) continue;
        if (length == capacity) return false;
        out[length++] = ClosestEntry{static_cast<std::uint64_t>(value - window) << kClosestKeyShift |
                                     type_bit | static_cast<std::uint64_t>(tag)};
      }
      place[i] = p;
    }
    while (first_live < nx && place[first_live] == ny) ++first_live;
    return true;
  }
};

template <typename Sum>
struct ClosestThread {
  ClosestStream<Sum> streams[2];
  HeapArray<ClosestEntry> chunk;
  HeapArray<ClosestEntry> scratch;
  std::int64_t width = 1;
  // The closest_sweep: the last value of each stream for each count tag.
  Sum last[2][kClosestFreeItems + 1] = {};
  bool seen[2][kClosestFreeItems + 1] = {};
  // The best pair met.
  Sum best = 0;   // its gap, or the bound while none beats it
  Sum reach = 0;  // a pair at |d| >= reach cannot beat `best`
  Sum best_value[2] = {};  // each stream's value of the pair
  int best_tag = 0;
  bool found = false;
  bool failed = false;  // a window of equal sums too many for the chunk
};

template <typename Sum>
struct ClosestSearch {
  const SearchLimits* limits = nullptr;
  ItemSet fixed;  // the side's items outside the free ones
  ClosestQuarter<Sum> quarters[4];
  int k = 0;
  Sum half = 0;  // T, half the goal rounded down
  int parity = 0;         // the goal's parity: the least gap there is
  Sum margin = 0;
  int block_count = 0;
  HeapArray<Sum> block_start;
  HeapArray<std::uint32_t> order;
  std::size_t chunk_target = 0;
  unsigned next_block = 0;
  unsigned finished_blocks = 0;
  int stop = 0;  // a split at the parity bound was found
  unsigned threads = 1;
  ClosestThread<Sum>* states = nullptr;
};

// How far apart a pair may be and still be met: 64-bit sums meet pairs
// under 2^61 apart, which keeps every difference within 64 bits;
// 128-bit sums meet pairs of any two of their values.
template <typename Sum>
Sum closest_margin_limit();
template <>
std::int64_t closest_margin_limit<std::int64_t>() {
  return kClosestMarginLimit;
}
template <>
WideSum closest_margin_limit<WideSum>() {
  return WideSum{1} << 100;
}

template <typename Sum>
Sum closest_reach(Sum best, int parity) {
  // |2d - p| < best needs |d| <= (best + p) / 2.
  const Sum limit = closest_margin_limit<Sum>();
  return best >= 2 * limit ? limit : (best + parity) / 2 + 1;
}

// Sorts a chunk: by its keys' top bits, then by insertion, which moves
// only the few entries that share their top bits with a greater one
// (runs are short where sums are spread out). Where they are not, a
// comparison sort takes over, so a chunk never costs more than that.
void sort_closest_chunk(ClosestEntry* entries, ClosestEntry* scratch, std::size_t length,
                        std::uint64_t largest_value) {
  if (length < 2) return;
  const int bits = 64 - __builtin_clzll(largest_value | 1) + kClosestKeyShift;
  const int top = std::min(bits, 66 - __builtin_clzll(length));
  radix_sort_by_key(entries, scratch, length, bits, bits - top);
  std::size_t moves_left = kClosestInsertionMovesPerEntry * length;
  for (std::size_t i = 1; i < length; ++i) {
    const ClosestEntry entry = entries[i];
    std::size_t j = i;
    while (j > 0 && entries[j - 1].key > entry.key) {
      entries[j] = entries[j - 1];
      --j;
    }
    entries[j] = entry;
    const std::size_t moved = i - j;
    if (moved > moves_left) {
      std::sort(entries, entries + length,
                [](const ClosestEntry& a, const ClosestEntry& b) { return a.key < b.key; });
      return;
    }
    moves_left -= moved;
  }
}

template <typename Sum>
void closest_sweep(ClosestSearch<Sum>& search, ClosestThread<Sum>& state, Sum window,
                   std::size_t length) {
  const ClosestEntry* entries = state.chunk.data();
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint64_t key = entries[i].key;
    const Sum value = window + static_cast<Sum>(key >> kClosestKeyShift);
    const int type = static_cast<int>(key >> (kClosestKeyShift - 1) & 1U);
    const int tag = static_cast<int>(key & kClosestTagMask);
    const int other = 1 - type;
    if (state.seen[other][tag]) {
      // d = (a + b) - (T - c - d): the side's sum less T.
      const Sum apart = value - state.last[other][tag];
      if (apart < state.reach) {
        const Sum d = type == 0 ? apart : -apart;
        const Sum gap = d > 0 ? 2 * d - search.parity : search.parity - 2 * d;
        if (gap < state.best) {
          state.best = gap;
          state.reach = closest_reach(gap, search.parity);
          state.best_value[type] = value;
          state.best_value[other] = state.last[other][tag];
          state.best_tag = tag;
          state.found = true;
          if (gap <= search.parity) __atomic_store_n(&search.stop, 1, __ATOMIC_RELAXED);
        }
      }
    }
    state.last[type][tag] = value;
    state.seen[type][tag] = true;
  }
}

// False when the block was left unfinished.
template <typename Sum>
bool closest_block(ClosestSearch<Sum>& search, ClosestThread<Sum>& state, std::uint32_t block) {
  const Sum low = std::max(search.block_start[0], search.block_start[block] - search.margin);
  const Sum high = search.block_start[block + 1];
  for (ClosestStream<Sum>& stream : state.streams) stream.start(low);
  for (auto& row : state.seen) std::fill(row, row + kClosestFreeItems + 1, false);
  const std::size_t capacity = state.chunk.size();
  Sum window = low;
  while (window < high) {
    if (__atomic_load_n(&search.stop, __ATOMIC_RELAXED) != 0 || out_of_time(*search.limits)) {
      return false;
    }
    const Sum until = high - window > state.width ? window + state.width : high;
    std::size_t length = 0;
    if (!state.streams[0].emit(window, until, state.chunk.data(), length, capacity) ||
        !state.streams[1].emit(window, until, state.chunk.data(), length, capacity)) {
      if (state.width == 1) {
        state.failed = true;
        return false;
      }
      state.width /= 2;
      for (ClosestStream<Sum>& stream : state.streams) stream.start(window);
      continue;
    }
    sort_closest_chunk(state.chunk.data(), state.scratch.data(), length,
                       static_cast<std::uint64_t>(until - window - 1));
    closest_sweep(search, state, window, length);
    window = until;
    if (length < search.chunk_target / 2 && state.width < kClosestWidthLimit) {
      state.width *= 2;
    } else if (length > search.chunk_target * 2 && state.width > 1) {
      state.width /= 2;
    }
  }
  return true;
}

template <typename Sum>
void closest_worker(void* context, unsigned thread) {
  ClosestSearch<Sum>& search = *static_cast<ClosestSearch<Sum>*>(context);
  ClosestThread<Sum>& state = search.states[thread];
  for (;;) {
    const unsigned next = __atomic_fetch_add(&search.next_block, 1U, __ATOMIC_RELAXED);
    if (next >= static_cast<unsigned>(search.block_count)) return;
    if (!closest_block(search, state, search.order[next])) return;
    __atomic_fetch_add(&search.finished_blocks, 1U, __ATOMIC_RELAXED);
  }
}

// Blocks ordered by how many pairs they likely hold: the product of both
// streams' densities, estimated from a fixed sample of each.
template <typename Sum>
bool order_closest_blocks(ClosestSearch<Sum>& search) {
  const int blocks = search.block_count;
  HeapArray<std::uint64_t> counts[2];
  HeapArray<std::uint64_t> mass;
  if (!counts[0].allocate(static_cast<std::size_t>(blocks)) ||
      !counts[1].allocate(static_cast<std::size_t>(blocks)) ||
      !mass.allocate(static_cast<std::size_t>(blocks)) ||
      !search.order.allocate(static_cast<std::size_t>(blocks))) {
    return false;
  }
  if (blocks == 1) {
    search.order[0] = 0;
    return true;
  }
  SearchRandom random(search.limits->seed);
  const Sum first = search.block_start[0];
  const Sum end = search.block_start[static_cast<std::size_t>(blocks)];
  for (int type = 0; type < 2; ++type) {
    const ClosestQuarter<Sum>& x = search.quarters[2 * type];
    const ClosestQuarter<Sum>& y = search.quarters[2 * type + 1];
    const Sum offset = type == 0 ? 0 : search.half;
    const auto x_count = static_cast<int>(x.subsets.size());
    const auto y_count = static_cast<int>(y.subsets.size());
    for (int s = 0; s < kClosestSamples; ++s) {
      const Sum value = offset +
                                 x.subsets[static_cast<std::size_t>(random.below(x_count))].sum +
                                 y.subsets[static_cast<std::size_t>(random.below(y_count))].sum;
      if (value < first || value >= end) continue;
      const Sum* at = std::upper_bound(search.block_start.data(),
                                                search.block_start.data() + blocks + 1, value);
      ++counts[type][static_cast<std::size_t>(at - search.block_start.data()) - 1];
    }
  }
  for (int b = 0; b < blocks; ++b) {
    const auto i = static_cast<std::size_t>(b);
    mass[i] = (counts[0][i] + 1) * (counts[1][i] + 1);
    search.order[i] = static_cast<std::uint32_t>(b);
  }
  std::stable_sort(search.order.data(), search.order.data() + blocks,
                   [&](std::uint32_t a, std::uint32_t b) { return mass[a] > mass[b]; });
  return true;
}

// A subset of x and one of y, of `count` items together, whose sums add
// up to `sum`: the parts of a stream's value, which its entry does not
// keep. Found again only for the best pair, once a search ends.
template <typename Sum>
bool closest_parts(const ClosestQuarter<Sum>& x, const ClosestQuarter<Sum>& y, Sum sum, int count,
                   std::uint32_t& x_mask, std::uint32_t& y_mask) {
  const ClosestSubset<Sum>* ys = y.subsets.data();
  const ClosestSubset<Sum>* ys_end = ys + y.subsets.size();
  for (std::size_t i = 0; i < x.subsets.size(); ++i) {
    const ClosestSubset<Sum>& part = x.subsets[i];
    const Sum wanted = sum - part.sum;
    const ClosestSubset<Sum>* at = std::lower_bound(
        ys, ys_end, wanted, [](const ClosestSubset<Sum>& s, Sum v) { return s.sum < v; });
    for (; at != ys_end && at->sum == wanted; ++at) {
      if (static_cast<int>(part.count + at->count) == count) {
        x_mask = part.mask;
        y_mask = at->mask;
        return true;
      }
    }
  }
  return false;
}

// The items a search may move, in order.
struct FreeItems {
  int list[kClosestFreeItems];
  int count = 0;
};

// Where the free items' weights are wide, their sums can leave the range
// the streams keep (+-2^62) even when every split's difference is small:
// 48 weights near 10^17 add up past 2^62. Every side the search weighs
// holds the same number of free items, k, so weighing each free item as
// its weight less one constant c moves every side by k c and nothing
// else: |2 side - goal| is |2 side' - (goal - 2 k c)|, the same split at
// the same distance. With c the mean of the free weights, the subsets of
// every item count centre on the same sums, so both streams are densest
// in one place, and weights of one sign, however large, weigh no more
// than their spread. Where the moved sums still pass 2^62 (one heavy
// item among wide light ones, weights of both signs near the ends of 64
// bits) the search runs on 128-bit sums. The indices are the same, so
// the sides found carry over unchanged.
std::int64_t closest_shift(const Items& items, const FreeItems& free) {
  if (free.count == 0) return 0;
  std::int64_t weights[kClosestFreeItems] = {};
  for (int i = 0; i < free.count; ++i) weights[i] = items.w[free.list[i]];
  WideSum sum = 0;
  for (int i = 0; i < free.count; ++i) sum += weights[i];
  return static_cast<std::int64_t>(floor_divide(sum, free.count));
}

// What a search shares whatever the width of its sums: the items it may
// move and where the others stay, the shifted goal, and how far each
// stream's values reach.
struct ClosestPlan {
  ItemSet fixed;  // the side's items outside the free ones
  FreeItems free;
  int k = 0;               // the free items the side takes
  std::int64_t shift = 0;  // the free weights' mean, see closest_shift
  WideSum goal = 0;        // twice the free items' share of the side, shifted
  WideSum half = 0;        // T, half the goal rounded down
  int parity = 0;          // the goal's parity: the least gap there is
  int quarter_size[4] = {};
  // Each stream's least and greatest value: a + b, and T - c - d.
  WideSum least[2] = {};
  WideSum most[2] = {};
};

// Lists the items in `free_items` and puts the others where `start`
// puts them; counts the free items `start` takes, and weighs the
// streams. False when more items are free than four quarters hold.
bool plan_closest(const Items& items, const ItemSet& start, const ItemSet& free_items,
                  WideSum doubled_goal, ClosestPlan& plan) {
  WideSum fixed_sum = 0;
  for (int i = 0; i < items.n; ++i) {
    if (free_items.has(i)) {
      if (plan.free.count == kClosestFreeItems) return false;
      plan.free.list[plan.free.count++] = i;
      if (start.has(i)) ++plan.k;
    } else if (start.has(i)) {
      plan.fixed.add(i);
      fixed_sum += items.w[i];
    }
  }
  plan.shift = closest_shift(items, plan.free);
  plan.goal = doubled_goal - 2 * fixed_sum - 2 * WideSum{plan.k} * plan.shift;
  plan.half = floor_divide(plan.goal, 2);
  plan.parity = static_cast<int>(plan.goal - 2 * plan.half);
  // A stream's values run from its negative weights' sum to its positive
  // weights' sum; the second is negated and moved by T.
  int first = 0;
  for (int q = 0; q < 4; ++q) {
    plan.quarter_size[q] = plan.free.count / 4 + (q < plan.free.count % 4 ? 1 : 0);
    WideSum negative = 0;
    WideSum positive = 0;
    for (int i = first; i < first + plan.quarter_size[q]; ++i) {
      const WideSum weight = WideSum{items.w[plan.free.list[i]]} - plan.shift;
      (weight < 0 ? negative : positive) += weight;
    }
    first += plan.quarter_size[q];
    const int type = q / 2;
    if (type == 0) {
      plan.least[0] += negative;
      plan.most[0] += positive;
    } else {
      plan.least[1] -= positive;
      plan.most[1] -= negative;
    }
  }
  plan.least[1] += plan.half;
  plan.most[1] += plan.half;
  return true;
}

// Where both values of a pair less than `margin` apart lie: [low, high),
// within the streams' extremes.
void closest_window(const ClosestPlan& plan, WideSum margin, WideSum& low, WideSum& high) {
  low = std::max(std::max(plan.least[0], plan.least[1]) - margin,
                 std::min(plan.least[0], plan.least[1]));
  high = std::min(std::min(plan.most[0], plan.most[1]) + margin,
                  std::max(plan.most[0], plan.most[1])) + 1;
}

// About how many values a planned search lists: each stream's values
// (every subset of its two quarters' items) that lie in its window,
// from a fixed sample of subsets, each item drawn in or out alike, of
// at most as many as the stream holds (so a small search's estimate
// costs no more than the search). The search's time follows them;
// values outside the window cost nothing.
std::uint64_t closest_listed_estimate(const Items& items, const ClosestPlan& plan, WideSum bound,
                                      std::uint64_t seed) {
  const WideSum margin = closest_reach(
      std::min(bound, 2 * closest_margin_limit<WideSum>()), plan.parity);
  WideSum low = 0;
  WideSum high = 0;
  closest_window(plan, margin, low, high);
  if (low >= high) return 0;
  static_assert(kClosestEstimateSamples <= (1 << 12), "the estimate's products: 64 bits");
  SearchRandom random(seed);
  std::uint64_t listed = 0;
  int first = 0;
  for (int type = 0; type < 2; ++type) {
    const int count = plan.quarter_size[2 * type] + plan.quarter_size[2 * type + 1];
    const int samples = count >= 12 ? kClosestEstimateSamples
                                     : std::min(kClosestEstimateSamples, 1 << count);
    int inside = 0;
    for (int s = 0; s < samples; ++s) {
      std::uint64_t bits = random.next();
      WideSum sum = 0;
      for (int i = first; i < first + count; ++i, bits >>= 1) {
        if ((bits & 1U) != 0) sum += WideSum{items.w[plan.free.list[i]]} - plan.shift;
      }
      const WideSum value = type == 0 ? sum : plan.half - sum;
      if (value >= low && value < high) ++inside;
    }
    listed += (static_cast<std::uint64_t>(inside) << count) / static_cast<std::uint64_t>(samples);
    first += count;
  }
  return listed;
}

// Whether every value of both streams, and T, lie within +-2^62, so that
// 64-bit sums hold them and any two's difference, and whether any value
// of one stream is under 2^61 from any of the other, so that the pairs
// it meets are all there are: meeting none then proves that no split
// beats the bound. (Sides of an odd count of weights near INT64_MAX / n
// differ by about a weight, which the shift does not make small.)
bool closest_fits_64_bits(const ClosestPlan& plan) {
  return plan.least[0] > -kClosestValueLimit && plan.least[1] > -kClosestValueLimit &&
         plan.most[0] < kClosestValueLimit && plan.most[1] < kClosestValueLimit &&
         plan.half > -kClosestValueLimit && plan.half < kClosestValueLimit &&
         std::max(plan.most[0] - plan.least[1], plan.most[1] - plan.least[0]) < kClosestMarginLimit;
}

// The free items cut into four quarters of all their subsets, each item
// weighing its weight less the shift. False when a quarter's table
// cannot be had.
template <typename Sum>
bool build_closest_quarters(const Items& items, const ClosestPlan& plan, ClosestSearch<Sum>& search) {
  int first = 0;
  for (int q = 0; q < 4; ++q) {
    if (!search.quarters[q].build(items, plan.free.list + first, plan.quarter_size[q], q >= 2,
                                  plan.shift)) {
      return false;
    }
    first += plan.quarter_size[q];
  }
  return true;
}

// Cuts [low, low + span) into blocks and orders them, richest first.
// `entries` counts both streams' values. False when out of memory.
template <typename Sum>
bool place_closest_blocks(ClosestSearch<Sum>& search, WideSum low, WideSum span, std::size_t entries) {
  std::size_t blocks = std::max<std::size_t>(1, entries >> kClosestEntriesPerBlockBits);
  blocks = std::min<std::size_t>(blocks, kClosestMostBlocks);
  // Each block also searches a margin before it: keep that small.
  blocks = std::min<std::size_t>(blocks, static_cast<std::size_t>(std::max<WideSum>(
                                             1, span / (4 * static_cast<WideSum>(search.margin)))));
  search.block_count = static_cast<int>(blocks);
  if (!search.block_start.allocate(blocks + 1)) return false;
  for (std::size_t b = 0; b <= blocks; ++b) {
    search.block_start[b] =
        static_cast<Sum>(low + span * static_cast<WideSum>(b) / static_cast<WideSum>(blocks));
  }
  return order_closest_blocks(search);
}

// How many threads search, the chunk they aim at, and each one's state
// (`states`, up to kClosestMostThreads of them): its chunk and streams,
// and `best`, the gap to beat. False when out of memory.
template <typename Sum>
bool prepare_closest_threads(ClosestSearch<Sum>& search, ClosestThread<Sum>* states,
                             std::size_t entries, WideSum span, Sum best) {
  const SearchLimits& limits = *search.limits;
  search.threads =
      limits.workers == nullptr ? 1U : std::min(kClosestMostThreads, std::max(1U, limits.threads));
  // Small searches take small chunks and one thread: starting more
  // would cost more than the search.
  search.chunk_target = std::size_t{1} << kClosestChunkBits;
  while (search.chunk_target > kClosestLeastChunk && search.chunk_target / 2 >= entries) search.chunk_target /= 2;
  if (search.block_count == 1) search.threads = 1;
  const std::size_t per_thread =
      sizeof(ClosestThread<Sum>) + 2 * kClosestChunkRoom * search.chunk_target * sizeof(ClosestEntry) +
      sizeof(std::uint32_t) *
          (search.quarters[0].subsets.size() + search.quarters[2].subsets.size());
  search.threads = static_cast<unsigned>(std::max<std::size_t>(
      1, std::min<std::size_t>(search.threads, limits.memory_bytes / per_thread)));
  search.states = states;
  const int left_items = search.quarters[0].size + search.quarters[1].size;
  const int right_items = search.quarters[2].size + search.quarters[3].size;
  const WideSum first_width = span * static_cast<WideSum>(search.chunk_target) /
                              static_cast<WideSum>(std::max<std::size_t>(entries, 1));
  for (unsigned t = 0; t < search.threads; ++t) {
    ClosestThread<Sum>& state = states[t];
    if (!state.chunk.allocate_uninitialized(kClosestChunkRoom * search.chunk_target) ||
        !state.scratch.allocate_uninitialized(kClosestChunkRoom * search.chunk_target)) {
      return false;
    }
    state.width =
        static_cast<std::int64_t>(std::max<WideSum>(
            1, std::min<WideSum>({first_width, span, kClosestWidthLimit})));
    state.best = best;
    state.reach = search.margin;
    for (int type = 0; type < 2; ++type) {
      ClosestStream<Sum>& stream = state.streams[type];
      stream.x = &search.quarters[2 * type];
      stream.y = &search.quarters[2 * type + 1];
      stream.offset = type == 0 ? 0 : search.half;
      stream.type = static_cast<std::uint64_t>(type);
      stream.k = search.k;
      stream.least_tag = std::max(0, search.k - right_items);
      stream.most_tag = std::min(search.k, left_items);
      if (!stream.place.allocate_uninitialized(stream.x->subsets.size())) return false;
    }
  }
  return true;
}

// The searched threads' answer: the best pair any of them met, traced
// back to its items, and whether every block was searched (or the search
// stopped at the parity bound, which nothing beats).
template <typename Sum>
ClosestAnswer closest_outcome(const ClosestSearch<Sum>& search, const ClosestThread<Sum>* states) {
  ClosestAnswer answer;
  const ClosestThread<Sum>* winner = nullptr;
  bool failed = false;
  for (unsigned t = 0; t < search.threads; ++t) {
    failed = failed || states[t].failed;
    if (states[t].found && (winner == nullptr || states[t].best < winner->best))
      winner = &states[t];
  }
  const bool exhaustive =
      !failed && (search.stop != 0 ||
                  search.finished_blocks == static_cast<unsigned>(search.block_count));
  if (winner == nullptr) {
    if (exhaustive) answer.result = SearchOutcome::absent;
    answer.exhaustive = exhaustive;
    return answer;
  }
  answer.result = SearchOutcome::found;
  answer.exhaustive = exhaustive;
  answer.difference = winner->best;
  answer.side = search.fixed;
  for (int type = 0; type < 2; ++type) {
    const ClosestQuarter<Sum>& x = search.quarters[2 * type];
    const ClosestQuarter<Sum>& y = search.quarters[2 * type + 1];
    const Sum offset = type == 0 ? 0 : search.half;
    const int count = type == 0 ? winner->best_tag : search.k - winner->best_tag;
    std::uint32_t x_mask = 0;
    std::uint32_t y_mask = 0;
    if (!closest_parts(x, y, winner->best_value[type] - offset, count, x_mask, y_mask)) {
      return ClosestAnswer{};  // cannot happen: the value was made of them
    }
    for (int i = 0; i < x.size; ++i) {
      if ((x_mask >> i & 1U) != 0) answer.side.add(x.item[i]);
    }
    for (int i = 0; i < y.size; ++i) {
      if ((y_mask >> i & 1U) != 0) answer.side.add(y.item[i]);
    }
  }
  return answer;
}

// The planned search on sums of type Sum.
template <typename Sum>
ClosestAnswer closest_search(const Items& items, const ClosestPlan& plan, WideSum bound,
                             const SearchLimits& limits) {
  ClosestAnswer answer;
  ClosestSearch<Sum> search;
  search.limits = &limits;
  search.fixed = plan.fixed;
  search.k = plan.k;
  search.half = static_cast<Sum>(plan.half);
  search.parity = plan.parity;
  if (bound <= WideSum{search.parity}) {  // nothing beats the parity bound
    answer.result = SearchOutcome::absent;
    return answer;
  }
  if (!build_closest_quarters(items, plan, search)) return answer;
  const Sum limit = closest_margin_limit<Sum>();
  const Sum best = static_cast<Sum>(std::min<WideSum>(bound, 2 * WideSum{limit}));
  search.margin = closest_reach(best, search.parity);
  WideSum low = 0;
  WideSum high = 0;
  closest_window(plan, search.margin, low, high);
  if (low >= high) {
    answer.result = SearchOutcome::absent;
    answer.exhaustive = true;
    return answer;
  }
  const std::size_t entries =
      search.quarters[0].subsets.size() * search.quarters[1].subsets.size() +
      search.quarters[2].subsets.size() * search.quarters[3].subsets.size();
  const WideSum span = high - low;
  if (!place_closest_blocks(search, low, span, entries)) return answer;
  ClosestThread<Sum> states[kClosestMostThreads];
  if (!prepare_closest_threads(search, states, entries, span, best)) return answer;
  if (search.threads <= 1 ||
      !limits.workers->run(search.threads, closest_worker<Sum>, &search)) {
    closest_worker<Sum>(&search, 0);
  }
  return closest_outcome(search, states);
}

// The side of `start`'s size nearest to half of `doubled_goal`, measured
// as |2 side - doubled_goal|, keeping the items outside `free_items`
// where `start` puts them: on 64-bit sums where they hold every value,
// else on 128-bit ones (at about the same speed: a window's entries are
// 64-bit keys either way).
ClosestAnswer closest_run(const Items& items, const ItemSet& start, const ItemSet& free_items,
                          WideSum doubled_goal, WideSum bound, const SearchLimits& limits) {
  ClosestPlan plan;
  if (!plan_closest(items, start, free_items, doubled_goal, plan)) return ClosestAnswer{};
  if (closest_fits_64_bits(plan)) return closest_search<std::int64_t>(items, plan, bound, limits);
  return closest_search<WideSum>(items, plan, bound, limits);
}

// Up to 64 items: four quarters hold them.
bool closest_sums_fit(const Items& items) {
  return items.n >= 1 && items.n <= kClosestMostItems;
}

// The item whose weight is farthest from the mean (the last of equals).
int farthest_from_mean(const Items& items) {
  const WideSum total = exact_total(items);
  int farthest = 0;
  WideSum distance = -1;
  for (int i = 0; i < items.n; ++i) {
    const WideSum apart = WideSum{items.w[i]} * items.n - total;
    const WideSum away = apart < 0 ? -apart : apart;
    if (away >= distance) {
      farthest = i;
      distance = away;
    }
  }
  return farthest;
}

// A start of n/2 items, the pivot on its side (`with`) or on the other,
// and every other item free.
void pivot_on_side(const Items& items, int pivot, bool with, ItemSet& start,
                   ItemSet& free_items) {
  int taken = 0;
  if (with) {
    start.add(pivot);
    ++taken;
  }
  for (int i = 0; i < items.n; ++i) {
    if (i == pivot) continue;
    free_items.add(i);
    if (taken < items.n / 2) {
      start.add(i);
      ++taken;
    }
  }
}

// A start of the first n/2 items, every item free.
void every_item_free(const Items& items, ItemSet& start, ItemSet& free_items) {
  for (int i = 0; i < items.n; ++i) {
    free_items.add(i);
    if (i < items.n / 2) start.add(i);
  }
}

// About how many values a search from `start` over `free_items` lists.
std::uint64_t listed_from(const Items& items, const ItemSet& start, const ItemSet& free_items,
                          WideSum total, WideSum bound, std::uint64_t seed) {
  ClosestPlan plan;
  if (!plan_closest(items, start, free_items, total, plan)) return UINT64_MAX;
  return closest_listed_estimate(items, plan, bound, seed);
}

// The same, the pivot kept on the side of n/2 items (`with`) or on the other.
std::uint64_t listed_with_pivot(const Items& items, int pivot, bool with, WideSum total,
                                WideSum bound, std::uint64_t seed) {
  ItemSet start;
  ItemSet free_items;
  pivot_on_side(items, pivot, with, start, free_items);
  return listed_from(items, start, free_items, total, bound, seed);
}

// Whether the two searches that keep the pivot on each side list
// clearly fewer values than one search of every item.
bool pivot_split_pays(const Items& items, int pivot, WideSum total, WideSum bound,
                      std::uint64_t seed) {
  const std::uint64_t with = listed_with_pivot(items, pivot, true, total, bound, seed);
  const std::uint64_t without = listed_with_pivot(items, pivot, false, total, bound, seed);
  ItemSet start;
  ItemSet free_items;
  every_item_free(items, start, free_items);
  const std::uint64_t all = listed_from(items, start, free_items, total, bound, seed);
  if (with == UINT64_MAX || without == UINT64_MAX || all == UINT64_MAX) return false;
  return (with + without) * 10 <= all * static_cast<std::uint64_t>(kClosestSplitMostTenths);
}

// Two searches, the pivot on the side of n/2 items and then on the
// other, the second asked to beat what the first found: together they
// weigh every split. The answer is exhaustive only where both were.
ClosestAnswer closest_pivot_on_each_side(const Items& items, int pivot, WideSum total,
                                         WideSum bound, const SearchLimits& limits) {
  ItemSet start;
  ItemSet free_items;
  pivot_on_side(items, pivot, true, start, free_items);
  const ClosestAnswer with = closest_run(items, start, free_items, total, bound, limits);
  const bool with_found = with.result == SearchOutcome::found;
  // Cut short (the limits ended), or a split that nothing beats.
  if (with.result == SearchOutcome::unknown || (with_found && !with.exhaustive)) return with;
  if (with_found && with.difference <= split_parity(total)) return with;
  start = ItemSet{};
  free_items = ItemSet{};
  pivot_on_side(items, pivot, false, start, free_items);
  const ClosestAnswer without = closest_run(items, start, free_items, total,
                                            with_found ? with.difference : bound, limits);
  if (!with_found || without.result == SearchOutcome::found) return without;
  ClosestAnswer answer = with;
  answer.exhaustive = without.result == SearchOutcome::absent;
  return answer;
}

}  // namespace

// The dispatcher's totals are taken modulo 2^64, and the search reaches
// a total exactly: the two agree only where no sum wraps (weights near
// 2^62 can be close to one another and still add up past 2^63).
bool closest_suits(const Shape& shape) {
  return shape.sums_never_wrap && closest_sums_fit(shape.items);
}

ClosestAnswer closest_most_even(const Items& items, WideSum bound, const SearchLimits& limits) {
  if (!closest_sums_fit(items)) return ClosestAnswer{};
  const WideSum total = exact_total(items);
  const int pivot = farthest_from_mean(items);
  // With n even, a split's two sides both hold n/2 items: searching only
  // the sides that hold one item weighs every split once, over one item
  // fewer (a search 1.4 times shorter). Kept on the side, the item
  // farthest from the mean can leave the others' sums the narrowest
  // reach: one item a third of the others' sum, 60 items, lists 18% of
  // its values where a light one kept lists 45%. Where the sample finds
  // it no better than the last item, the last is kept.
  if (items.n % 2 == 0) {
    const int last = items.n - 1;
    const bool pivot_lists_fewer =
        pivot != last && listed_with_pivot(items, pivot, true, total, bound, limits.seed) <
                             listed_with_pivot(items, last, true, total, bound, limits.seed);
    const int kept = pivot_lists_fewer ? pivot : last;
    ItemSet start;
    ItemSet free_items;
    pivot_on_side(items, kept, true, start, free_items);
    return closest_run(items, start, free_items, total, bound, limits);
  }
  // With n odd, every item free, or the pivot kept on each side in turn
  // over one item fewer, whichever the sample says lists fewer values.
  if (items.n >= 3 && pivot_split_pays(items, pivot, total, bound, limits.seed)) {
    return closest_pivot_on_each_side(items, pivot, total, bound, limits);
  }
  ItemSet start;
  ItemSet free_items;
  every_item_free(items, start, free_items);
  return closest_run(items, start, free_items, total, bound, limits);
}

ClosestAnswer closest_refine(const Items& items, const ItemSet& start, const ItemSet& free_items,
                             WideSum doubled_goal, WideSum bound, const SearchLimits& limits) {
  return closest_run(items, start, free_items, doubled_goal, bound, limits);
}

SearchOutcome closest_find_total(const Items& items, int size, WideSum target, const SearchLimits& limits,
                          ItemSet& witness) {
  if (!closest_sums_fit(items) || size < 0 || size > items.n) return SearchOutcome::unknown;
  ItemSet start;
  ItemSet all;
  for (int i = 0; i < items.n; ++i) {
    if (i < size) start.add(i);
    all.add(i);
  }
  const ClosestAnswer answer = closest_run(items, start, all, 2 * target, 1, limits);
  if (answer.result == SearchOutcome::found) witness = answer.side;
  return answer.result;
}

}  // namespace checker
