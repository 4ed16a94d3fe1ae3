#!/usr/bin/env bash
# --solve makes a reference that --validate proves, and an answer that the
# check accepts: on contest-sized inputs (weights up to 2^30), on 64-bit
# weights whose sums still fit 64 bits, and on weights whose sums do not.
#   exit 0 (most even)  -> --validate says "valid" and exits 0
#   exit 1 (not judged) -> --validate says "valid" with its note on 64 bits
#   --answer FILE       -> the six-argument check gives Right! against it
# usage: solve_roundtrip_test.sh CHECKER
set -u
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/test_helpers.sh"

# make_input N BITS SEED: N weights of up to BITS bits, random signs.
make_input() {
  local n=$1 bits=$2 i value line=""
  RANDOM=$3
  for ((i = 0; i < n; i++)); do
    value=$((((RANDOM << 45) ^ (RANDOM << 30) ^ (RANDOM << 15) ^ RANDOM) & ((1 << bits) - 1)))
    if ((RANDOM & 1)); then value=$((-value)); fi
    line+="${line:+ }$value"
  done
  printf '%s\n%s\n' "$n" "$line"
}

# roundtrip NAME N BITS SEED EXPECTED_SOLVE_STATUS; an input already
# written to NAME.in is kept when N is "-".
roundtrip() {
  local name=$1 expected=$5 status verdict
  if [ "$2" != - ]; then make_input "$2" "$3" "$4" >"$work/$name.in"; fi
  "$checker" --solve --time-limit 20 --answer "$work/$name.out" "$work/$name.in" \
    >"$work/$name.ans" 2>"$work/$name.err"
  status=$?
  if [ "$status" != "$expected" ]; then
    fail "$name: --solve exited $status, expected $expected: $(cat "$work/$name.err")"
    return
  fi
  "$checker" --validate "$work/$name.in" "$work/$name.ans" >"$work/$name.val"
  status=$?
  verdict=$(tail -n 1 "$work/$name.val")
  if [ "$status" != 0 ] || [ "$verdict" != valid ]; then
    fail "$name: --validate exited $status ($verdict) on the reference $(cat "$work/$name.ans")"
    cat "$work/$name.val"
    return
  fi
  if [ "$expected" = 0 ] && ! grep -q '^most even:' "$work/$name.val"; then
    fail "$name: --validate did not prove the reference most even"
    return
  fi
  if [ "$expected" = 1 ] && ! grep -q '^note: ' "$work/$name.val"; then
    fail "$name: --validate gave no note on sums past 64 bits"
    return
  fi
  "$checker" "$work/$name.in" "$work/$name.out" "$work/$name.ans" unused \
    "$work/$name.score" "$work/$name.message"
  if [ "$(cat "$work/$name.message")" != "Right!" ]; then
    fail "$name: the check rejected the answer --solve wrote"
    return
  fi
  pass
}

roundtrip contest-104 104 30 1 0
roundtrip contest-41 41 30 2 0  # meet-in-the-middle
roundtrip contest-odd-51 51 30 3 0
roundtrip contest-one 1 30 4 0
roundtrip wide-7 7 56 5 0       # sides far apart: exhaustive proof
roundtrip wide-30 30 56 6 0
roundtrip wide-45 45 40 9 0
roundtrip wide-104 104 56 8 0   # the random search meets a perfect split
roundtrip wrapping-104 104 62 9 1
printf '3\n9223372036854775807 9223372036854775807 -5\n' >"$work/wrapping-3.in"
roundtrip wrapping-3 - - - 1

# Inputs that make no reference: exit 3, nothing on standard output.
printf '3\n1 2 3 4\n' >"$work/extra.in"
printf '105\n' >"$work/over.in"
printf '0\n' >"$work/empty.in"
printf '2\n1 x\n' >"$work/word.in"
for name in extra over empty word missing; do
  "$checker" --solve "$work/$name.in" >"$work/$name.ans" 2>"$work/$name.err"
  status=$?
  if [ "$status" != 3 ] || [ -s "$work/$name.ans" ] || ! grep -q '^error: ' "$work/$name.err"; then
    fail "$name: --solve exited $status, wrote '$(cat "$work/$name.ans")', said '$(cat "$work/$name.err")'"
  else
    pass
  fi
done

finish
