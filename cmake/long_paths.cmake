# A Windows build's seating programs on files whose paths are over 260
# characters long, given both as Linux paths (Wine maps them) and as Windows
# paths on drive Z: (Wine's name for /): seatsolver writes the seating there
# and seatjudge accepts it.
# cmake -DPROGRAMS=dir -DRUN=wine -DWORK=dir -P long_paths.cmake
string(REPEAT "d" 100 name)
set(dir ${WORK}/${name}/${name}/${name})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/enemy.inp "2 2 1 1 1 2\n")
string(REPLACE "/" "\\" windows_dir "Z:${dir}")
string(LENGTH "${windows_dir}\\enemy.inp" length)
if(length LESS_EQUAL 260)
  message(FATAL_ERROR "the path is only ${length} characters long")
endif()
set(ENV{WINEDEBUG} -all)
foreach(path ${dir} ${windows_dir})
  if(path STREQUAL dir)
    set(sep /)
  else()
    set(sep \\)
  endif()
  file(REMOVE ${dir}/enemy.out)
  execute_process(COMMAND ${RUN} ${PROGRAMS}/seatsolver.exe --in ${path}${sep}enemy.inp --out ${path}${sep}enemy.out
                  INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT EXISTS ${dir}/enemy.out)
    message(FATAL_ERROR "seatsolver on ${path}: status ${status}, ${out}")
  endif()
  execute_process(COMMAND ${RUN} ${PROGRAMS}/seatjudge.exe --in ${path}${sep}enemy.inp --out ${path}${sep}enemy.out
                  INPUT_FILE /dev/null RESULT_VARIABLE status OUTPUT_VARIABLE out)
  string(STRIP "${out}" out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "O.K.!")
    message(FATAL_ERROR "seatjudge on ${path}: status ${status}, ${out}")
  endif()
endforeach()
