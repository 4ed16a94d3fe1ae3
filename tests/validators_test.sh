#!/usr/bin/env bash
# Compiles the validators' one-file sources with each judge's own command
# and calls them exactly as that judge does:
#   problemtools  every .cc of the folder with its C++ line (static);
#                 `run [input_validator_flags] < test.in`, 42 valid, else invalid
#   BAPCtools     its own C++ line, run from a feedback folder:
#                 `input_validator [input_validator_args] < test.in` and
#                 `answer_validator test.in [output_validator_args] < test.ans`,
#                 exactly 42 or 43
#   Polygon       testlib/validator.cpp alone, `validator --testset NAME
#                 --group NAME < INPUT`, 0 valid, non-zero with a message
# usage: validators_test.sh DROPIN_DIR PROJECT_DIR
set -u
dropins=$1
project=$2
cxx=${CXX_FOR_DROPINS:-g++}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/test_helpers.sh"

# build NAME SOURCE COMMAND...: the source alone in a folder, compiled there
# as the judge compiles it (compile_start); built checks every compile.
build() {
  local name=$1 source=$2
  shift 2
  mkdir -p "$work/$name"
  cp "$source" "$work/$name/"
  compile_start "$work/$name" "$@"
}
skeleton=$dropins/problem-package
problemtools_cxx="$cxx -g -O2 -std=gnu++23 -static -o run *.cc -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive"
bapctools_cxx="$cxx -g -O2 -std=gnu++23 -o run *.cc -Wall -Wfatal-errors"
build bapctools-answer "$skeleton/answer_validators/half_selection/answer_validator.cc" "$bapctools_cxx"
build problemtools-answer "$skeleton/answer_validators/half_selection/answer_validator.cc" "$problemtools_cxx"
build problemtools-input "$skeleton/input_validators/half_selection/input_validator.cc" "$problemtools_cxx"
build bapctools-input "$skeleton/input_validators/half_selection/input_validator.cc" "$bapctools_cxx"
build polygon "$dropins/testlib/validator.cpp" "$cxx -O2 -std=gnu++17 -o validator validator.cpp"
compile_wait
[ "$failed" = 0 ] || finish
feedback=$work/test.feedbackdir
mkdir -p "$feedback"

