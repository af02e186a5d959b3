#!/usr/bin/env bash
# verifyproblem on the packages the built generators write: each must be
# checked with 0 errors and 0 warnings, save the warnings argued below, and
# every submission must get the verdict its folder names, within the time
# limit (not only "with extra time").
#
#   verifyproblem.sh ROOT SEATGEN PILEGEN
#
# The tool is ${PROBLEMTOOLS_VERIFY:-ROOT/../shared/tools/verifyproblem},
# which sets problemtools up on first use (its Python modules from Debian,
# installed when missing, which needs root).  The statement part is left
# out: it needs plasTeX, which is missing there.  Skipped, with the reason,
# where the tool cannot run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

root=$1 seatgen=$2 pilegen=$3
tool=${PROBLEMTOOLS_VERIFY:-$root/../shared/tools/verifyproblem}
parts=(config data validators graders submissions)

# The warnings verifyproblem gives on a package of format 2023-07, as
# extended regular expressions, each with the reason it stands; a legacy
# package must have none.
draft_warnings=(
  # problemtools says it of every package of this format, the one asked for.
  '^WARNING Support for version 2023-07-draft is very incomplete\.'
  # 2023-07 names a partial score in submissions.yaml, which this
  # problemtools does not read; it judges the legacy folder still, as a
  # partially accepted submission, and its verdict is checked below.
  '^WARNING Directory submissions/partially_accepted is not part of format version 2023-07-draft, but part of legacy$'
)

[ -x "$tool" ] || skip "no verifyproblem at $tool (set PROBLEMTOOLS_VERIFY to one)"
command -v python3 >/dev/null || skip "no python3 for verifyproblem"
if ! /usr/bin/python3 -c "import yaml, colorlog" 2>/dev/null; then
  if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
    skip "verifyproblem needs the Debian packages python3-yaml and python3-colorlog, and installing them needs root and apt-get"
  fi
fi
make_work
# The first run sets the tool up: a failure there is a tool that cannot run
# here, not a fault of the packages.
if ! "$tool" --help >"$work/setup.log" 2>&1; then
  skip "verifyproblem cannot be set up here: $(tail -n 1 "$work/setup.log")"
fi

# Checks one package: verify PACKAGE_DIR [ARGUED_WARNING_PATTERN...].
verify() {
  local dir=$1 name log last sub base warning argued pattern ok=1
  shift
  local argued_warnings=("$@")
  name=$(basename "$dir")
  log=$dir.verify.log
  local status=0
  "$tool" -p "${parts[@]}" -- "$dir" >"$log" 2>&1 || status=$?
  last=$(tail -n 1 "$log")
  echo "$name: $last"
  if [ "$status" != 0 ]; then
    cat "$log"
    echo "$name: verifyproblem exited with status $status" >&2
    return 1
  fi
  if ! [[ $last =~ ^$name\ tested:\ 0\ errors,\ [0-9]+\ warnings?$ ]]; then
    cat "$log"
    echo "$name: not 0 errors" >&2
    return 1
  fi
  while IFS= read -r warning; do
    argued=0
    for pattern in "${argued_warnings[@]}"; do
      [[ $warning =~ $pattern ]] && argued=1
    done
    if [ "$argued" = 0 ]; then
      echo "$name: a warning not argued: $warning" >&2
      ok=0
    fi
  done < <(grep '^WARNING' "$log" || true)
  while IFS= read -r sub; do
    base=$(basename "$sub")
    if ! grep -Eq "^ +[A-Z]+ submission $(printf '%s' "$base" | sed 's/[.[\*^$]/\\&/g') \(.*\) OK: " "$log"; then
      echo "$name: submission $sub did not get its verdict (within the time limit)" >&2
      ok=0
    fi
  done < <(submissions_of "$dir")
  if [ "$ok" = 0 ]; then
    cat "$log"
    return 1
  fi
}

# Package folders are named as problemtools wants a problem's short name: [a-z0-9]+.
make_package "$seatgen" "$work/seating"
make_package "$pilegen" "$work/piles"
make_package "$pilegen" "$work/pilespassfail" --pass-fail
make_package "$seatgen" "$work/seatinglegacy" --format legacy
make_package "$pilegen" "$work/pileslegacy" --format legacy
failed=0
for dir in "$work/seating" "$work/piles" "$work/pilespassfail"; do
  verify "$dir" "${draft_warnings[@]}" || failed=1
done
for dir in "$work/seatinglegacy" "$work/pileslegacy"; do
  verify "$dir" || failed=1
done
[ "$failed" = 0 ] || fail "verifyproblem did not accept every package"
