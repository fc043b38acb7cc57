# Sourced by the install tests: a scratch folder removed at the end, and check(), which counts a
# failed condition and goes on, so that one run reports every fault. End with finish_checks.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # check MESSAGE COMMAND...
  local message=$1
  shift
  if ! "$@"; then
    echo "FAILED: $message"
    failures=$((failures + 1))
  fi
}

finish_checks() {
  [ "$failures" -eq 0 ] && echo "PASSED" || exit 1
}
