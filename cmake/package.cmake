# The Debian package: `cpack -G DEB` in an optimised build tree, holding what
# cmake/install_rules.cmake installs.  The version is the project's.  A
# Windows build makes a zip instead, puzzle-judges-VERSION-win64.zip
# (`cpack -G ZIP`, the system's name win64 as CPack gives it there).
set(CPACK_PACKAGE_NAME puzzle-judges)
set(CPACK_PACKAGE_VENDOR "the puzzle-judges authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Judges and a solver for the seating and three-pile puzzles")
set(CPACK_PACKAGE_DESCRIPTION "Console programs for contest judging of two puzzle tasks: seating persons
on a grid so that no one sits beside an enemy, and doubling piles by moving
amounts between three of them. A judge checks an answer and prints the first
fault, or its verdict and score; a solver writes an answer.
The programs read and write fixed files in the DOS text convention and
print their verdict as text; options name other files, give the verdict as
the exit status for scripts, and speak the checker protocols of contest
systems, whose single-file checker sources the package holds too.")
set(CPACK_PACKAGE_CONTACT "puzzle-judges maintainers <maintainers@puzzle-judges.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_EXECUTABLE file)
if(DPKG_SHLIBDEPS AND FILE_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries the binaries link, with versions
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
if(WIN32)
  set(CPACK_GENERATOR ZIP)
endif()
include(CPack)
