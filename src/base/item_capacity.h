#ifndef CHECKER_ITEM_CAPACITY_H
#define CHECKER_ITEM_CAPACITY_H

#include <cstdint>

namespace checker {

// The most items a test can hold. Items are numbered from 1 and the
// check's tables have 105 slots, slot 0 unused; everything sized by the
// item count (the search engine's item sets, its exact sums) derives from
// this one constant or is guarded by a static_assert that names it.
constexpr std::int64_t kItemCapacity = 104;

}  // namespace checker

#endif  // CHECKER_ITEM_CAPACITY_H
