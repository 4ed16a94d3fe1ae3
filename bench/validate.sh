#!/usr/bin/env bash
# The --validate engine against a plain baseline, on test sets generated
# with fixed seeds (bench/validate_bench.cc), one row per target:
#   contest      weights up to 10^9 in absolute value, references from a
#                planted perfect split or a random half, 2 to 104 items
#   wide         any 64-bit weights, a reachable total, 20 to 104 items
#                (two tests a size, five from 90 items on),
#                3 s per test
#   band         any 64-bit weights, 44 to 88 items (density about one),
#                five planted halves and two random totals a size,
#                the default 10 s per test
#   unreachable  totals out of reach by construction: weights up to 10^7
#                (a gap above the lightest half, a shared residue, beyond
#                the heaviest half), and 64-bit weights for n <= 40
#   shapes       weights sharing a residue modulo 2^55 or 2^58, clustered
#                around 10^9 or 10^15, two or nine distinct weights, at
#                n = 43 to 103, references from a split, 1 s per test
#   solve        --solve's search (baseline: balanced differencing, BLDM)
#                on random 56-bit weights (42 to 64 items), planted
#                perfect splits, one heavy item at 51 and 104 items (half
#                the others' sum, or at the edge of what they balance),
#                contest weights, and the frontier at other widths (one
#                item a third of 56-bit others at 51 and 61 items, weights
#                up to INT64_MAX / n of one sign and of both at 52 and 58),
#                the default 10 s per test; a table of
#                each test (proved, difference, BLDM's, ratio, time,
#                --validate again on the solved reference) follows
# Each row runs once per engine under /usr/bin/time -v; the script prints
# the tests decided, the median and worst time per test and the peak
# resident memory of each, side by side.
#
# usage: [ROWS="band ..."] bench/validate.sh [smoke]      (needs /usr/bin/time)
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-}

cmake --preset bench > /dev/null
cmake --build --preset bench --target validate_bench > /dev/null
bench=$PWD/build/release/bench/validate_bench

echo "machine: $(uname -srm), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo
echo "| row | engine | tests | decided | median | worst (items) | peak RSS | items:ms per test (! = undecided, u = random total; band: wall/CPU ms) |"
echo "|---|---|---|---|---|---|---|---|"
tables=""
for row in ${ROWS:-contest wide unreachable shapes band solve}; do
  for engine in engine baseline; do
    # The baseline's plain meet-in-the-middle takes half a minute on the
    # band's smallest test: CI's smoke run leaves it out.
    [[ $row == band && $engine == baseline && $scale == smoke ]] && continue
    out=$( { /usr/bin/time -v "$bench" "$row" "$engine" $scale; } 2>&1 )
    line=$(grep "^$row " <<< "$out")
    if [[ $row == solve && $engine == engine ]]; then
      tables+=$'\n'"$(grep '^|' <<< "$out")"$'\n'
    fi
    rss=$(awk -F': ' '/Maximum resident/ {print $2}' <<< "$out")
    field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<< "$line"; }
    sizes=$(sed -n 's/.* n: \(.*\)/\1/p' <<< "$line")
    echo "| $row | $engine | $(field tests) | $(field decided) | $(field median_ms) ms | $(field worst_ms) ms ($(field worst_n)) | $((rss / 1024)) MiB | ${sizes:--} |"
  done
done
printf '%s' "$tables"
