#!/usr/bin/env bash
# DOMjudge's judging of the packages the built generators write, emulated
# step by step as DOMjudge does it at commit
# a023fd3ec375f6baec9a1293dfd2ba12c76a51b2, on the seating package and on the
# pile package as pass-fail (DOMjudge's default problem type): every
# submission must get the result its folder names.
#
#   domjudge.sh SEATGEN PILEGEN
#
# What is emulated, and where DOMjudge does it:
# - Import (webapp/src/Service/ImportProblemService.php): problem.yaml's
#   name, type (none: pass-fail), validator_flags and limits (time_limit,
#   default 10 s; output, MiB); the output validator from the files under
#   output_validators/ or output_validator (one folder); the tests
#   data/sample/**.in then data/secret/**.in, each in name order, each with
#   its .ans; a test's group is its folder, when that folder holds
#   testdata.yaml or test_group.yaml, whose output_validator_flags replace
#   the problem's validator_flags; the submissions submissions/DIR/FILE (or
#   the files of submissions/DIR/SUB/), their language by extension, at most
#   256 KiB (sourcesize_limit), their expected result the folder's name
#   (accepted: CORRECT, wrong_answer: WRONG-ANSWER, time_limit_exceeded:
#   TIMELIMIT, run_time_error: RUN-ERROR), which an @EXPECTED_RESULTS@ line
#   must not contradict.
# - The validator's build (judge/judgedaemon.main.php,
#   fetchExecutableInternal): its own build script, or its run script, or
#   for a C++ file `g++ -Wall -O2 -std=gnu++20 FILE -o run`, in its folder.
# - A submission's build: DOMjudge's default C++ language,
#   sql/files/defaultdata/cpp/run: `g++ -x c++ -Wall -O2 -static -pipe -o
#   program FILES` (no -std: GCC's default); C likewise with gcc.
# - Each test (judgedaemon.main.php, testcaseRunInternal): in a fresh pass
#   folder, testdata.in copied from the input; the program run by
#   sql/files/defaultdata/run/run, standard input testdata.in, standard
#   output program.out, killed after the time limit plus the overshoot
#   (timelimit_overshoot "1s|10%": the larger), output cut at the output
#   limit (8192 KiB); testdata.out copied from the answer, an empty
#   feedback/ folder; then, in the pass folder, the validator's run script
#   with the arguments testdata.in testdata.out feedback/ and the flags
#   split at spaces, standard input program.out, standard output and error
#   to compare.tmp and compare.err, 30 s at most (script_timelimit); then
#   feedback/judgemessage.txt made if missing and judgeerror.txt, the
#   validator's standard output and its standard error appended to it under
#   DOMjudge's headings.
# - The test's result (determineVerdict): a validator that timed out or
#   exited with other than 42 or 43 is a compare error, which disables the
#   validator and stops the judging; then timelimit, run-error (nonzero
#   exit), output-limit; 42 correct; 43 no-output when program.out is
#   empty, else wrong-answer.  feedback/score.txt, when written, must be a
#   number not below 0, and feedback/nextpass.in must not be (one pass):
#   else DOMjudge disables the validator.
# - The submission's result (webapp SubmissionService::getFinalResult with
#   the default results_prio): the first test, in order, that is not correct
#   gives it; else correct.  Every submission is judged on every test, as
#   with lazy_eval_results 2 ("full judging"; the default, 1, stops at that
#   first test, with the same result), so that the validator meets every
#   submission's output on every test.
# Not emulated: the memory and process limits, the chroot and the user the
# programs run as.  The test also wants what a jury reads: every rejected
# test's judgemessage.txt says why.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

seatgen=$1 pilegen=$2
command -v g++ >/dev/null || skip "no g++, which DOMjudge builds C++ with"
command -v timeout >/dev/null || skip "no timeout (coreutils) to stop a program at its time limit"

# DOMjudge's defaults (etc/db-config.yaml).
default_time_limit=10      # seconds, when problem.yaml gives none
output_limit_kib=8192      # output_limit
script_time_limit=30       # script_timelimit: the validator's time
source_size_limit_kib=256  # sourcesize_limit

