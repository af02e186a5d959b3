#!/usr/bin/env bash
# BAPCtools on the packages the built generators write in the format it
# reads (2025-09): `bt validate` and `bt run` must pass (BAPCtools exits 1 on
# any error or warning, or a submission without its verdict) on the seating
# package and on the pass-fail pile package.  The scored pile package is not
# checked: BAPCtools refuses `type: scoring`.
#
#   bapctools.sh SEATGEN PILEGEN
#
# BAPCTOOLS_HOME is a BAPCtools work tree (written for its commit
# b6e8c800a23dbc8a99f2455fa54c49e2264cc6de); skipped, with the reason, when
# it is not set or BAPCtools cannot run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

seatgen=$1 pilegen=$2
[ -n "${BAPCTOOLS_HOME:-}" ] || skip "BAPCTOOLS_HOME is not set (a BAPCtools work tree)"
bt=$BAPCTOOLS_HOME/bin/tools.py
[ -f "$bt" ] || fail "BAPCTOOLS_HOME=$BAPCTOOLS_HOME has no bin/tools.py"
python=/usr/bin/python3
[ -x "$python" ] || python=$(command -v python3) || skip "no python3 for BAPCtools"
# Its modules, as the Debian packages that hold them; typing_extensions and
# vermin come from bapctools_shims where Debian lacks them.
missing=()
for module in argcomplete:python3-argcomplete colorama:python3-colorama dateutil:python3-dateutil \
              ruamel.yaml:python3-ruamel.yaml; do
  "$python" -c "import ${module%%:*}" 2>/dev/null || missing+=("${module#*:}")
done
# Its "python3" language is PyPy; without it every run warns.
command -v pypy3 >/dev/null || missing+=(pypy3)
[ ${#missing[@]} = 0 ] || skip "BAPCtools needs ${missing[*]} (apt-get install ${missing[*]})"

make_work
mkdir "$work/tmp"

# Runs bt COMMAND in the package folder PACKAGE_DIR, its temporary files and
# its configuration (a record of every problem's uuid, which would otherwise
# warn of an earlier package with the same one) in the test's folder; shows
# the last lines, and all when it fails.
bt() {
  local dir=$1 command=$2 log status=0
  log=$dir.$command.log
  (cd "$dir" && TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config PYTHONPATH=$here/bapctools_shims${PYTHONPATH:+:$PYTHONPATH} \
     "$python" "$bt" "$command" --no-bar) >"$log" 2>&1 || status=$?
  echo "== bt $command on $(basename "$dir"): status $status"
  if [ "$status" != 0 ]; then
    cat "$log"
    return 1
  fi
  tail -n 3 "$log"
}

make_package "$seatgen" "$work/seating" --format 2025-09
make_package "$pilegen" "$work/pilespassfail" --format 2025-09 --pass-fail
failed=0
for dir in "$work/seating" "$work/pilespassfail"; do
  bt "$dir" validate || failed=1
  bt "$dir" run || failed=1
done
[ "$failed" = 0 ] || fail "BAPCtools did not pass every package"