# expect_status NAME EXPECTED STDERR_PATTERN COMMAND...: standard input is
# the caller's; the command runs in $run_in (the judge's working folder).
run_in=$work
expect_status() {
  local name=$1 expected=$2 pattern=$3 status
  shift 3
  (cd "$run_in" && exec "$@") >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" != "$expected" ]; then
    fail "$name: exit $status, expected $expected: $(head -c 300 "$work/err")"
  elif [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err"; then
    fail "$name: standard error lacks '$pattern': $(head -c 300 "$work/err")"
  else
    pass
  fi
}

# Input files, each with whether the layout takes it. The invalid ones are
# the changes verifyproblem makes to a valid test, and the other ways out.
hundred_four="104\n$(seq -s ' ' 1 104)"
input_cases=(
  "valid|worked-example|4\n1 2 3 4\n"
  "valid|one-item|1\n-7\n"
  "valid|capacity|$hundred_four\n"
  "valid|extremes|2\n-9223372036854775808 9223372036854775807\n"
  "invalid|space-added|4\n1  2 3 4\n"
  "invalid|space-at-line-end|4 \n1 2 3 4\n"
  "invalid|space-after-last|4\n1 2 3 4 \n"
  "invalid|newline-added|4\n\n1 2 3 4\n"
  "invalid|newline-at-end|4\n1 2 3 4\n\n"
  "invalid|leading-zeros|4\n0000000001 2 3 4\n"
  "invalid|leading-zero-in-n|04\n1 2 3 4\n"
  "invalid|trailing-junk|4\n1 2 3 4\nq7#x"
  "invalid|n-105|105\n$(seq -s ' ' 1 105)\n"
  "invalid|n-0|0\n\n"
  "invalid|minus-zero|2\n-0 1\n"
  "invalid|plus-five|2\n+5 1\n"
  "invalid|too-few|4\n1 2 3\n"
  "invalid|too-many|4\n1 2 3 4 5\n"
  "invalid|windows-line-ends|4\r\n1 2 3 4\r\n"
  "invalid|no-final-newline|4\n1 2 3 4"
  "invalid|above-64-bits|1\n9223372036854775808\n"
  "invalid|not-a-number|2\n1 x\n"
  "invalid|empty|"
)
for entry in "${input_cases[@]}"; do
  IFS='|' read -r kind name text <<<"$entry"
  printf "$text" >"$work/$name.in"
  if [ "$kind" = valid ]; then
    expect_status "problemtools input $name" 42 "" "$work/problemtools-input/run" <"$work/$name.in"
    run_in=$feedback expect_status "bapctools input $name" 42 "" "$work/bapctools-input/run" <"$work/$name.in"
    expect_status "polygon $name" 0 "" "$work/polygon/validator" --testset tests --group 1 <"$work/$name.in"
  else
    expect_status "problemtools input $name" 43 "line " "$work/problemtools-input/run" <"$work/$name.in"
    run_in=$feedback expect_status "bapctools input $name" 43 "line " "$work/bapctools-input/run" <"$work/$name.in"
    expect_status "polygon $name" 3 "^FAIL .*line " "$work/polygon/validator" --testset tests --group 1 <"$work/$name.in"
  fi
done

# The setter's bounds, as input_validator_flags / input_validator_args.
input=$work/worked-example.in
expect_status "bounds met" 42 "" "$work/problemtools-input/run" --min-n 4 --max-n 4 --min-weight 1 --max-weight 4 <"$input"
expect_status "max-n" 43 "outside 1..3" "$work/problemtools-input/run" --max-n 3 <"$input"
expect_status "max-weight" 43 "outside -9223372036854775808..3" "$work/problemtools-input/run" --max-weight=3 <"$input"
expect_status "min-weight" 43 "outside 2..9223372036854775807" "$work/problemtools-input/run" --min-weight 2 <"$input"
expect_status "bounds beyond capacity" 2 "usage: " "$work/problemtools-input/run" --max-n 105 <"$input"
expect_status "unknown flag" 2 "usage: " "$work/problemtools-input/run" --max-items 3 <"$input"
expect_status "bapctools constraints file" 42 "" "$work/bapctools-input/run" --constraints-file "$work/constraints" <"$input"
expect_status "polygon bounds" 3 "^FAIL " "$work/polygon/validator" --group 1 --max-n 3 --testset tests <"$input"
# The Polygon-style one names itself as invoked (argv[0]'s base name), in
# its FAIL line and usage.
expect_status "polygon unknown flag" 3 "^FAIL validator: unknown argument '--bogus'" "$work/polygon/validator" --bogus <"$input"
expect_status "polygon usage" 3 "^usage: validator \[--testset NAME\]" "$work/polygon/validator" --bogus <"$input"
ln -s validator "$work/polygon/val"
expect_status "polygon named as invoked" 3 "^FAIL val: unknown argument '--bogus'" "$work/polygon/val" --bogus <"$input"
expect_status "polygon usage as invoked" 3 "^usage: val \[--testset NAME\]" "$work/polygon/val" --bogus <"$input"

# Answer files: --validate's questions, 42 only when all pass.
examples=$project/examples
printf '5 5\n' >"$work/right.ans"
printf '3 7\n' >"$work/less-even.ans"
printf '5 6\n' >"$work/two-splits.ans"
printf '11 11\n' >"$work/unreachable.ans"
printf '5 5\nmore\n' >"$work/more-text.ans"
printf '5\n' >"$work/one-total.ans"
answer() {  # answer NAME EXPECTED PATTERN ANS ARGS...
  local name=$1 expected=$2 pattern=$3 ans=$4
  shift 4
  run_in=$feedback expect_status "answer $name" "$expected" "$pattern" \
    "$work/bapctools-answer/run" "$examples/input" "$@" <"$ans"
}
answer right 42 "" "$work/right.ans"
answer right-with-output-flags 42 "" "$work/right.ans" case_sensitive space_change_sensitive
answer less-even 43 "a split more even" "$work/less-even.ans"
answer less-even-not-asked 42 "" "$work/less-even.ans" --no-evenness
answer two-splits 43 "warning: " "$work/two-splits.ans"
answer unreachable 43 "error: no half reaches either total" "$work/unreachable.ans"
answer more-text 43 "more after the totals' line" "$work/more-text.ans"
answer more-text-any-spacing 43 "holds more after its two totals" "$work/more-text.ans" --any-spacing
answer one-total 43 "after the first total" "$work/one-total.ans"
answer one-total-any-spacing 43 "error: " "$work/one-total.ans" --any-spacing
# The changes BAPCtools makes to a valid answer file (its generic invalid
# answers), and the layout dropped on request.
bapctools_answer_changes=("5 5\n\n" "5 5 \n" "5 5" "5 5\r\n" " 5 5\n" "05 5\n" "+5 5\n" "5 5 42\n")
for change in "${bapctools_answer_changes[@]}"; do
  printf "$change" >"$work/changed.ans"
  answer "layout $(printf '%q' "$change")" 43 "answer_validator: " "$work/changed.ans"
done
printf '5\n5\n' >"$work/two-lines.ans"
answer two-lines 43 "the layout is" "$work/two-lines.ans"
answer two-lines-any-spacing 42 "" "$work/two-lines.ans" --any-spacing
answer unknown-option 2 "usage: answer_validator" "$work/right.ans" --evenness
answer constraints-file 42 "" "$work/right.ans" --constraints-file "$work/constraints"
run_in=$feedback expect_status "answer missing input" 43 "cannot be opened: No such file or directory" \
  "$work/bapctools-answer/run" "$work/missing.in" <"$work/right.ans"
expect_status "answer problemtools build" 42 "" "$work/problemtools-answer/run" "$examples/input" <"$work/right.ans"
# An undecided question never passes. sixty.ans is the most even split of
# 60 wide weights (sides 4 apart), which `checker --solve --time-limit 20`
# proves in about 11 s: in 0.3 s neither that proof nor a more even split
# (there is none) can be found. A split --solve found in a moment was not
# always the best, and the validator then sometimes found a better one.
run_in=$feedback expect_status "answer undecided" 43 "^undecided: " \
  "$work/bapctools-answer/run" "$project/tests/solve/sixty.in" --time-limit 0.3 <"$project/tests/solve/sixty.ans"

finish
