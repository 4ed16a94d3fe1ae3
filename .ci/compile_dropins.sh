#!/usr/bin/env bash
# Compiles the one-file drop-ins (the checkers, the validators and the test generator of the
# problem-package skeleton and of testlib/) the way judges compile them, with every
# C++ compiler and standard judges offer, and fails on any warning:
# g++ and clang++ at -std=gnu++17, gnu++20 and gnu++23 with -O2 -static,
# the checker-library one with -DEJUDGE as ejudge builds it, and both with
# the MinGW-w64 cross-compiler for judges that run on Windows (where Wine is
# there, the Windows build also judges the worked example).
# usage: compile_dropins.sh DROPIN_DIR
set -euo pipefail
dropins=$1
examples="$(cd "$(dirname "$0")/.." && pwd)/examples"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
compiled=0

compile() {  # compile COMPILER STANDARD SOURCE [FLAGS...]
  local cxx=$1 std=$2 source=$3
  shift 3
  # Older Clang knows C++23 only by its draft name.
  if [ "$std" = gnu++23 ] && ! echo 'int main(){}' | "$cxx" -std=gnu++23 -x c++ -fsyntax-only - 2>/dev/null; then
    echo "note: $cxx has no -std=gnu++23; using -std=gnu++2b"
    std=gnu++2b
  fi
  echo "$cxx -std=$std -Wall -Wextra -Werror -O2 -static $* $(basename "$source")"
  "$cxx" -std="$std" -Wall -Wextra -Werror -O2 -static "$@" -o "$out/program" "$source"
  compiled=$((compiled + 1))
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

if command -v wine >/dev/null 2>&1; then
  x86_64-w64-mingw32-g++ -std=gnu++17 -O2 -static -o "$out/check.exe" "$dropins/testlib/check.cpp"
  WINEDEBUG=-all wine "$out/check.exe" "$examples/input" "$examples/output" "$examples/reference" \
    2>"$out/comment" || { echo "the Windows build rejected the worked example:"; cat "$out/comment"; exit 1; }
  echo "Windows build under Wine: $(tr -d '\r' <"$out/comment")"
  x86_64-w64-mingw32-g++ -std=gnu++17 -O2 -static -o "$out/validator.exe" "$dropins/testlib/validator.cpp"
  WINEDEBUG=-all wine "$out/validator.exe" <"$examples/input" 2>"$out/comment" ||
    { echo "the Windows validator rejected the worked example:"; cat "$out/comment"; exit 1; }
  echo "Windows validator under Wine: the worked example's input is valid"
fi
echo "$compiled compiled with no warning"
