#!/usr/bin/env bash
# The kill table: every wrong submission on every test family, at a small,
# a middle, a large and the largest n, judged by the real checker as the
# problem-package tools call it. Prints which family rejects which wrong
# submission, and checks on the way that the accepted submission passes
# every test and that every input passes the input validator.
#
# usage: bench/kill_table.sh BUILD_DIR [SEEDS]
#   BUILD_DIR  a native build of the project with its tests (gen, checker,
#              input_validator, engine_solution, wrong_submissions/*; other
#              builds make the submissions only when asked), e.g. build/release
#   SEEDS      seeds per family and size (default 2)
# A cell lists the sizes whose tests reject the submission: S (10 items),
# M (30), L (64; 40 for wrapdiff, whose references the engine proves only
# up to about 40 items), X (104); odd takes one item less.
set -u
build=$1
seeds=${2:-2}
gen=$build/gen
checker=$build/checker
validator=$build/input_validator
accepted=$build/engine_solution
wrong_dir=$build/wrong_submissions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# judge_verdict: the program's run and the checker's verdict, as the
# package tests judge.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/test_helpers.sh"

families=(random fewvals sorted negmix odd planted plantedneg heavy nearlimit "nearlimit --negative" wrapdiff band)
wrong=()
for program in "$wrong_dir"/*; do wrong+=("$(basename "$program")"); done

declare -A killed
problems=0
tests=0
for family in "${families[@]}"; do
  name=${family%% *}
  label=$name
  [ "$family" != "$name" ] && label=nearlimit-neg
  for size in S M L X; do
    case $size in
      S) n=10 ;; M) n=30 ;; L) n=64 ;; X) n=104 ;;
    esac
    [ "$name" = wrapdiff ] && [ $size = L ] && n=40
    for seed in $(seq 1 "$seeds"); do
      test=$work/test
      # The reference as the package's generator writes it: planted, or
      # proved by the engine.
      # shellcheck disable=SC2086
      if ! "$gen" $family $n $seed --answer "$test.ans" >"$test.in" 2>"$work/gen.err"; then
        echo "gen $family $n $seed --answer failed: $(head -c 200 "$work/gen.err")"
        problems=$((problems + 1))
        continue
      fi
      "$validator" <"$test.in"
      if [ $? != 42 ]; then
        echo "input validator rejects $family $n $seed"
        problems=$((problems + 1))
      fi
      tests=$((tests + 1))
      verdict=$(judge_verdict "$checker" "$accepted" "$test" "$work")
      if [ "$verdict" != AC ]; then
        echo "the accepted submission gets $verdict on $family $n $seed"
        problems=$((problems + 1))
      fi
      for program in "${wrong[@]}"; do
        verdict=$(judge_verdict "$checker" "$wrong_dir/$program" "$test" "$work")
        case $verdict in
          AC) ;;
          WA) [[ ${killed[$program,$label]:-} == *$size* ]] || killed[$program,$label]+=$size ;;
          *) echo "$program gets $verdict on $family $n $seed (a wrong submission must get WA)"
             problems=$((problems + 1)) ;;
        esac
      done
    done
  done
done

labels=()
for family in "${families[@]}"; do
  name=${family%% *}
  [ "$family" != "$name" ] && name=nearlimit-neg
  labels+=("$name")
done
printf '%-23s' "wrong submission"
for label in "${labels[@]}"; do printf ' %-*s' $(( ${#label} > 4 ? ${#label} : 4 )) "$label"; done
printf '\n'
for program in "${wrong[@]}"; do
  printf '%-23s' "$program"
  for label in "${labels[@]}"; do
    printf ' %-*s' $(( ${#label} > 4 ? ${#label} : 4 )) "${killed[$program,$label]:--}"
  done
  printf '\n'
done
for label in "${labels[@]}"; do
  any=
  for program in "${wrong[@]}"; do [ -n "${killed[$program,$label]:-}" ] && any=1; done
  [ -z "$any" ] && echo "the family $label rejects no wrong submission"
done
echo "$tests tests, $seeds seeds per family and size; $problems problems"
[ "$problems" = 0 ]