# The value of a top-level key of a simple YAML file (KEY: VALUE), or of a
# key nested one level under PARENT, quotes taken off; empty when absent.
yaml_value() {
  local file=$1 key=$2 parent=${3:-}
  [ -f "$file" ] || return 0
  awk -v key="$key" -v parent="$parent" '
    /^[^ #]/ { inside = (parent != "" && $0 ~ "^" parent ":[ \t]*$") }
    {
      line = $0
      if (parent == "" && line ~ "^" key ":") found = 1
      else if (parent != "" && inside && line ~ "^[ \t]+" key ":") found = 1
      else next
      sub("^[ \t]*" key ":[ \t]*", "", line)
      sub("[ \t]+#.*$", "", line)
      gsub(/^["\047]|["\047]$/, "", line)
      print line
      exit
    }' "$file"
}

# The larger of 1 s and 10% of the time limit: timelimit_overshoot "1s|10%".
hard_limit() {
  awk -v t="$1" 'BEGIN { o = t * 0.1; if (o < 1) o = 1; print t + o }'
}

# Whether DOMjudge takes TEXT as a number (PHP's is_numeric, for the forms
# a validator writes).
is_numeric() {
  [[ $1 =~ ^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$ ]]
}

# Maps a folder name or a result to DOMjudge's result names
# (SubmissionService::normalizeExpectedResult).
normalize_result() {
  local result
  result=$(printf '%s' "$1" | tr '[:lower:]' '[:upper:]' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
  case $result in
    ACCEPTED) echo CORRECT ;;
    WRONG_ANSWER) echo WRONG-ANSWER ;;
    TIME_LIMIT_EXCEEDED) echo TIMELIMIT ;;
    RUN_TIME_ERROR) echo RUN-ERROR ;;
    COMPILER_ERROR) echo COMPILER-ERROR ;;
    NO_OUTPUT) echo NO-OUTPUT ;;
    OUTPUT_LIMIT) echo OUTPUT-LIMIT ;;
    *) echo "$result" ;;
  esac
}

# The language DOMjudge gives a file, by its extension (the default
# languages' extensions); empty when none.
language_of() {
  case ${1##*.} in
    cpp | cc | cxx | c++) echo cpp ;;
    c) echo c ;;
    java) echo java ;;
    py) echo py3 ;;
    *) ;;
  esac
}

