# Runs the programs in BIN on the shipped examples in a scratch directory WORK
# and compares every output byte with the expected files beside the examples.
# cmake -DBIN=dir -DEXAMPLES=dir -DWORK=dir [-DSHOWN_IN=examples/README.md] [-DRUN=emulator]
#       [-DEXE=.exe] -P examples.cmake
# SHOWN_IN is the page that shows the examples' outputs.
# It shows what each checker run wrote (the example target runs it too).
# RUN runs programs built for another system (Wine for Windows), whose
# executables end in EXE.

# shown(file): SHOWN_IN, where it is given, shows the text of file, line
# ends aside.
function(shown file)
  if(NOT DEFINED SHOWN_IN)
    return()
  endif()
  file(READ ${file} text)
  string(REPLACE "\r" "" text "${text}")
  string(STRIP "${text}" text)
  file(READ ${SHOWN_IN} page)
  string(FIND "${page}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SHOWN_IN} does not show the output of ${file}:\n${text}")
  endif()
endfunction()

# same(got want [unquoted]): the bytes are equal; unless unquoted, SHOWN_IN
# shows want.
function(same got_file want_file)
  file(READ ${got_file} got HEX)
  file(READ ${want_file} want HEX)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${got_file} differs from ${want_file}")
  endif()
  if(NOT "${ARGV2}" STREQUAL "unquoted")
    shown(${want_file})
  endif()
endfunction()

# Runs program with args in dir; its standard output goes to dir/stdout.
function(run dir program)
  execute_process(COMMAND ${RUN} ${BIN}/${program}${EXE} ${ARGN} WORKING_DIRECTORY ${dir}
                  INPUT_FILE /dev/null OUTPUT_FILE ${dir}/stdout RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN} in ${dir}: exit status ${status}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${EXAMPLES}/road ${EXAMPLES}/crowded ${EXAMPLES}/piles ${EXAMPLES}/reference ${EXAMPLES}/contest
     ${EXAMPLES}/testset
     DESTINATION ${WORK})

# A seating exists: seatsolver writes it and seatjudge accepts it.
file(REMOVE ${WORK}/road/enemy.out)
run(${WORK}/road seatsolver)
file(SIZE ${WORK}/road/stdout size)
if(NOT size EQUAL 0)
  message(FATAL_ERROR "seatsolver printed something on examples/road")
endif()
same(${WORK}/road/enemy.out ${EXAMPLES}/road/enemy.out)
run(${WORK}/road seatjudge)
same(${WORK}/road/stdout ${EXAMPLES}/road/seatjudge.txt)

# No seating exists.
run(${WORK}/crowded seatsolver)
same(${WORK}/crowded/stdout ${EXAMPLES}/crowded/seatsolver.txt)
if(EXISTS ${WORK}/crowded/enemy.out)
  message(FATAL_ERROR "seatsolver wrote enemy.out on examples/crowded")
endif()

# A pile problem with a good answer, a bad one and one that empties no pile.
foreach(answer good bad unsolved)
  run(${WORK}/piles pilejudge problem.txt ${answer}.txt)
  same(${WORK}/piles/stdout ${EXAMPLES}/piles/${answer}.out)
endforeach()

