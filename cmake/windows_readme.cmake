# Writes the Windows zip's README.txt from its template, with the examples
# of the manual pages of seatsolver, seatjudge and pilejudge as the zip's
# doc\ shows them (their Windows form, in cmd), and CR LF line ends.
# cmake -DTEMPLATE=README-windows.txt.in -DPAGES=dir -DVERSION=1.0.0 -DOUT=README.txt -P windows_readme.cmake
# PAGES holds each page rendered as text, <program>.1.txt (man_text.cmake).
foreach(program seatsolver seatjudge pilejudge)
  file(READ ${PAGES}/${program}.1.txt text)
  string(REPLACE "\r" "" text "${text}")
  string(FIND "${text}" "\nEXAMPLE\n" start)
  string(FIND "${text}" "\nSEE ALSO\n" end)
  if(start EQUAL -1 OR end LESS start)
    message(FATAL_ERROR "${PAGES}/${program}.1.txt has no EXAMPLE before SEE ALSO")
  endif()
  math(EXPR start "${start} + 9")
  math(EXPR length "${end} - ${start}")
  string(SUBSTRING "${text}" ${start} ${length} example)
  # The page's indentation of 7 becomes the README's 4.
  string(REPLACE "\n       " "\n    " example "\n${example}")
  string(SUBSTRING "${example}" 1 -1 example)
  set(${program}_example "${example}")
endforeach()
file(READ ${TEMPLATE} template)
string(CONFIGURE "${template}" text @ONLY)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
