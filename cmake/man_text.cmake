# Renders a manual page as plain text with CR LF line ends, for the Windows
# zip, whose users have no man.
# cmake -DGROFF=groff -DPAGE=x.1 -DOUT=x.txt -P man_text.cmake
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 ${PAGE} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff cannot render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
