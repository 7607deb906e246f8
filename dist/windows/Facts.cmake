# What the Windows program's version resource and its installer say of the game, named once:
# its name and version, and who holds its copyright (dist/copyright's first Copyright line),
# whom the packages name as the maintainer.
set(HANOI_NAME Hanoi)
set(HANOI_DESCRIPTION "Tower of Hanoi puzzle in Japanese, played with the keyboard")
# Windows' four-part version: the project's, and 0.
set(HANOI_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," HANOI_FILE_VERSION_COMMAS ${HANOI_FILE_VERSION})

set(hanoi_copyright_file ${PROJECT_SOURCE_DIR}/dist/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hanoi_copyright_file})
file(STRINGS ${hanoi_copyright_file} hanoi_copyright_lines REGEX "^Copyright: " LIMIT_COUNT 1
  ENCODING UTF-8)
if(NOT hanoi_copyright_lines MATCHES "^Copyright: ([0-9, -]+) ([^<]*[^ <]) *<")
  message(FATAL_ERROR "dist/copyright's first Copyright line names no years and holder")
endif()
set(HANOI_COPYRIGHT_YEARS ${CMAKE_MATCH_1})
set(HANOI_MAINTAINER ${CMAKE_MATCH_2})
set(HANOI_COPYRIGHT "© ${HANOI_COPYRIGHT_YEARS} ${HANOI_MAINTAINER}")
