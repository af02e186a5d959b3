# Checks that a program runs on the x86-64 baseline: every POPCNT
# instruction in it lies in the search's version for POPCNT, which runs
# only where the CPU has it (seatsolver/isa.h).  The packaged program is
# this one stripped.
# cmake -DOBJDUMP=objdump -DPROGRAM=path -P isa_test.cmake
execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${PROGRAM}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(function "")
set(outside "")
set(inside 0)
foreach(line ${lines})
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(function "${CMAKE_MATCH_1}")
  elseif(line MATCHES "\tpopcnt")
    if(function MATCHES "seatsearch::popcnt::")
      math(EXPR inside "${inside} + 1")
    else()
      list(APPEND outside "${function}")
    endif()
  endif()
endforeach()
if(outside)
  list(REMOVE_DUPLICATES outside)
  string(REPLACE ";" "\n  " outside "${outside}")
  message(FATAL_ERROR "POPCNT outside the code chosen at run time, in:\n  ${outside}")
endif()
message(STATUS "${PROGRAM}: ${inside} POPCNT instructions, all in the version chosen at run time")