# Builds the package's output validator into $validator_run.
build_validator() {
  local dir=$1 files=() file source="" build=$work/validator/build
  while IFS= read -r file; do files+=("$file"); done < <(
    cd "$dir" && find output_validators output_validator -type f 2>/dev/null | LC_ALL=C sort || true)
  [ ${#files[@]} -gt 0 ] || { echo "no output validator: DOMjudge would compare with its default diff" >&2; return 1; }
  local common=${files[0]%/*}
  for file in "${files[@]}"; do
    [ "${file%/*}" = "$common" ] || { echo "more than one output validator folder" >&2; return 1; }
  done
  rm -rf "$work/validator" && mkdir -p "$build"
  cp -p "$dir/$common"/* "$build/"
  if [ -f "$build/build" ]; then
    [ -x "$build/build" ] || { echo "the validator's build is not executable" >&2; return 1; }
    (cd "$build" && ./build) >"$work/validator/build.log" 2>&1 ||
      { cat "$work/validator/build.log" >&2; echo "the validator's build failed" >&2; return 1; }
  elif [ ! -f "$build/run" ]; then
    # DOMjudge looks for a C file first, then C++ (the extensions of its
    # C++ language), Java, Python; this emulation builds C++ alone.
    for file in "$build"/*; do
      case ${file##*.} in
        c) echo "the validator is C, which this emulation does not build" >&2; return 1 ;;
      esac
    done
    for file in "$build"/*; do
      case ${file##*.} in
        cpp | cc | cxx | c++) source=${file##*/}; break ;;
      esac
    done
    [ -n "$source" ] || { echo "the validator is neither a build or run script nor a C++ file" >&2; return 1; }
    (cd "$build" && g++ -Wall -O2 -std=gnu++20 "$source" -o run) >"$work/validator/build.log" 2>&1 ||
      { cat "$work/validator/build.log" >&2; echo "the validator does not compile" >&2; return 1; }
  fi
  [ -x "$build/run" ] || { echo "the validator's build made no executable run" >&2; return 1; }
  validator_run=$build/run
}

# The validator's flags for a test: its group's output_validator_flags when
# not empty, else the problem's validator_flags.
flags_for() {
  local dir=$1 test=$2 group flags=""
  group=$(dirname "$dir/$test")
  for meta in testdata.yaml test_group.yaml; do
    if [ -f "$group/$meta" ]; then
      flags=$(yaml_value "$group/$meta" output_validator_flags)
    fi
  done
  if [ -n "$flags" ]; then echo "$flags"; else echo "$problem_flags"; fi
}

# Judges one test: judge_test PROGRAM TEST_BASE PASS_DIR FLAGS; sets $result,
# and $message to the judge message; returns 1 when DOMjudge would disable
# the validator (the package's fault).
judge_test() {
  local program=$1 base=$2 pass=$3 flags=$4 start end status=0 compare_status=0
  mkdir -p "$pass/execdir"
  ln "$program" "$pass/execdir/program" 2>/dev/null || cp -p "$program" "$pass/execdir/program"
  cp "$base.in" "$pass/testdata.in"
  start=$(date +%s%N)
  (cd "$pass" && timeout -s KILL "$(hard_limit "$time_limit")" execdir/program \
     <testdata.in >program.out 2>program.err) || status=$?
  end=$(date +%s%N)
  local wall truncated=0
  wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  if [ "$(stat -c %s "$pass/program.out")" -gt $((output_limit_kib * 1024)) ]; then
    truncate -s $((output_limit_kib * 1024)) "$pass/program.out"
    truncated=1
  fi
  cp "$base.ans" "$pass/testdata.out"
  mkdir -p "$pass/feedback" && chmod -R go+w "$pass/feedback"
  local args=()
  [ -z "$flags" ] || read -r -a args <<<"$flags"
  # PHP's explode(' ', ...) keeps empty words between double spaces; the
  # packages' flags have none, so read -a's splitting is the same here.
  (cd "$pass" && timeout -s KILL "$script_time_limit" "$validator_run" testdata.in testdata.out feedback/ "${args[@]}" \
     <program.out >compare.tmp 2>compare.err) || compare_status=$?
  local feedback=$pass/feedback
  touch "$feedback/judgemessage.txt"
  if [ -s "$feedback/judgeerror.txt" ]; then
    printf '\n---------- output validator (error) messages ----------\n' >>"$feedback/judgemessage.txt"
    cat "$feedback/judgeerror.txt" >>"$feedback/judgemessage.txt"
  fi
  if [ -s "$pass/compare.tmp" ]; then
    printf '\n---------- output validator (stdout) messages ----------\n' >>"$feedback/judgemessage.txt"
    cat "$pass/compare.tmp" >>"$feedback/judgemessage.txt"
  fi
  if [ -s "$pass/compare.err" ]; then
    printf '\n---------- output validator (stderr) messages ----------\n' >>"$feedback/judgemessage.txt"
    cat "$pass/compare.err" >>"$feedback/judgemessage.txt"
  fi
  message=$(cat "$feedback/judgemessage.txt")
  # determineVerdict, in its order.
  if [ "$compare_status" = 137 ]; then
    echo "the validator ran out of its $script_time_limit s on $base (compare error: DOMjudge disables it)" >&2
    return 1
  fi
  if [ "$compare_status" != 42 ] && [ "$compare_status" != 43 ]; then
    echo "the validator exited with $compare_status on $base, expected one of 42/43 (compare error: DOMjudge disables it): $message" >&2
    return 1
  fi
  if [ "$status" = 137 ] || awk -v w="$wall" -v t="$time_limit" 'BEGIN { exit !(w > t) }'; then
    result=timelimit
  elif [ "$status" != 0 ]; then
    result=run-error
  elif [ "$truncated" = 1 ]; then
    result=output-limit
  elif [ "$compare_status" = 42 ]; then
    result=correct
  elif [ ! -s "$pass/program.out" ]; then
    result=no-output
  else
    result=wrong-answer
  fi
  if [ -f "$feedback/score.txt" ]; then
    local score
    score=$(tr -d ' \t\n\r\v\0' <"$feedback/score.txt")
    [ -n "$score" ] || score=0
    if ! is_numeric "$score"; then
      echo "the validator wrote a score that is not a number on $base: '$score' (DOMjudge disables it)" >&2
      return 1
    fi
    if [[ $score == -* ]] && awk -v s="$score" 'BEGIN { exit !(s < 0) }'; then
      echo "the validator wrote a negative score on $base: '$score' (DOMjudge disables it)" >&2
      return 1
    fi
  fi
  if [ "$result" = correct ] && [ -f "$feedback/nextpass.in" ]; then
    echo "the validator asked for a further pass on $base, in a problem of one pass (DOMjudge disables it)" >&2
    return 1
  fi
}

# Imports and judges one package; prints one line per submission.
judge_package() {
  local dir=$1 name types type
  name=$(yaml_value "$dir/problem.yaml" name)
  [ -f "$dir/problem.yaml" ] || { echo "$dir: no problem.yaml" >&2; return 1; }
  types=$(yaml_value "$dir/problem.yaml" type)
  [ -n "$types" ] || types=pass-fail
  for type in $types; do
    case $type in
      pass-fail) ;;
      scoring | interactive | multi-pass | submit-answer)
        echo "$dir: type $type: this emulation judges pass-fail problems" >&2
        return 1 ;;
      *) echo "$dir: problem.yaml: unknown type $type (DOMjudge refuses the import)" >&2; return 1 ;;
    esac
  done
  problem_flags=$(yaml_value "$dir/problem.yaml" validator_flags)
  time_limit=$(yaml_value "$dir/problem.yaml" time_limit limits)
  [ -n "$time_limit" ] || time_limit=$default_time_limit
  local output_mib
  output_mib=$(yaml_value "$dir/problem.yaml" output limits)
  [ -z "$output_mib" ] || output_limit_kib=$((output_mib * 1024))
  build_validator "$dir" || return 1

  local tests=() kind file
  for kind in sample secret; do
    while IFS= read -r file; do
      [ -f "$dir/${file%.in}.ans" ] || { echo "$dir: $file has no .ans (DOMjudge leaves it out)" >&2; return 1; }
      tests+=("${file%.in}")
    done < <(cd "$dir" && find "data/$kind" -type f -name '*.in' 2>/dev/null | LC_ALL=C sort)
  done
  [ ${#tests[@]} -gt 0 ] || { echo "$dir: no tests" >&2; return 1; }
  echo "$name: ${#tests[@]} tests, time limit $time_limit s, validator flags '${problem_flags}'"

  local sub ok=1
  while IFS= read -r sub; do
    judge_submission "$dir" "$sub" "${tests[@]}" || ok=0
  done < <(submissions_of "$dir")
  [ "$ok" = 1 ]
}

# Judges the submission SUB (DIR/FILE or DIR/SUBDIR) of a package on its
# tests and compares the result with the expected one.
judge_submission() {
  local dir=$1 sub=$2
  shift 2
  local tests=("$@") files=() file language="" expected annotated size=0
  if [ -d "$dir/submissions/$sub" ]; then
    for file in "$dir/submissions/$sub"/*; do [ -f "$file" ] && files+=("$file"); done
  else
    files=("$dir/submissions/$sub")
  fi
  for file in "${files[@]}"; do
    language=$(language_of "$file")
    [ -z "$language" ] || break
  done
  [ -n "$language" ] || { echo "$sub: no language DOMjudge knows (it leaves it out)" >&2; return 1; }
  for file in "${files[@]}"; do size=$((size + $(stat -c %s "$file"))); done
  [ "$size" -le $((source_size_limit_kib * 1024)) ] ||
    { echo "$sub: $size bytes, over DOMjudge's $source_size_limit_kib KiB for a submission" >&2; return 1; }
  expected=$(normalize_result "${sub%%/*}")
  annotated=$(grep -h -m 1 -o '@EXPECTED_RESULTS@: .*' "${files[@]}" | head -n 1 | sed 's/^@EXPECTED_RESULTS@: //' || true)
  if [ -n "$annotated" ]; then
    local listed=0 one
    IFS=, read -r -a annotations <<<"$annotated"
    for one in "${annotations[@]}"; do
      [ "$(normalize_result "$one")" = "$expected" ] && listed=1
    done
    [ "$listed" = 1 ] || { echo "$sub: annotated '$annotated' does not match its folder (DOMjudge refuses)" >&2; return 1; }
  fi

  local judging=$work/judgings/${sub//\//_}
  mkdir -p "$judging/compile"
  cp "${files[@]}" "$judging/compile/"
  local compiler=()
  case $language in
    cpp) compiler=(g++ -x c++ -Wall -O2 -static -pipe) ;;
    c) compiler=(gcc -Wall -O2 -std=gnu11 -static -pipe) ;;
    *) echo "$sub: this emulation builds C and C++ alone, not $language" >&2; return 1 ;;
  esac
  local final="" at="" why=""
  if ! (cd "$judging/compile" && "${compiler[@]}" -o program "${files[@]##*/}") >"$judging/compile.out" 2>&1; then
    final=compiler-error
    why=$(grep -m 1 'error' "$judging/compile.out" || true)
  else
    local test number=0 result message
    for test in "${tests[@]}"; do
      number=$((number + 1))
      judge_test "$judging/compile/program" "$dir/$test" "$judging/testcase$(printf '%05d' "$number")/1" \
        "$(flags_for "$dir" "$test")" || { echo "$sub: $test" >&2; return 1; }
      if [ "$result" != correct ]; then
        if [ -z "$message" ]; then
          echo "$sub: $result on ${test#data/} with an empty judgemessage.txt: the jury cannot see why" >&2
          return 1
        fi
        [ -n "$final" ] || final=$result at=${test#data/} why=$message
      fi
    done
    [ -n "$final" ] || final=correct
  fi
  local upper
  upper=$(normalize_result "$final")
  if [ "$upper" = "$expected" ]; then
    echo "  $sub: $final${at:+ on $at}${why:+ ($(printf '%s' "$why" | head -n 1))}"
  else
    echo "  $sub: expected $expected, got $final${at:+ on $at}${why:+: $why}" >&2
    return 1
  fi
}

make_work
# Folder names as a zip's base name gives a problem's external id: [A-Za-z0-9_-].
make_package "$seatgen" "$work/seating"
make_package "$pilegen" "$work/piles" --pass-fail
failed=0
for dir in "$work/seating" "$work/piles"; do
  judge_package "$dir" || { echo "$(basename "$dir"): not judged as expected" >&2; failed=1; }
done
[ "$failed" = 0 ] || fail "DOMjudge would not judge every submission as its package expects"