# An organiser sets the reference count with pilesolver; pilejudge scores
# pilesolver's answer and a contestant's longer one against it.
function(solve dir output)
  execute_process(COMMAND ${RUN} ${BIN}/pilesolver${EXE} ${ARGN} WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null
                  OUTPUT_FILE ${dir}/${output} ERROR_FILE ${dir}/stderr RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pilesolver ${ARGN} in ${dir}: exit status ${status}")
  endif()
  same(${dir}/${output} ${EXAMPLES}/reference/${output})
  same(${dir}/stderr ${EXAMPLES}/reference/pilesolver.err)
endfunction()
solve(${WORK}/reference reference.txt --reference problem.txt)
solve(${WORK}/reference answer.txt problem.txt)
foreach(answer answer contestant)
  run(${WORK}/reference pilejudge reference.txt ${answer}.txt)
  same(${WORK}/reference/stdout ${EXAMPLES}/reference/${answer}.out)
endforeach()

# In a contest system: one check by each protocol, its verdict in the exit
# status the protocol gives it.  checker(status stdin program args...) runs
# in ${WORK}/contest; standard input from the file stdin ("-": none),
# standard output and error into the files stdout and stderr there.
function(checker want stdin program)
  set(dir ${WORK}/contest)
  set(input /dev/null)
  set(redirect "")
  if(NOT stdin STREQUAL "-")
    set(input ${dir}/${stdin})
    set(redirect " < ${stdin}")
  endif()
  execute_process(COMMAND ${RUN} ${BIN}/${program}${EXE} --checker ${ARGN} WORKING_DIRECTORY ${dir} INPUT_FILE ${input}
                  OUTPUT_FILE ${dir}/stdout ERROR_FILE ${dir}/stderr RESULT_VARIABLE status)
  if(NOT status EQUAL want)
    message(FATAL_ERROR "${program} --checker ${ARGN}: exit status ${status}, not ${want}")
  endif()
  list(JOIN ARGN " " args)
  set(shown "$ ${program} --checker ${args}${redirect}\nexit status ${status}")
  foreach(stream stdout stderr)
    file(READ ${dir}/${stream} text)
    string(STRIP "${text}" text)
    if(text)
      string(APPEND shown "\n${stream}: ${text}")
    endif()
  endforeach()
  message("${shown}")
endfunction()
set(contest ${EXAMPLES}/contest)
# testlib: a seating with enemies side by side is a wrong answer (1).
checker(1 - seatjudge testlib ../road/enemy.inp seating.out ../road/enemy.out)
same(${WORK}/contest/stderr ${contest}/testlib.err)
# kattis, a scored problem: one move more than the reference count is
# accepted (42) for 9 points of 10; the answer comes on standard input.
file(MAKE_DIRECTORY ${WORK}/contest/feedback)
checker(42 ../reference/contestant.txt pilejudge kattis ../reference/reference.txt ../reference/answer.txt feedback/
        scoring)
foreach(file judgemessage.txt score.txt)
  same(${WORK}/contest/feedback/${file} ${contest}/${file})
  file(READ ${WORK}/contest/feedback/${file} text)
  string(STRIP "${text}" text)
  message("feedback/${file}: ${text}")
endforeach()
# cms: the jury found no seating and neither did the contestant: full marks.
checker(0 - seatjudge cms ../crowded/enemy.inp ../crowded/seatsolver.txt none.out)
same(${WORK}/contest/stdout ${contest}/cms.out)
same(${WORK}/contest/stderr ${contest}/cms.err)

# An organiser's test set: seatgen and pilegen write the tests with their
# jury answers, the same bytes as the shipped ones; a submission's outputs
# are judged against them by testlib's protocol, and the verdicts with their
# exit statuses are the transcript the page shows.
set(testset ${EXAMPLES}/testset)
set(dir ${WORK}/testset)
file(REMOVE_RECURSE ${dir}/seats ${dir}/piles)
function(generate program)
  execute_process(COMMAND ${RUN} ${BIN}/${program}${EXE} ${ARGN} WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null
                  OUTPUT_FILE ${dir}/stdout ERROR_FILE ${dir}/stderr RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ${ARGN}: exit status ${status}")
  endif()
endfunction()
generate(seatgen --suite seats --plan plan.txt)
generate(pilegen --suite piles --count 2 --total 1000 --hardest 100)
foreach(test 01 02 03 04)
  foreach(file seats/${test}.in seats/${test}.ans piles/${test}.in piles/${test}.ans)
    same(${dir}/${file} ${testset}/${file} unquoted)
  endforeach()
endforeach()
same(${dir}/piles/summary.txt ${testset}/piles/summary.txt)
# The seating summary's last column is the solver's time: the rest is
# compared, and the page shows the shipped one.
shown(${testset}/seats/summary.txt)
foreach(summary ${dir}/seats/summary.txt ${testset}/seats/summary.txt)
  file(STRINGS ${summary} rows)
  list(TRANSFORM rows REPLACE " [^ ]*$" "")
  list(APPEND untimed "${rows}")
endforeach()
list(LENGTH untimed length)
math(EXPR half "${length} / 2")
list(SUBLIST untimed 0 ${half} got)
list(SUBLIST untimed ${half} -1 want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "seats/summary.txt differs from ${testset}/seats/summary.txt beyond the time column")
endif()
# seatsolver writes the jury's seating too, with its own CR LF line ends
# where the test set has LF.
run(${dir} seatsolver --in seats/04.in --out 04.out)
file(READ ${dir}/04.out seating)
string(REPLACE "\r" "" seating "${seating}")
file(WRITE ${dir}/04.lf "${seating}")
same(${dir}/04.lf ${testset}/seats/04.ans unquoted)
set(judge_of_seats seatjudge)
set(judge_of_piles pilejudge)
foreach(task seats piles)
  set(program ${judge_of_${task}})
  set(transcript "")
  foreach(test 01 02 03 04)
    execute_process(COMMAND ${RUN} ${BIN}/${program}${EXE} --checker testlib ${task}/${test}.in submission/${task}/${test}.out
                            ${task}/${test}.ans
                    WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null OUTPUT_FILE ${dir}/stdout ERROR_FILE ${dir}/stderr
                    RESULT_VARIABLE status)
    file(READ ${dir}/stderr message)
    string(REPLACE "\r" "" message "${message}")
    string(APPEND transcript "${message}${test}: status ${status}\n")
  endforeach()
  file(WRITE ${dir}/judged-${task}.txt "${transcript}")
  same(${dir}/judged-${task}.txt ${testset}/judged-${task}.txt)
  message("${program} on the submission's ${task} in examples/testset:\n${transcript}")
endforeach()
