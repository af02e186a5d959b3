# Runs the same programs' work with a Linux build's programs (LINUX_PROGRAMS) and a
# Windows build's (WINDOWS_PROGRAMS, started through EMULATOR) and compares every byte
# both write: the examples (examples.cmake, which also holds each output to
# its expected file) and a few command lines of every program, whose
# standard output, standard error, exit status and files are kept.
# cmake -DLINUX_PROGRAMS=dir -DWINDOWS_PROGRAMS=dir -DEMULATOR=wine -DEXAMPLES=dir -DWORK=dir -P same_bytes.cmake
# Without LINUX_PROGRAMS/seatjudge (no Linux build beside) it says so and checks nothing.
if(NOT EXISTS ${LINUX_PROGRAMS}/seatjudge)
  message("no Linux build in ${LINUX_PROGRAMS}: nothing compared")
  return()
endif()

# Command lines of each program, run in an empty directory.
set(lines
    "seatgen --family chain --rows 6 --cols 10 --enemies 10"
    "seatgen --family dense --rows 5 --cols 5 --seed 7 --plain-nodes"
    "seatgen --bogus"
    "seatgen --suite tests --count 3 --rows 4 --cols 4 --chance 0.6"
    "pilegen --total 30 --seed 2"
    "pilegen --suite tests --count 2 --total 20 --hardest 12"
    "pilesolver --help"
    "seatsolver --version"
    "seatsolver --in missing.inp"
    "seatjudge --checker testlib"
    "seatjudge --validator kattis max_rows 12"
    "pilejudge p a")

# Everything one build writes, under work.
function(run_all bin run exe work)
  set(BIN ${bin})
  set(RUN "${run}")  # empty for the Linux build
  set(EXE "${exe}")
  set(WORK ${work}/examples)
  include(${CMAKE_CURRENT_LIST_DIR}/examples.cmake)
  set(k 0)
  foreach(line IN LISTS lines)
    math(EXPR k "${k} + 1")
    separate_arguments(args UNIX_COMMAND "${line}")
    list(POP_FRONT args program)
    set(dir ${work}/line${k})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${run} ${bin}/${program}${exe} ${args} WORKING_DIRECTORY ${dir} INPUT_FILE /dev/null
                    OUTPUT_FILE ${work}/line${k}.out ERROR_FILE ${work}/line${k}.err RESULT_VARIABLE status)
    file(WRITE ${work}/line${k}.status "${status}")
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
run_all(${LINUX_PROGRAMS} "" "" ${WORK}/linux)
run_all(${WINDOWS_PROGRAMS} "${EMULATOR}" .exe ${WORK}/windows)

file(GLOB_RECURSE linux_files RELATIVE ${WORK}/linux ${WORK}/linux/*)
file(GLOB_RECURSE windows_files RELATIVE ${WORK}/windows ${WORK}/windows/*)
if(NOT linux_files STREQUAL windows_files)
  message(FATAL_ERROR "the builds wrote different files:\n  ${linux_files}\n  ${windows_files}")
endif()
list(LENGTH linux_files count)
# A seating test set's summary ends each row with the solver's time in ms:
# it is compared without that column.  The bytes are hex pairs, each after
# a space, so that a pattern matches whole bytes: " digits.digits" before
# LF is " 20 (3x | 2e)... 0a".
function(read_untimed path bytes_var)
  file(READ ${path} bytes HEX)
  string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
  string(HEX "test size pairs answer plain ms\n" header)
  string(REGEX REPLACE "(..)" " \\1" header "${header}")
  string(FIND "${bytes}" "${header}" at)
  if(at EQUAL 0)
    string(REGEX REPLACE " 20(( 3[0-9])|( 2e))+ 0a" " 0a" bytes "${bytes}")
  endif()
  set(${bytes_var} "${bytes}" PARENT_SCOPE)
endfunction()
foreach(file ${linux_files})
  read_untimed(${WORK}/linux/${file} linux_bytes)
  read_untimed(${WORK}/windows/${file} windows_bytes)
  if(NOT linux_bytes STREQUAL windows_bytes)
    message(FATAL_ERROR "${file} differs between the Linux and the Windows build")
  endif()
endforeach()
message("${count} files, the same bytes from both builds")
