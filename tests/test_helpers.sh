# Sourced by the end-to-end scripts: counts the cases that pass and fail,
# and ends with the line CTest's log shows ("N passed, N failed") and an
# exit status of 0 only when none failed.
passed=0
failed=0

# fail MESSAGE...: one failed case, said on standard output.
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# pass: one case passed.
pass() {
  passed=$((passed + 1))
}

# finish: the counts, then the exit status.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
  exit
}
