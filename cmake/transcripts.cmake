# Runs the transcripts of a document, as a reader would type them, and
# compares what each command writes with the lines the document shows
# after it.
# cmake -DDOC=file -DSHELL=sh|cmd -DWORK=dir [-DPROGRAMS=dir] [-DCOPY=dir[|where];...]
#       [-DSTART=dir] [-DRUN=wine] [-DSETUP=command] [-DGROFF=groff] -P transcripts.cmake
#
# DOC is a Markdown or text file, or a manual page (rendered with GROFF as
# man shows it).  A transcript is a run of lines of one indentation or
# deeper, without an empty line, whose first line is a command: after "$ "
# for SHELL sh, where a line ending in "\" or a next line after "> " goes on
# with the command; after "> " for SHELL cmd, one line each.  The other
# lines are the command's output, standard output and standard error
# together (a program's standard error comes before what it buffered on
# standard output).  Every transcript of the document runs in one shell, in
# order, so a cd or a file of one holds for the next; the shell starts in
# START (default WORK), with PROGRAMS first on the path and standard input
# empty, after the directories COPY are copied into WORK (or into the
# folder where under it), which is made afresh.  sh is /bin/sh; cmd is Wine's (RUN), fed the commands as a user
# types them at its prompt, so that %ERRORLEVEL% and a for loop's %f work
# as they do there, after SETUP, a command of its own.  Line ends and the spaces that end a line are not
# compared; a document without a transcript fails.

cmake_minimum_required(VERSION 3.25)  # lists keep their empty elements

if(DOC MATCHES "\\.[1-9]$")
  execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 ${DOC} OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff cannot render ${DOC}")
  endif()
else()
  file(READ ${DOC} text)
