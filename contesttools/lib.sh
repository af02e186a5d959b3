# Shared by the contest-tool tests: their exit statuses, and the packages the
# built generators write, each test in a temporary folder of its own.
#
# Exit statuses: 0 passed, 1 failed, 77 skipped (CTest's SKIP_RETURN_CODE).

skip_status=77

# Ends the test as skipped, saying why.
skip() {
  echo "SKIPPED: $*"
  exit "$skip_status"
}

# Ends the test as failed, saying why.
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A fresh temporary folder, removed when the test ends, in $work.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/contesttools.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# Writes a package: make_package GENERATOR DIR [OPTIONS...], the generator's
# messages kept in DIR.log and shown when it fails.
make_package() {
  local generator=$1 dir=$2
  shift 2
  if ! "$generator" --package "$dir" "$@" >"$dir.log" 2>&1; then
    cat "$dir.log" >&2
    fail "$(basename "$generator") --package $dir $* failed"
  fi
}

# The submissions of a package, one a line, as SUBDIR/NAME (a file or a
# directory directly under submissions/SUBDIR).
submissions_of() {
  local dir=$1 entry
  for entry in "$dir"/submissions/*/*; do
    [ -e "$entry" ] || continue
    echo "${entry#"$dir"/submissions/}"
  done
}
