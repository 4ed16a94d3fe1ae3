#!/usr/bin/env bash
# Compiles the one-file drop-ins (the checkers, the validators and the test generator of the
# problem-package skeleton and of testlib/) the way judges compile them, with every
# C++ compiler and standard judges offer, and fails on any warning:
# g++ and clang++ at -std=gnu++17 with -O2 -static, the checker-library one
# with -DEJUDGE as ejudge builds it, and each with the MinGW-w64
# cross-compiler for judges that run on Windows (where Wine is there, the
# Windows build also judges the worked example). At gnu++20 and gnu++23 each
# compiler checks the source with -fsyntax-only: the language and the
# warnings of the front end, which is where the standards differ; the
# optimizer's warnings come from the same code at every standard, and the
# two sources that carry the whole search engine take six seconds each to
# optimize.
# usage: compile_dropins.sh DROPIN_DIR
set -euo pipefail
dropins=$1
examples="$(cd "$(dirname "$0")/.." && pwd)/examples"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
compiled=0
# The Windows programs by source name, run under Wine below (the linker
# adds .exe to their names).
declare -A windows_program
# The compiles are independent: as many run at once as there are cores.
parallel=$(nproc 2>/dev/null || echo 2)

# Older Clang knows C++23 only by its draft name: asked once per compiler.
declare -A std23
std23_of() {  # std23_of COMPILER
  if [ -z "${std23[$1]:-}" ]; then
    std23[$1]=gnu++23
    if ! echo 'int main(){}' | "$1" -std=gnu++23 -x c++ -fsyntax-only - 2>/dev/null; then
      echo "note: $1 has no -std=gnu++23; using -std=gnu++2b"
      std23[$1]=gnu++2b
    fi
  fi
}

compile() {  # compile COMPILER STANDARD SOURCE [FLAGS...]
  local cxx=$1 std=$2 source=$3
  shift 3
  if [ "$std" = gnu++23 ]; then
    std23_of "$cxx"
    std=${std23[$cxx]}
  fi
  compiled=$((compiled + 1))
  local mode=(-O2 -static -o "$out/program-$compiled")
  if [ "$std" != gnu++17 ]; then mode=(-fsyntax-only); fi
  if [ "$cxx" = x86_64-w64-mingw32-g++ ] && [ $# = 0 ]; then
    windows_program[$(basename "$source")]=$out/program-$compiled.exe
  fi
  local line="$cxx -std=$std -Wall -Wextra -Werror ${mode[*]:0:2} $* $(basename "$source")"
  printf '%s\n' "$line" > "$out/$compiled.command"
  # Each compile's output and status are kept, to be shown in order.
  ( status=0
    "$cxx" -std="$std" -Wall -Wextra -Werror "${mode[@]}" "$@" "$source" \
      > "$out/$compiled.log" 2>&1 || status=$?
    echo "$status" > "$out/$compiled.status" ) &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
}

for source in "$dropins/kattis/checker.cc" "$dropins/testlib/check.cpp" \
              "$dropins/testlib/validator.cpp" \
              "$dropins/problem-package/input_validators/half_selection/input_validator.cc" \
              "$dropins/problem-package/answer_validators/half_selection/answer_validator.cc" \
              "$dropins/problem-package/generators/gen.cc"; do
  for cxx in g++ clang++; do
    for std in gnu++17 gnu++20 gnu++23; do
      compile "$cxx" "$std" "$source"
    done
  done
  compile x86_64-w64-mingw32-g++ gnu++17 "$source"
done
compile g++ gnu++17 "$dropins/testlib/check.cpp" -DEJUDGE
wait
failures=0
for i in $(seq 1 "$compiled"); do
  cat "$out/$i.command" "$out/$i.log"
  if [ "$(cat "$out/$i.status")" != 0 ]; then failures=$((failures + 1)); fi
done
if [ "$failures" != 0 ]; then
  echo "$failures of $compiled compiles failed or warned"
  exit 1
fi

if command -v wine >/dev/null 2>&1; then
  WINEDEBUG=-all wine "${windows_program[check.cpp]}" "$examples/input" "$examples/output" "$examples/reference" \
    2>"$out/comment" || { echo "the Windows build rejected the worked example:"; cat "$out/comment"; exit 1; }
  echo "Windows build under Wine: $(tr -d '\r' <"$out/comment")"
  WINEDEBUG=-all wine "${windows_program[validator.cpp]}" <"$examples/input" 2>"$out/comment" ||
    { echo "the Windows validator rejected the worked example:"; cat "$out/comment"; exit 1; }
  echo "Windows validator under Wine: the worked example's input is valid"
fi
echo "$compiled compiled with no warning"