endif()
# One list element a line; the characters a list would take apart are kept
# as stand-ins until a line is written out.
string(REPLACE "\r" "" text "${text}")
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<open>" text "${text}")
string(REPLACE "]" "<close>" text "${text}")
string(REPLACE "\\" "<backslash>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
function(restore out line)
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REPLACE "<open>" "[" line "${line}")
  string(REPLACE "<close>" "]" line "${line}")
  string(REPLACE "<backslash>" "\\" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

if(SHELL STREQUAL "sh")
  set(prompt "\\$ ")  # a regular expression
  set(shown_prompt "$ ")
elseif(SHELL STREQUAL "cmd")
  set(prompt "> ")
  set(shown_prompt "> ")
else()
  message(FATAL_ERROR "SHELL is sh or cmd, not ${SHELL}")
endif()

# Reads the transcripts: commands (each its lines joined by line ends) and
# for each its expected output, as the variables command_<k> and
# expected_<k>, k from 1 to count.
set(count 0)
set(indent "")       # the current transcript's indentation; unset outside one
set(in_transcript NO)
set(continues NO)    # the last command line ends in a backslash (sh)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]+$" "" line "${line}")
  if(in_transcript)
    string(LENGTH "${indent}" width)
    string(SUBSTRING "${line}" 0 ${width} head)
    if(line STREQUAL "" OR NOT head STREQUAL indent OR line MATCHES "^```")
      set(in_transcript NO)
    endif()
  endif()
  if(NOT in_transcript AND line MATCHES "^([ ]*)${prompt}")
    set(in_transcript YES)
    set(indent "${CMAKE_MATCH_1}")
  endif()
  if(NOT in_transcript)
    continue()
  endif()
  string(LENGTH "${indent}" width)
  string(SUBSTRING "${line}" ${width} -1 line)
  if(continues OR (SHELL STREQUAL "sh" AND line MATCHES "^> " AND "${expected_${count}}" STREQUAL ""))
    # The command goes on (sh: after a backslash, or after the prompt "> ").
    string(REGEX REPLACE "^> " "" line "${line}")
    string(APPEND command_${count} "\n${line}")
  elseif(line MATCHES "^${prompt}(.*)$")
    math(EXPR count "${count} + 1")
    set(command_${count} "${CMAKE_MATCH_1}")
    set(expected_${count} "")
  else()
    string(APPEND expected_${count} "${line}\n")
  endif()
  set(continues NO)
  if(SHELL STREQUAL "sh" AND line MATCHES "<backslash>$" AND "${expected_${count}}" STREQUAL "")
    set(continues YES)
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${DOC} shows no transcript to run")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(dir IN LISTS COPY)
  if(dir MATCHES "^(.*)[|](.*)$")  # source|where under WORK
    file(COPY ${CMAKE_MATCH_1} DESTINATION ${WORK}/${CMAKE_MATCH_2})
  else()
    file(COPY ${dir} DESTINATION ${WORK})
  endif()
endforeach()
if(NOT DEFINED START)
  set(START ${WORK})
endif()

# The commands as the shell reads them, a marker before each one's output.
set(marker "@@@next-command@@@")
if(SHELL STREQUAL "sh")
  set(script "exec 2>&1\n")
  foreach(k RANGE 1 ${count})
    restore(command "${command_${k}}")
    # The marker keeps $?, which the next command may show.
    string(APPEND script "status=$?; echo '${marker}'; (exit $status)\n${command}\n")
  endforeach()
  file(WRITE ${WORK}/transcripts.sh "${script}")
  if(PROGRAMS)
    set(ENV{PATH} "${PROGRAMS}:$ENV{PATH}")
  endif()
  execute_process(COMMAND /bin/sh ${WORK}/transcripts.sh WORKING_DIRECTORY ${START} INPUT_FILE /dev/null TIMEOUT 600
                  OUTPUT_FILE ${WORK}/transcripts.out)
else()
  # The prompt is the marker: cmd writes it before it reads each command.
  set(script "")
  foreach(k RANGE 1 ${count})
    restore(command "${command_${k}}")
    string(APPEND script "${command}\r\n")
  endforeach()
  file(WRITE ${WORK}/transcripts.txt "${script}")
  if(PROGRAMS)
    file(TO_NATIVE_PATH ${PROGRAMS} native)
    string(REPLACE "/" "\\" native "Z:${native}")
    set(ENV{WINEPATH} "${native}")
  endif()
  set(ENV{WINEDEBUG} -all)
  if(SETUP)  # a command for cmd before the transcripts, whose outcome is not compared
    separate_arguments(setup WINDOWS_COMMAND "${SETUP}")
    execute_process(COMMAND ${RUN} cmd /c ${setup} WORKING_DIRECTORY ${START} INPUT_FILE /dev/null
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
  execute_process(COMMAND ${RUN} cmd /k "prompt ${marker}$_" WORKING_DIRECTORY ${START} TIMEOUT 600
                  INPUT_FILE ${WORK}/transcripts.txt OUTPUT_FILE ${WORK}/transcripts.out ERROR_FILE ${WORK}/transcripts.out)
endif()

# What each command wrote: the text between one marker and the next, its
# empty lines at the end dropped (cmd writes one before its prompt).
file(READ ${WORK}/transcripts.out out)
string(REPLACE "\r" "" out "${out}")
string(REGEX REPLACE "[ \t]+\n" "\n" out "${out}")
string(REPLACE ";" "<semicolon>" out "${out}")
string(REPLACE "[" "<open>" out "${out}")
string(REPLACE "]" "<close>" out "${out}")
string(REPLACE "\\" "<backslash>" out "${out}")
string(REPLACE "${marker}\n" ";" chunks "${out}")
list(POP_FRONT chunks)  # what came before the first command
set(failures "")
foreach(k RANGE 1 ${count})
  list(LENGTH chunks left)
  set(got "")
  if(left GREATER 0)
    list(POP_FRONT chunks got)
  endif()
  string(REGEX REPLACE "\n+$" "\n" got "${got}")
  if(got STREQUAL "\n")
    set(got "")
  endif()
  if(NOT got STREQUAL expected_${k})
    restore(command "${command_${k}}")
    restore(want "${expected_${k}}")
    restore(got "${got}")
    string(APPEND failures "\n${shown_prompt}${command}\n--- the document shows:\n${want}--- it wrote:\n${got}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${DOC}: commands that wrote other text than it shows:${failures}")
endif()
message("${DOC}: ${count} commands wrote what it shows")
