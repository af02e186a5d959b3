# configure_man_page(source page platform): writes the manual page source
# as the build installs it on platform (linux or windows) to page, with
# @PROJECT_VERSION@ set.  A page says what differs between the platforms
# (paths, and its examples in sh or in cmd syntax) in blocks: the lines
# after a comment line
#   .\" linux only
# or
#   .\" windows only
# up to the next such line or
#   .\" every platform
# are kept on that platform alone, and the three comment lines are dropped.
# Included by install_rules.cmake and install_windows.cmake.
function(configure_man_page source page platform)
  file(READ ${source} text)
  set(kept "")
  set(keep YES)
  set(marker "\n\\.\\\\\" (linux only|windows only|every platform)\n")
  while(text MATCHES "${marker}")
    set(which ${CMAKE_MATCH_1})
    string(FIND "${text}" "${CMAKE_MATCH_0}" at)
    math(EXPR at "${at} + 1")  # its line end before it ends the lines kept
    string(SUBSTRING "${text}" 0 ${at} part)
    if(keep)
      string(APPEND kept "${part}")
    endif()
    string(LENGTH "${CMAKE_MATCH_0}" length)
    math(EXPR at "${at} + ${length} - 1")
    string(SUBSTRING "${text}" ${at} -1 text)
    if(which STREQUAL "every platform" OR which STREQUAL "${platform} only")
      set(keep YES)
    else()
      set(keep NO)
    endif()
  endwhile()
  if(keep)
    string(APPEND kept "${text}")
  endif()
  file(CONFIGURE OUTPUT ${page} CONTENT "${kept}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
